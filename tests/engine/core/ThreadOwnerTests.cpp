#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ThreadOwner.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Scene> MakeScene(const char* name) {
  auto scene = std::make_unique<Scene>(name, [](Scene&) { GameObject::Create("thing"); });
  scene->Load();
  return scene;
}

// As the desktop program does it: built and run for a frame on a loading
// thread, then handed over to the thread that runs the game.
TEST(ThreadOwner, ASceneLoadedOnOneThreadAndHandedOverRunsOnTheNext) {
  ResetEngineStatics();
  std::unique_ptr<Scene> scene;
  std::thread loading([&] {
    SetThreadName("loading");
    scene = MakeScene("handed over");
    scene->Tick(kFrame);
    scene->threadOwner().Release();
  });
  loading.join();
  LogCapture capture;
  scene->Tick(kFrame);
  scene->Tick(kFrame);
  EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
  scene.reset();
  ResetEngineStatics();
}

TEST(ThreadOwnerDeathTest, ASceneTickedOnAThreadThatDoesNotOwnItNamesBothThreads) {
  ResetEngineStatics();
  EXPECT_DEBUG_DEATH(
      {
        SetThreadName("game");
        std::unique_ptr<Scene> scene = MakeScene("owned");
        std::thread intruder([&] {
          SetThreadName("intruder");
          scene->Tick(kFrame);
        });
        intruder.join();
      },
      "Scene::Tick of owned called on \"intruder\", but owned belongs to \"game\"");
  ResetEngineStatics();
}

}  // namespace
}  // namespace engine
