// orvik-sim: runs the game headless on the fixed 1/60 s clock and prints one
// JSON object describing the run on standard output. Log lines go to standard
// error.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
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

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The recording device services; the data folder is ORVIK_DATA_DIR when set
// (preferences kept there too), else a fresh temporary folder removed at exit.
void SetUpPlatform() {
  engine::Platform::ResetForTests();
  const char* dataDir = std::getenv("ORVIK_DATA_DIR");
  if (dataDir != nullptr && dataDir[0] != '\0') {
    engine::Platform::SetPersistentDataPath(dataDir);
    engine::Platform::SetPreferences(std::make_unique<engine::FilePreferenceStore>(
        engine::Platform::persistentDataPath() / "preferences.json"));
  }
}

bool WarmUpFinished(bool tapBlockerReleased) {
  return tapBlockerReleased && Orvik::CharacterManager::Instance != nullptr &&
         Orvik::CharacterManager::Instance->didPreheat() && Orvik::CollectibleManager::Instance != nullptr &&
         Orvik::CollectibleManager::Instance->didPreheat();
}

}  // namespace

int main(int argc, char** argv) {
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
  const OrvikSim::SimOptions& options = parsed.options;

  SetUpPlatform();
  engine::Random::InitState(options.seed);

  Orvik::MainScene::Result created = Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir());
  // The settings reader has logged the error, naming the file and field.
  if (!created.scene) return 2;
  engine::Scene& scene = *created.scene;
  scene.Load();

  // Subscribed after the scene's EventManager made its channels, before the
  // first frame sends anything.
  std::vector<Orvik::GameEventType> events;
  Orvik::EventManager::gameEvent.AddListener([&events](Orvik::GameEventType eventType) {
    events.push_back(eventType);
  });

  for (int frame = 0; frame < options.frames; ++frame) scene.Tick(kFrameSeconds);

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
