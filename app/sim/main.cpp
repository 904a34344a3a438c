// orvik-sim: runs the game headless on the fixed 1/60 s clock and prints JSON
// on standard output: one object describing a plain run and the world after
// it, one line per battle of a setup-cycle run, or one object for a written
// map, or one line per battle the autopilot played and a summary. Log lines
// go to standard error.

#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/BattleSession.h"
#include "app/cli/DataFolder.h"
#include "app/cli/OutputFile.h"
#include "app/replay/HeadlessSession.h"
#include "app/sim/BattleDriver.h"
#include "app/sim/MapWriter.h"
#include "app/sim/SceneCensus.h"
#include "app/sim/SimOptions.h"
#include "app/sim/WorldReport.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "content/scene/SettingsReference.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ServiceSets.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/core/GameEventType.h"
#include "game/core/Gamification.h"
#include "game/core/ProductIdentity.h"
#include "game/services/Utilities.h"

namespace {

namespace fs = std::filesystem;

// The warm-up and a battle preparation each take well under a second of
// game time; ten seconds means something is stuck.
constexpr int kMaxWaitFrames = 600;
// A battle lasts a few minutes at most (its countdown is 30 s); fifteen
// minutes of game time from the battle button to the menu means it is stuck.
constexpr int kMaxBattleFrames = 15 * 60 * 60;

// The simulated wall clock: 2025-01-01 00:00 UTC when the run starts, then
// the game clock. The player identity made on the first run reads it, so two
// runs with one seed leave the same data.
constexpr int64_t kSimulatedEpochMilliseconds = 1735689600000LL;
int64_t SimulatedWallClock() {
  return kSimulatedEpochMilliseconds + static_cast<int64_t>(std::llround(engine::Time::timeAsDouble() * 1000.0));
}

// The stop signal that arrived, or 0. The handler only records it; the frame
// loop stops at the next frame and the run cleans up as on a normal exit.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void RecordStopSignal(int signal) { stopSignal = signal; }

// A signal ignored at start (a background job's SIGINT) stays ignored.
void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = RecordStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

// After the run has cleaned up: end the way the signal asked for, so the
// caller sees the process was stopped by it.
void EndByTheStopSignal() {
  const int signal = stopSignal;
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// A fresh folder under the system's temporary folder for one run, removed
// with its content when the run ends.
class RunFolder {
 public:
  RunFolder() {
    std::error_code code;
    fs::path base = fs::temp_directory_path(code);
    if (code) base = "/tmp";
    std::string pattern = (base / "orvik-sim-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~RunFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

struct ReleaseResources {
  ReleaseResources() = default;
  ReleaseResources(const ReleaseResources&) = delete;
  ReleaseResources& operator=(const ReleaseResources&) = delete;
  ~ReleaseResources() { engine::Resources::Clear(); }
};

// The plain run: `frames` frames, then the run and the world as one object.
int RunFrames(OrvikSim::BattleDriver& driver, const engine::Scene& scene, const OrvikSim::SimOptions& options) {
  int frame = 0;
  for (; frame < options.frames && stopSignal == 0; ++frame) driver.Tick();
  if (stopSignal != 0) {
    std::cerr << "orvik-sim: stopped by signal " << stopSignal << " after " << frame << " frames\n";
    return 1;
  }

  nlohmann::ordered_json eventNames = nlohmann::ordered_json::array();
  for (Orvik::GameEventType eventType : driver.events()) eventNames.push_back(Orvik::ToString(eventType));

  nlohmann::ordered_json out;
  out["frames"] = options.frames;
  out["seed"] = options.seed;
  // Microseconds are plenty and keep the summed 1/60 steps readable.
  out["gameTime"] = std::round(engine::Time::timeAsDouble() * 1e6) / 1e6;
  out["warmUpFinished"] = driver.warmUpFinished();
  out["events"] = std::move(eventNames);
  out["world"] = OrvikSim::WorldReport(scene);
  std::cout << out.dump() << "\n";
  return 0;
}

bool FinishWarmUp(OrvikSim::BattleDriver& driver) {
  if (driver.FinishWarmUp(kMaxWaitFrames)) return true;
  std::cerr << "orvik-sim: the warm-up did not finish within " << kMaxWaitFrames << " frames\n";
  return false;
}

bool PrepareBattle(OrvikSim::BattleDriver& driver) {
  if (driver.PrepareBattle(kMaxWaitFrames)) return true;
  std::cerr << "orvik-sim: a battle preparation did not finish within " << kMaxWaitFrames << " frames\n";
  return false;
}

int AnimalsInPlay() {
  const Orvik::CollectibleManager* animals = Orvik::CollectibleManager::Instance;
  return animals != nullptr ? animals->remainingCount() : 0;
}

// Prepares and cleans up battles through the game's own events; one line
// after the warm-up (cycle 0) and one after each clean-up, with the number of
// objects in the scene. Once the pools are warm a cycle creates nothing, so
// every count from cycle 1 on is the same.
int RunSetupCycles(OrvikSim::BattleDriver& driver, const engine::Scene& scene, const OrvikSim::SimOptions& options) {
  if (!FinishWarmUp(driver)) return 1;
  const auto print = [&](int cycle, int animals) {
    nlohmann::ordered_json line;
    line["cycle"] = cycle;
    line["sceneObjects"] = OrvikSim::CountSceneObjects(scene);
    line["animalsPlaced"] = animals;
    line["frames"] = driver.framesTicked();
    std::cout << line.dump() << "\n";
  };
  print(0, 0);
  for (int cycle = 1; cycle <= options.setupCycles; ++cycle) {
    if (stopSignal != 0) {
      std::cerr << "orvik-sim: stopped by signal " << stopSignal << " after " << cycle - 1 << " cycles\n";
      return 1;
    }
    if (!PrepareBattle(driver)) return 1;
    const int animals = AnimalsInPlay();
    driver.CleanUpBattle();
    print(cycle, animals);
  }
  std::cout.flush();
  return 0;
}

// What the menu shows once the cards a battle's gold paid for are bought.
struct MenuAfterBattle {
  int gold = 0;
  int startLevel = 0;
};

nlohmann::ordered_json BattleLine(const OrvikAutopilot::BattleRecord& record, uint32_t seed, int battle,
                                  int sceneObjects, const MenuAfterBattle& menu) {
  nlohmann::ordered_json line;
  line["seed"] = seed;
  line["battle"] = battle;
  line["result"] = OrvikAutopilot::ToString(record.result);
  line["rank"] = record.rank;
  line["points"] = record.points;
  line["battleLevel"] = record.battleLevel;
  line["level"] = record.level;
  // Milliseconds: the clock moves in 1/60 s steps.
  line["durationSeconds"] = std::round(record.durationSeconds * 1000.0) / 1000.0;
  line["eliminations"] = record.eliminations;
  line["ending"] = OrvikAutopilot::ToString(record.ending);
  line["gold"] = record.gold;
  line["earning"] = record.earning;
  line["startLevel"] = record.startLevel;
  line["cardsBought"] = record.cardsBought;
  line["sceneObjects"] = sceneObjects;
  line["goldAfter"] = menu.gold;
  line["playerStartLevel"] = menu.startLevel;
  line["animalsEatenByIsland"] = record.animalsEatenByIsland;
  return line;
}

// The autopilot plays `battles` whole battles from the menu's battle button,
// buying the cards the gold pays for on the menu; one line per battle with
// the scene-object count after it and the menu once the cards were bought
// ("goldAfter", "playerStartLevel"), then the summary with the count after
// the first battle and at the end, and the census of both (SceneCensus.h):
// the pools hold everything a battle uses, so `otherObjects` stays the same;
// only the model levels follow the start level and the piece pool keeps what
// a crowded battle made.
int RunBattles(engine::Scene& scene, const OrvikSim::SimOptions& options) {
  OrvikAutopilot::Autopilot autopilot(options.skill, options.seed);
  OrvikAutopilot::BattleSession session(scene, autopilot);
  if (!session.FinishWarmUp(kMaxWaitFrames)) {
    std::cerr << "orvik-sim: the warm-up did not finish within " << kMaxWaitFrames << " frames\n";
    return 1;
  }
  std::array<int, 4> results{};
  double totalDuration = 0.0;
  double longestDuration = 0.0;
  OrvikSim::SceneCensus afterFirst;
  for (int battle = 1; battle <= options.battles; ++battle) {
    if (stopSignal != 0) {
      std::cerr << "orvik-sim: stopped by signal " << stopSignal << " after " << battle - 1 << " battles\n";
      return 1;
    }
    if (battle == 1) session.BuyCards();
    const OrvikAutopilot::BattleRecord record = session.PlayBattle(kMaxBattleFrames);
    if (!record.finished) {
      std::cerr << "orvik-sim: battle " << battle << ": " << record.error << "\n";
      return 1;
    }
    ++results[static_cast<size_t>(record.result)];
    totalDuration += record.durationSeconds;
    longestDuration = std::max(longestDuration, record.durationSeconds);
    const OrvikSim::SceneCensus census = OrvikSim::TakeCensus(scene);
    if (battle == 1) afterFirst = census;
    session.BuyCards();
    MenuAfterBattle menu;
    menu.gold = Orvik::Finance::GetValue(Orvik::Currency::Gold);
    menu.startLevel = Orvik::Gamification::Instance != nullptr ? Orvik::Gamification::Instance->playerStartLevel() : 0;
    std::cout << BattleLine(record, options.seed, battle, census.sceneObjects, menu).dump() << "\n";
  }
  nlohmann::ordered_json summary;
  summary["battles"] = options.battles;
  summary["seed"] = options.seed;
  summary["skill"] = std::round(static_cast<double>(options.skill) * 1000.0) / 1000.0;
  summary["Win"] = results[static_cast<size_t>(Orvik::BattleResult::Win)];
  summary["Survive"] = results[static_cast<size_t>(Orvik::BattleResult::Survive)];
  summary["Fail"] = results[static_cast<size_t>(Orvik::BattleResult::Fail)];
  summary["meanDurationSeconds"] = std::round(totalDuration / options.battles * 1000.0) / 1000.0;
  summary["longestBattleSeconds"] = std::round(longestDuration * 1000.0) / 1000.0;
  const OrvikSim::SceneCensus atEnd = OrvikSim::TakeCensus(scene);
  summary["sceneObjectsAfterFirstBattle"] = afterFirst.sceneObjects;
  summary["sceneObjectsAtEnd"] = atEnd.sceneObjects;
  summary["censusAfterFirstBattle"] = OrvikSim::ToJson(afterFirst);
  summary["censusAtEnd"] = OrvikSim::ToJson(atEnd);
  summary["frames"] = session.framesTicked();
  std::cout << summary.dump() << "\n";
  std::cout.flush();
  return 0;
}

// Prepares one battle and draws it.
int RunMap(OrvikSim::BattleDriver& driver, const OrvikSim::SimOptions& options) {
  if (!FinishWarmUp(driver) || !PrepareBattle(driver)) return 1;
  const std::string title = "Orvik Arena - seed " + std::to_string(options.seed);
  std::string error;
  nlohmann::ordered_json out;
  out["map"] = options.mapFile;
  out["seed"] = options.seed;
  out.update(OrvikSim::WriteBattleMap(options.mapFile, title, error));
  if (!error.empty()) {
    std::cerr << "orvik-sim: " << error << "\n";
    return 1;
  }
  std::cout << out.dump() << "\n";
  return 0;
}

// The data folder: ORVIK_DATA_DIR when set (checked before the run), else a
// folder of this run's own.
int Run(const OrvikSim::SimOptions& options, const fs::path& givenDataFolder) {
  std::unique_ptr<RunFolder> runFolder;
  fs::path dataFolder = givenDataFolder;
  if (dataFolder.empty()) {
    runFolder = std::make_unique<RunFolder>();
    if (runFolder->path().empty()) {
      std::cerr << "orvik-sim: could not make a temporary data folder\n";
      return 1;
    }
    dataFolder = runFolder->path();
  }

  Orvik::Utilities::wallClockMilliseconds = &SimulatedWallClock;
  engine::Platform::SetIdentity(Orvik::ProductIdentity());
  // The device services the scene's World is handed.
  std::optional<engine::WorldServices> services = engine::HeadlessServices(dataFolder);
  if (!services) return 1;
  engine::Random::InitState(options.seed);

  // The resource store's templates go after the scene (and its World).
  const ReleaseResources releaseResources;
  Orvik::MainScene::Result created =
      Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir(), std::move(*services));
  // The settings reader or the content check has logged the error, naming the file.
  if (!created.scene) return 2;
  engine::Scene& scene = *created.scene;
  scene.Load();
  // Connected after the scene's EventManager made its channels, before the
  // first frame sends anything.
  OrvikSim::BattleDriver driver(scene);

  if (options.playsBattles()) {
    return RunBattles(scene, options);
  }
  if (options.runsSetupCycles()) return RunSetupCycles(driver, scene, options);
  if (options.writesMap()) return RunMap(driver, options);
  return RunFrames(driver, scene, options);
}

}  // namespace

int main(int argc, char** argv) {
  InstallStopHandlers();
  const OrvikSim::ParsedOptions parsed =
      OrvikSim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "orvik-sim: " << parsed.error << "\n" << OrvikSim::UsageText();
    return 2;
  }
  if (parsed.options.showHelp) {
    std::cout << OrvikSim::UsageText();
    return 0;
  }
  if (parsed.options.printSettingsReference) {
    std::cout << Orvik::SettingsReferenceMarkdown();
    return 0;
  }

  const OrvikSim::SimOptions& options = parsed.options;
  // Outputs and the data folder are checked before anything runs: a run that
  // cannot keep its result is refused at once, not after it has played.
  const std::string fault = options.writesMap() ? OrvikCli::OutputOptionFault("--map", options.mapFile)
                      : options.records() ? OrvikCli::OutputOptionFault("--record", options.recordFile)
                                          : std::string();
  if (!fault.empty()) {
    std::cerr << "orvik-sim: " << fault << "\n";
    return 2;
  }
  // A replay plays on a data folder of its own, whatever ORVIK_DATA_DIR says.
  const OrvikCli::DataFolderChoice data =
      options.replays() ? OrvikCli::DataFolderChoice{} : OrvikCli::DataFolderFromEnvironment("ORVIK_DATA_DIR");
  if (!data.error.empty()) {
    std::cerr << "orvik-sim: " << data.error
              << " (make it first, or leave ORVIK_DATA_DIR unset for a temporary one)\n";
    return 2;
  }
  const auto stopRequested = [] { return stopSignal != 0; };
  int code = 0;
  if (options.replays()) {
    code = OrvikReplay::ReplayHeadless(options.replayFile, std::cout, std::cerr, stopRequested);
  } else if (options.records()) {
    // The autopilot plays the recorded battle; only its touches reach the file.
    OrvikAutopilot::Autopilot autopilot(options.skill, options.seed);
    const OrvikReplay::BattleInput play = [&autopilot](engine::Scene&, int) { autopilot.Act(); };
    code = OrvikReplay::RecordHeadless(
        {options.recordFile, options.recordSeconds, options.seed, data.folder, play, stopRequested}, std::cout,
        std::cerr);
  } else {
    code = Run(options, data.folder);
  }
  EndByTheStopSignal();
  return code;
}
