/*
 * Plays a small hand-built recording into a live scene and checks what reaches the event system
 * and the game's event channel. The fixture's two connections append to handled and sent, and the
 * tests compare these lists with the recorded frames. A step is BeginFrame followed by a scene
 * Tick with the time it returned, in that order, because BeginFrame already sends the frame's
 * recorded game events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/replay/ReplayPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventManager.h"
#include "game/core/GameStatics.h"

namespace {

using engine::EventSystem;
using OrvikReplay::InputEvent;
using Kind = OrvikReplay::InputEvent::Kind;

class ReplayPlayerTest : public ::testing::Test {
 protected:
  // The reset comes before the scene is loaded and the observers are connected, so game state left
  // by an earlier test in the same process does not leak into this one.
  ReplayPlayerTest() {
    Orvik::ResetGameStatics();
    scene = std::make_unique<engine::Scene>("player test", [](engine::Scene&) {});
    scene->Load();
    engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    observer = EventSystem::Observe([this](const InputEvent& event) { handled.push_back(event); });
    sentConnection = Orvik::EventManager::gameEvent.Connect([this](Orvik::GameEventType type) { sent.push_back(type); });
    // Recorded on a 1080 x 1920 screen that became 720 x 1280 before frame 1.
    replay.header.screen = {1080, 1920};
    OrvikReplay::ReplayFrame first;
    first.deltaTime = 0.02;
    first.sentEvents = {Orvik::GameEventType::PrepareForBattle};
    // The point is the centre of the recorded 1080 x 1920 screen, and the later Up is the centre
    // of 720 x 1280. The pair of the Keys event is a direction, so it must survive any change of
    // screen size.
    first.input = {{Kind::Down, {540.0f, 960.0f}, 1}, {Kind::Keys, {1.0f, -1.0f}, 0}};
    OrvikReplay::ReplayFrame second;
    second.deltaTime = 0.25;
    second.screen = OrvikReplay::ScreenSize{720, 1280};
    second.input = {{Kind::Up, {360.0f, 640.0f}, 1}};
    replay.frames = {first, second};
  }
  ~ReplayPlayerTest() override {
    // The scene is destroyed explicitly because members would otherwise outlive this body, and its
    // objects would then be torn down after the statics were reset.
    scene.reset();
    Orvik::ResetGameStatics();
  }

  std::unique_ptr<engine::Scene> scene;
  OrvikReplay::Replay replay;
  std::vector<InputEvent> handled;
  std::vector<Orvik::GameEventType> sent;
  // Members are destroyed in reverse order, so both connections go before the vectors their
  // callbacks append to. Keep them declared last.
  engine::Connection observer;
  Orvik::EventConnection sentConnection;
};

TEST_F(ReplayPlayerTest, HeadlessTheScreenTakesTheRecordedSizesAndEveryPointStays) {
  // A size that is in neither the header nor a frame, so the 1080 checked below can only come from
  // the player's constructor.
  engine::Screen::SetSize(300, 300);
  OrvikReplay::ReplayPlayer player(replay, OrvikReplay::ReplayPlayer::ScreenMode::Apply);
  EXPECT_EQ(engine::Screen::width(), 1080);
  const double firstStep = player.BeginFrame();
  EXPECT_EQ(sent, std::vector<Orvik::GameEventType>{Orvik::GameEventType::PrepareForBattle})
      << "the driver's event is sent before its frame";
  scene->Tick(firstStep);
  EXPECT_EQ(handled, replay.frames[0].input) << "handled in the frame they were recorded in";
  scene->Tick(player.BeginFrame());
  EXPECT_EQ(engine::Screen::height(), 1280);
  EXPECT_EQ(handled.back(), replay.frames[1].input[0]);
  EXPECT_TRUE(player.finished());
  // Past the last frame a call returns a zero step instead of failing. The clock then shows
  // exactly the two recorded steps, 0.27 in all, so the long 0.25 step was not shortened.
  EXPECT_EQ(player.BeginFrame(), 0.0);
  EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble(), 0.02 + 0.25);
}

TEST_F(ReplayPlayerTest, InAWindowThePointsFollowTheWindowsHeightAndTheKeysStay) {
  engine::Screen::SetSize(540, 960);
  OrvikReplay::ReplayPlayer player(replay, OrvikReplay::ReplayPlayer::ScreenMode::KeepWindow);
  scene->Tick(player.BeginFrame());
  scene->Tick(player.BeginFrame());
  EXPECT_EQ(engine::Screen::width(), 540) << "the window keeps its size";
  // The scale is the window's height over the recorded height in force. At first it is 960 / 1920
  // = 0.5, so (540, 960) becomes (270, 480); after the change it is 960 / 1280 = 0.75, so (360,
  // 640) lands on the same point.
  const std::vector<InputEvent> expected{
      {Kind::Down, {270.0f, 480.0f}, 1}, {Kind::Keys, {1.0f, -1.0f}, 0}, {Kind::Up, {270.0f, 480.0f}, 1}};
  EXPECT_EQ(handled, expected) << "half the recorded screen's height at first, three quarters of the later one";
}

// A recorded send stands for the battle button; while a battle is prepared
// no tap reaches it, so a second PrepareForBattle (one that would build a
// second battle over the first) is left out.
TEST_F(ReplayPlayerTest, APrepareForBattleWhileABattleIsPreparedIsNotSent) {
  OrvikReplay::ReplayFrame again;
  again.deltaTime = 0.02;
  again.sentEvents = {Orvik::GameEventType::PrepareForBattle};
  replay.frames = {again, again, again};
  OrvikReplay::ReplayPlayer player(replay);
  scene->Tick(player.BeginFrame());
  scene->Tick(player.BeginFrame());
  EXPECT_EQ(sent, std::vector<Orvik::GameEventType>{Orvik::GameEventType::PrepareForBattle});
  // Only the send is dropped and counted; the frame around it still ticks. The count covers the
  // whole replay, so it is still 1 after the third frame's send goes through.
  EXPECT_EQ(player.refusedSends(), 1);

  // Once the game has cleaned the battle up, the button starts the next one.
  Orvik::EventManager::gameEvent.Invoke(Orvik::GameEventType::CleanUpBattle);
  scene->Tick(player.BeginFrame());
  EXPECT_EQ(sent, (std::vector<Orvik::GameEventType>{Orvik::GameEventType::PrepareForBattle,
                                                     Orvik::GameEventType::CleanUpBattle,
                                                     Orvik::GameEventType::PrepareForBattle}));
  EXPECT_EQ(player.refusedSends(), 1);
}

}  // namespace
