// orvik-sim: runs the game headless on the fixed 1/60 s clock and prints one
// JSON object describing the run on standard output. Log lines go to standard
// error.

#include <signal.h>
#include <stdlib.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimOptions.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameEventType.h"
#include "game/core/ProductIdentity.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;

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

bool WarmUpFinished(bool tapBlockerReleased) {
  return tapBlockerReleased && Orvik::CharacterManager::Instance != nullptr &&
         Orvik::CharacterManager::Instance->didPreheat() && Orvik::CollectibleManager::Instance != nullptr &&
         Orvik::CollectibleManager::Instance->didPreheat();
}

int Run(const OrvikSim::SimOptions& options) {
  // The data folder: ORVIK_DATA_DIR when set, which must name an existing
  // folder (a mistyped name must not start a fresh game unnoticed), else a
  // folder of this run's own.
  std::unique_ptr<RunFolder> runFolder;
  fs::path dataFolder;
  if (const char* dataDir = std::getenv("ORVIK_DATA_DIR"); dataDir != nullptr && dataDir[0] != '\0') {
    dataFolder = dataDir;
    std::error_code code;
    if (!fs::is_directory(dataFolder, code)) {
      std::cerr << "orvik-sim: ORVIK_DATA_DIR names no existing folder: " << dataFolder.string()
                << " (make it first, or leave ORVIK_DATA_DIR unset for a temporary one)\n";
      return 2;
    }
  } else {
    runFolder = std::make_unique<RunFolder>();
    if (runFolder->path().empty()) {
      std::cerr << "orvik-sim: could not make a temporary data folder\n";
      return 1;
    }
    dataFolder = runFolder->path();
  }

  engine::Platform::SetIdentity(Orvik::ProductIdentity());
  if (!engine::Platform::UseHeadless(dataFolder)) return 1;
  engine::Random::InitState(options.seed);

  Orvik::MainScene::Result created = Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir());
  // The settings reader has logged the error, naming the file and field.
  if (!created.scene) return 2;
  engine::Scene& scene = *created.scene;
  scene.Load();

  // Connected after the scene's EventManager made its channels, before the
  // first frame sends anything.
  std::vector<Orvik::GameEventType> events;
  const Orvik::EventConnection recorder = Orvik::EventManager::gameEvent.Connect(
      [&events](Orvik::GameEventType eventType) { events.push_back(eventType); });

  int frame = 0;
  for (; frame < options.frames && stopSignal == 0; ++frame) scene.Tick(kFrameSeconds);
  if (stopSignal != 0) {
    std::cerr << "orvik-sim: stopped by signal " << stopSignal << " after " << frame << " frames\n";
    return 1;
  }

  bool tapBlockerReleased = false;
  nlohmann::ordered_json eventNames = nlohmann::ordered_json::array();
  for (Orvik::GameEventType eventType : events) {
    eventNames.push_back(Orvik::ToString(eventType));
    if (eventType == Orvik::GameEventType::DeactivateTapBlocker) tapBlockerReleased = true;
  }

  nlohmann::ordered_json out;
  out["frames"] = options.frames;
  out["seed"] = options.seed;
  // Microseconds are plenty and keep the summed 1/60 steps readable.
  out["gameTime"] = std::round(engine::Time::timeAsDouble() * 1e6) / 1e6;
  out["warmUpFinished"] = WarmUpFinished(tapBlockerReleased);
  out["events"] = std::move(eventNames);
  std::cout << out.dump() << "\n";
  return 0;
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

  const int code = Run(parsed.options);
  EndByTheStopSignal();
  return code;
}
