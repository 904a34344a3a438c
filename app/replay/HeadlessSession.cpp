#include "app/replay/HeadlessSession.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <utility>

#include "app/replay/RecordedClock.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplaySession.h"
#include "app/replay/ReplayWriter.h"
#include "app/replay/ScratchFolder.h"
#include "content/scene/MainScene.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ServiceSets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "game/GameProbe.h"
#include "game/core/GameEventType.h"
#include "game/core/ProductIdentity.h"

namespace OrvikReplay {

namespace {

using Orvik::GameEventType;

constexpr double frameSeconds = 1.0 / 60.0;
// The interface widens the joystick to the whole canvas two seconds in; the
// battle starts after that, as a player's first tap would.
constexpr double earliestBattleStart = 2.1;
// The warm-up and a preparation take well under this; more means stuck.
constexpr int maxWaitFrames = 600;

// The game of one headless run: the platform on a data folder, the random
// source seeded, the scene built and loaded. The scene goes before the
// resource store's templates, which go before the process's statics.
class HeadlessGame {
 public:
  HeadlessGame() = default;
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  ~HeadlessGame() {
    scene.reset();
    engine::Resources::Clear();
  }

  // Everything up to the scene.
  bool UsePlatform(const std::filesystem::path& dataFolder, uint32_t seed, std::ostream& err) {
    engine::Platform::SetIdentity(Orvik::ProductIdentity());
    std::optional<engine::WorldServices> headless = engine::HeadlessServices(dataFolder);
    if (!headless) {
      err << "orvik-sim: the data folder " << dataFolder.string() << " cannot be used\n";
      return false;
    }
    services = std::move(*headless);
    engine::Random::InitState(seed);
    return true;
  }

  // Makes the scene and its World; the caller may do its part (begin a
  // recording, which observes the World's input) before loading it.
  bool CreateScene(std::ostream& err) {
    Orvik::MainScene::Result created =
        Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir(), std::exchange(services, {}));
    if (!created.scene) {
      err << "orvik-sim: the scene cannot be built: " << created.error << "\n";
      return false;
    }
    scene = std::move(created.scene);
    return true;
  }

  bool BuildScene(std::ostream& err) {
    if (!CreateScene(err)) return false;
    scene->Load();
    return true;
  }

  // The device services the scene's World is handed.
  engine::WorldServices services;
  std::unique_ptr<engine::Scene> scene;
};

// The tap blocker released after the battle's preparation began.
bool BattlePrepared(const Orvik::GameProbe& probe) {
  const std::vector<GameEventType>& sent = probe.sentEvents();
  const auto prepared = std::find(sent.begin(), sent.end(), GameEventType::PrepareForBattle);
  return prepared != sent.end() && std::find(prepared, sent.end(), GameEventType::DeactivateTapBlocker) != sent.end();
}

// Eliminated, or given its final state once the battle is over.
bool BattleEndedForThePlayer() {
  const std::optional<Orvik::GameProbe::PlayerState> player = Orvik::GameProbe::Player();
  return player.has_value() && player->battleOver;
}

// Taps the menu's battle button where a player would. A menu without one
// (or with something over it) gets what the button starts instead, as the
// driver's event.
void StartBattleFromTheMenu(const engine::Scene& scene) {
  if (const engine::Button* button = Orvik::GameProbe::FindButton(scene, Orvik::GameProbe::ButtonRole::StartBattle)) {
    if (const engine::Graphic* graphic = button->targetGraphic()) {
      const engine::Vector2 centre = graphic->canvasRect().center();
      const engine::Graphic* top = engine::EventSystem::TopTargetAt(centre);
      if (top != nullptr && top->gameObject() == button->gameObject()) {
        engine::EventSystem::Tap(centre);
        return;
      }
    }
  }
  SendDriverEvent(GameEventType::PrepareForBattle);
}

}  // namespace

void ScriptedThumb(engine::Scene& /*scene*/, int battleFrame) {
  constexpr float pi = 3.14159265f;
  const engine::Vector2 centre(540.0f, 480.0f);
  const int phase = battleFrame % 240;
  if (phase == 0) {
    engine::EventSystem::Press(centre);
  } else if (phase < 220 && phase % 4 == 0) {
    // One turn every ten seconds, the stick pushed most of the way.
    const float angle = 2.0f * pi * static_cast<float>(battleFrame) / 600.0f;
    engine::EventSystem::Drag(centre + 180.0f * engine::Vector2(std::cos(angle), std::sin(angle)));
  } else if (phase == 220) {
    engine::EventSystem::Release();
  } else if (phase == 225) {
    engine::EventSystem::SteerWithKeys(engine::Vector2(1.0f, 0.0f));
  } else if (phase == 235) {
    engine::EventSystem::SteerWithKeys(engine::Vector2(0.0f, 0.0f));
  }
}

int RecordHeadless(const HeadlessRecording& recording, std::ostream& out, std::ostream& err) {
  std::unique_ptr<ScratchFolder> scratch;
  std::filesystem::path dataFolder = recording.dataFolder;
  if (dataFolder.empty()) {
    scratch = std::make_unique<ScratchFolder>();
    if (scratch->path().empty()) {
      err << "orvik-sim: could not make a temporary data folder\n";
      return 1;
    }
    dataFolder = scratch->path();
  }
  HeadlessGame game;
  if (!game.UsePlatform(dataFolder, recording.seed, err)) return 2;
  if (!game.CreateScene(err)) return 2;
  ReplayRecorder recorder;
  std::string error;
  if (!recorder.Begin(recording.file, recording.seed, headlessClockStart, Orvik::SettingsAssets::ContentDir(),
                      dataFolder, error)) {
    err << "orvik-sim: " << error << "\n";
    return 2;
  }
  game.scene->Load();

  const Orvik::GameProbe probe;
  const BattleInput input = recording.input ? recording.input : BattleInput(ScriptedThumb);
  const long long frames = std::llround(recording.seconds / frameSeconds);
  enum class Phase { WarmUp, Preparing, Battle } phase = Phase::WarmUp;
  int waited = 0;
  int battleFrame = 0;
  for (long long frame = 0; frame < frames; ++frame) {
    if (recording.stopRequested && recording.stopRequested()) {
      err << "orvik-sim: stopped after " << frame << " frames; the recording is cut short there\n";
      return 1;
    }
    if (phase == Phase::WarmUp && probe.warmUpDone() && engine::Time::timeAsDouble() >= earliestBattleStart) {
      StartBattleFromTheMenu(*game.scene);
      phase = Phase::Preparing;
      waited = 0;
    } else if (phase == Phase::Preparing && BattlePrepared(probe)) {
      phase = Phase::Battle;
    }
    if (phase == Phase::Battle) input(*game.scene, battleFrame++);
    game.scene->Tick(frameSeconds);
    recorder.EndFrame(frameSeconds);
    if (!recorder.isRecording()) break;  // it reached the size a replay may have
    if (phase == Phase::Battle && BattleEndedForThePlayer()) break;
    if (phase != Phase::Battle && ++waited > maxWaitFrames + static_cast<int>(earliestBattleStart / frameSeconds)) {
      err << "orvik-sim: the " << (phase == Phase::WarmUp ? "warm-up" : "battle preparation")
          << " did not finish within " << maxWaitFrames << " frames; the recording is cut short there\n";
      return 1;
    }
  }

  nlohmann::ordered_json state;
  if (!recorder.Finish(state, error)) {
    err << "orvik-sim: " << error << "\n";
    return 1;
  }
  out << state.dump() << "\n";
  return 0;
}

int ReplayHeadless(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                   const StopRequested& stopRequested) {
  // The identity first: the version check reads it.
  engine::Platform::SetIdentity(Orvik::ProductIdentity());
  ReplayPlayback playback;
  std::string error;
  if (!playback.Load(file, Orvik::SettingsAssets::ContentDir(), error)) {
    err << "orvik-sim: " << error << "\n";
    return 2;
  }
  for (const std::string& warning : playback.warnings()) err << "orvik-sim: " << warning << "\n";

  HeadlessGame game;
  if (!game.UsePlatform(playback.dataFolder(), playback.replay().header.seed, err)) return 1;
  playback.PrepareProcess();
  if (!game.BuildScene(err)) return 2;

  playback.Start(ReplayPlayer::ScreenMode::Apply);
  while (!playback.finished()) {
    if (stopRequested && stopRequested()) {
      err << "orvik-sim: stopped after " << playback.frame() << " of " << playback.replay().frames.size()
          << " frames\n";
      return 1;
    }
    game.scene->Tick(playback.BeginFrame());
  }
  return playback.Finish(out, err, "orvik-sim");
}

}  // namespace OrvikReplay
