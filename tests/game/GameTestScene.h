#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "content/scene/MainScene.h"
#include "content/scene/SceneLayers.h"
#include "content/scene/SettingsAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameStatics.h"

namespace OrvikTest {

// A fresh game for each test: the game's static state reset, the recording
// platform services (memory preferences, temporary data folder), and a scene
// ticked on the fixed 1/60 s clock. Derive from it or use it as a member.
//
//   TEST_F(MyTest, Something) {
//     LoadScene([](engine::Scene&) { engine::GameObject::Create("A")->AddComponent<Foo>(); });
//     Tick();
//   }
class GameTestScene : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  GameTestScene() {
    Orvik::ResetGameStatics();
    Orvik::SceneLayers::NameLayers();
  }
  ~GameTestScene() override {
    scene.reset();
    Orvik::ResetGameStatics();
  }

  // Builds and loads a new scene (Awake and OnEnable run, Start waits for the
  // first Tick), then starts recording the game events sent.
  engine::Scene& LoadScene(std::function<void(engine::Scene&)> builder, std::string name = "Test") {
    scene.reset();
    gameEvents.clear();
    scene = std::make_unique<engine::Scene>(std::move(name), std::move(builder), services);
    scene->Load();
    RecordGameEvents();
    return *scene;
  }

  // Builds and loads the game's scene from the content folder. False (and a
  // test failure) when its settings do not load.
  bool LoadMainScene() {
    scene.reset();
    gameEvents.clear();
    Orvik::MainScene::Result created = Orvik::MainScene::Create(Orvik::SettingsAssets::ContentDir(), services);
    if (!created.scene) {
      ADD_FAILURE() << "the main scene did not build: " << created.error;
      return false;
    }
    scene = std::move(created.scene);
    scene->Load();
    RecordGameEvents();
    return true;
  }

  // Listens on the game-event channel from now on. Loading a scene makes a
  // new EventManager, which empties the channels: call this again after one.
  void RecordGameEvents() {
    gameEventRecorder = Orvik::EventManager::gameEvent.Connect(
        [this](Orvik::GameEventType eventType) { gameEvents.push_back(eventType); });
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Tick(kFrame);
  }

  // Enough frames for `seconds` of game time to pass (rounded up).
  void TickSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.999);
    Tick(frames);
  }

  // Ticks until `done` holds, at most `maxFrames` frames; true if it held.
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  int CountEvents(Orvik::GameEventType eventType) const {
    int count = 0;
    for (Orvik::GameEventType sent : gameEvents) count += sent == eventType ? 1 : 0;
    return count;
  }

  // Plays the sounds of the current scene and of the next ones into one
  // fresh recorder (handed to their Worlds), and returns it.
  engine::RecordingAudioBackend& RecordAudio() {
    auto recorder = std::make_shared<engine::RecordingAudioBackend>();
    services.audio = recorder;
    if (scene) scene->world().Get<engine::AudioSystem>().SetBackend(recorder);
    return *recorder;
  }

  // What the scenes made from now on are handed (see engine::WorldServices).
  engine::WorldServices services;
  std::unique_ptr<engine::Scene> scene;
  // Game events sent since the scene loaded, in order.
  std::vector<Orvik::GameEventType> gameEvents;
  Orvik::EventConnection gameEventRecorder;
};

}  // namespace OrvikTest
