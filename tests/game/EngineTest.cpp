/*
 * Checks the Engine component from start-up through battle preparation, clean-up and scene reload,
 * then its area calculation on hand-made meshes. The battle tests load the main scene, send events
 * through EventManager and advance time with ticks. Two traces show the result: gameEvents holds
 * the events sent, and captured debug lines give the order of the manager calls. A battle must be
 * cleaned up before the next can be prepared, and many tests finish the warm-up first so that its
 * events do not disturb their counts.
 */
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/analytics/AnalyticsLines.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "engine/platform/analytics/RecordingAnalytics.h"
#include "engine/geometry/Mesh.h"
#include "game/battle/characters/Character.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/Config.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/ui/UIController.h"
#include "tests/game/GameTestScene.h"

namespace {

using engine::LogLevel;
using Orvik::CharacterManager;
using Orvik::CollectibleManager;
using Orvik::Config;
using Orvik::EventManager;
using Orvik::GameEventType;

class EngineTest : public OrvikTest::GameTestScene {
 protected:
  // Looked up by name on each call, because a scene reload replaces the component.
  Orvik::Engine* engineComponent() const {
    engine::GameObject* owner = scene->Find("Engine");
    return owner != nullptr ? owner->GetComponent<Orvik::Engine>() : nullptr;
  }
  engine::GameObject* player() const { return CharacterManager::Instance->player->gameObject(); }

  // Runs the start-up warm-up to its end.
  void FinishWarmUp() {
    // The release of the tap blocker is the warm-up's last event. Clearing the list afterwards
    // lets a test count its own events from zero.
    ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::DeactivateTapBlocker) == 1; }));
    gameEvents.clear();
  }

  void Send(GameEventType eventType) { EventManager::Instance->SendEvent(eventType); }

  // The debug lines the managers write for the calls the battle cycle makes.
  static std::vector<std::string> ManagerCalls(const engine::LogCapture& log) { return log.Texts(LogLevel::Debug); }
};

TEST_F(EngineTest, CreationInitialisesConfigAndFixesTheFrameRate) {
  ASSERT_TRUE(LoadMainScene());
  EXPECT_TRUE(Config::isInited);
  EXPECT_EQ(engine::Time::vSyncCount(), 0);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);

  Tick();
  engine::Time::targetFrameRate(30);  // another system changes it
  // One tick brings 60 back, so the rate is set again while running, not just at creation.
  Tick();
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(EngineTest, WarmUpPreheatsCharactersThenCollectiblesUnderTheTapBlocker) {
  ASSERT_TRUE(LoadMainScene());
  EXPECT_TRUE(gameEvents.empty()) << "nothing is sent before the first frame";

  // -1 means not seen yet; otherwise the time of the first frame in which the manager reported
  // ready.
  double charactersReady = -1;
  double collectiblesReady = -1;
  bool collectiblesBeforeCharacters = false;
  bool releasedEarly = false;
  for (int frame = 0; frame < 120; ++frame) {
    Tick();
    const double now = engine::Time::timeAsDouble();
    if (frame == 0) {
      EXPECT_EQ(gameEvents, std::vector<GameEventType>{GameEventType::ActivateTapBlocker});
    }
    // Characters are looked at first, so both turning ready in one frame does not count as the
    // wrong order here; the 0.2 s check below catches that case.
    if (charactersReady < 0 && CharacterManager::Instance->didPreheat()) charactersReady = now;
    if (collectiblesReady < 0 && CollectibleManager::Instance->didPreheat()) {
      collectiblesReady = now;
      collectiblesBeforeCharacters = charactersReady < 0;
    }
    // Tests the value updated just above, so a release in the very frame the collectibles turn
    // ready is allowed.
    if (collectiblesReady < 0 && CountEvents(GameEventType::DeactivateTapBlocker) > 0) releasedEarly = true;
  }

  ASSERT_GE(charactersReady, 0);
  ASSERT_GE(collectiblesReady, 0);
  EXPECT_FALSE(collectiblesBeforeCharacters);
  EXPECT_GE(collectiblesReady - charactersReady, 0.2 - 1e-6) << "0.2 s pass between the two warm-ups";
  EXPECT_FALSE(releasedEarly);
  EXPECT_EQ(gameEvents,
            (std::vector<GameEventType>{GameEventType::ActivateTapBlocker, GameEventType::DeactivateTapBlocker}));
}

TEST_F(EngineTest, PrepareForBattleRunsItsStepsInOrderAndTime) {
  ASSERT_TRUE(LoadMainScene());
  FinishWarmUp();
  engine::LogCapture log;

  // The first steps run inside SendEvent, so their effects can be checked without a tick.
  Send(GameEventType::PrepareForBattle);
  // Steps 1-3 run before HideGameMenu goes out.
  EXPECT_EQ(gameEvents, (std::vector<GameEventType>{GameEventType::PrepareForBattle, GameEventType::ActivateTapBlocker,
                                                    GameEventType::HideGameMenu}));
  EXPECT_FALSE(Config::fadeActionCompleted);
  EXPECT_FALSE(player()->activeSelf());
  EXPECT_EQ(ManagerCalls(log), std::vector<std::string>{"CollectibleManager.SpawnCollectibles"});

  // 0.15 s is short of the 0.2 s pause; the next 0.1 s brings the total to 0.25 s and passes it.
  TickSeconds(0.15);
  EXPECT_EQ(ManagerCalls(log).size(), 1u) << "characters are prepared 0.2 s after the animals spawn";
  TickSeconds(0.1);
  EXPECT_EQ(ManagerCalls(log).back(), "CharacterManager.PrepareForBattle");
  // The player's own preparation shows it again; movement waits for step 7.
  EXPECT_FALSE(Config::playerMovementAllowed);

  // At 0.35 s the player is visible and movement is allowed, but the tap blocker still holds: it
  // is released last, by 0.61 s.
  TickSeconds(0.1);
  EXPECT_TRUE(player()->activeSelf());
  EXPECT_TRUE(Config::playerMovementAllowed);
  EXPECT_TRUE(Config::fadeActionCompleted);
  EXPECT_EQ(ManagerCalls(log),
            (std::vector<std::string>{"CollectibleManager.SpawnCollectibles", "CharacterManager.PrepareForBattle",
                                      "PowerBarManager.UpdatePowerBarPositions"}));
  EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 0);

  TickSeconds(0.26);
  EXPECT_EQ(gameEvents.back(), GameEventType::DeactivateTapBlocker);
  EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 1);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(EngineTest, TheFirstBattleOfARunReportsTheInitialVersionOnce) {
  // Installed before the scene loads, so calls made while loading are recorded too.
  const auto analytics = engine::AnalyticsServices::UseRecording();
  ASSERT_TRUE(LoadMainScene());
  FinishWarmUp();
  const auto attributeLines = [&] {
    std::vector<std::string> found;
    for (const std::string& line : analytics->LinesOf("gameAnalytics")) {
      if (line.find("SetCustomUserDataAttribute") != std::string::npos) found.push_back(line);
    }
    return found;
  };
  // Must come after loading, because Config fills in initialVersionNum during its Init.
  const std::vector<std::string> once{engine::AnalyticsLines::SetCustomUserDataAttribute(
      "initialVersion", Orvik::Config::initialVersionNum)};

  for (int battle = 0; battle < 2; ++battle) {
    Send(GameEventType::PrepareForBattle);
    // Sent as the preparation's last step, after the tap blocker is released.
    if (battle == 0) {
      EXPECT_TRUE(attributeLines().empty());
    }
    ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::DeactivateTapBlocker) == 1; }));
    // The recorder is not cleared between the battles, so a single line after the second one means
    // that it sent none.
    EXPECT_EQ(attributeLines(), once) << "after battle " << battle + 1;
    // Without the clean-up the second PrepareForBattle would be refused. Clearing the events lets
    // the wait for exactly one release work again.
    Send(GameEventType::CleanUpBattle);
    gameEvents.clear();
  }
}

TEST_F(EngineTest, PrepareForBattleWaitsWhileTheCollectiblesAreNotReady) {
  ASSERT_TRUE(LoadMainScene());
  // Its spawn points are built before its first frame, so while its object is
  // inactive the manager stays not ready.
  engine::GameObject* collectibles = CollectibleManager::Instance->gameObject();
  collectibles->SetActive(false);
  Tick();
  ASSERT_FALSE(CollectibleManager::Instance->isReady());
  gameEvents.clear();
  engine::LogCapture log;

  Send(GameEventType::PrepareForBattle);
  // The preparation stays where it is: the events sent before the wait stand, but no manager has
  // been called and the player stays hidden.
  for (int frame = 0; frame < 5; ++frame) {
    Tick();
    EXPECT_FALSE(player()->activeSelf());
    EXPECT_EQ(CountEvents(GameEventType::DeactivateTapBlocker), 0);
    EXPECT_TRUE(ManagerCalls(log).empty());
  }
  EXPECT_EQ(gameEvents, (std::vector<GameEventType>{GameEventType::PrepareForBattle, GameEventType::ActivateTapBlocker,
                                                    GameEventType::HideGameMenu}));

  collectibles->SetActive(true);
  // Activating the object lets the waiting preparation go on by itself; the event is not sent
  // again.
  ASSERT_TRUE(TickUntil([&] { return Config::playerMovementAllowed; }, 120));
  EXPECT_TRUE(CollectibleManager::Instance->isReady());
  EXPECT_TRUE(Config::playerMovementAllowed);
  EXPECT_EQ(ManagerCalls(log),
            (std::vector<std::string>{"CollectibleManager.SpawnCollectibles", "CharacterManager.PrepareForBattle",
                                      "PowerBarManager.UpdatePowerBarPositions"}));
  EXPECT_TRUE(TickUntil([&] { return CountEvents(GameEventType::DeactivateTapBlocker) > 0; }, 60));
}

TEST_F(EngineTest, CleanUpBattleCleansCharactersThenCollectiblesThenEnvironment) {
  ASSERT_TRUE(LoadMainScene());
  FinishWarmUp();
  engine::LogCapture log;

  // Clean-up has no pauses: the three calls are logged before SendEvent returns, and no further
  // event goes out.
  Send(GameEventType::CleanUpBattle);

  EXPECT_EQ(ManagerCalls(log),
            (std::vector<std::string>{"CharacterManager.PostBattleCleanUp", "CollectibleManager.PostBattleCleanUp",
                                      "EnvironmentManager.PostBattleCleanUp"}));
  EXPECT_EQ(gameEvents, std::vector<GameEventType>{GameEventType::CleanUpBattle});
}

TEST_F(EngineTest, ABattleIsPreparedOnceUntilItIsCleanedUp) {
  ASSERT_TRUE(LoadMainScene());
  FinishWarmUp();
  engine::LogCapture log;
  // Counts the line CharacterManager writes, so a request that arrives but is refused does not
  // count.
  const auto preparations = [&] {
    int count = 0;
    for (const std::string& line : ManagerCalls(log)) count += line == "CharacterManager.PrepareForBattle" ? 1 : 0;
    return count;
  };
  const std::string refused = "Engine: PrepareForBattle refused: a battle is already prepared and not cleaned up";

  Send(GameEventType::PrepareForBattle);
  Send(GameEventType::PrepareForBattle);  // during the preparation
  ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::DeactivateTapBlocker) == 1; }));
  // A refused request that still spawned characters would change these numbers.
  const size_t opponents = CharacterManager::Instance->opponents.size();
  const size_t ranks = CharacterManager::Instance->ranks.size();
  Send(GameEventType::PrepareForBattle);  // during the battle
  TickSeconds(1.0);

  EXPECT_EQ(preparations(), 1);
  // The refusal comes before the menu is hidden, so the two extra requests add no HideGameMenu.
  EXPECT_EQ(CountEvents(GameEventType::HideGameMenu), 1);
  EXPECT_EQ(CharacterManager::Instance->opponents.size(), opponents);
  EXPECT_EQ(CharacterManager::Instance->ranks.size(), ranks);
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{refused, refused}));

  Send(GameEventType::CleanUpBattle);
  Send(GameEventType::PrepareForBattle);
  ASSERT_TRUE(TickUntil([&] { return preparations() == 2; }));
  // The same number as in the first battle, so the opponents of that battle did not stay in the
  // list.
  EXPECT_EQ(CharacterManager::Instance->opponents.size(), opponents);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u) << "the battle after a clean-up is prepared";
}

TEST_F(EngineTest, OtherGameEventsHaveNoEffect) {
  ASSERT_TRUE(LoadMainScene());
  FinishWarmUp();
  // The UI controller answers several of these (the level end, the menu, the
  // tap blocker); its own tests cover that. Here only Engine listens.
  engine::DestroyImmediate(engineComponent()->uiController);
  engine::LogCapture log;
  // PrepareForBattle and CleanUpBattle are left out, as Engine acts on those. The cast 999 adds a
  // raw number to the named events.
  const GameEventType others[] = {
      GameEventType::None,           GameEventType::ShallStartBattle,     GameEventType::BattleComplete,
      GameEventType::BattleTimeout,  GameEventType::ShowMergeManager,     GameEventType::DidSkipTutorial,
      GameEventType::TutorialComplete, GameEventType::ShowGameMenu,       GameEventType::HideGameMenu,
      GameEventType::ActivateTapBlocker, GameEventType::DeactivateTapBlocker, GameEventType::ShowProcessIndicator,
      GameEventType::HideProcessIndicator, GameEventType::ShowMainBackground, GameEventType::HideMainBackground,
      GameEventType::ShowBattleObjects, GameEventType::HideBattleObjects, GameEventType::ShowDeveloperLog,
      GameEventType::RemoteConfigReady, GameEventType::PlayerDidUpgrade,  static_cast<GameEventType>(999),
  };

  for (GameEventType eventType : others) Send(eventType);
  TickSeconds(1.0);

  // gameEvents also holds the events sent by the loop, so an equal size means that no answer was
  // added.
  EXPECT_EQ(gameEvents.size(), std::size(others)) << "nothing further was sent";
  EXPECT_TRUE(ManagerCalls(log).empty());
  EXPECT_TRUE(player()->activeSelf());
  // One second is longer than a whole preparation, so one started by mistake would have set both
  // flags by now.
  EXPECT_FALSE(Config::playerMovementAllowed);
  EXPECT_FALSE(Config::fadeActionCompleted);
}

TEST_F(EngineTest, ReloadSceneBuildsTheSceneAgainAfterTwoSeconds) {
  ASSERT_TRUE(LoadMainScene());
  Tick();
  // The reference turns false once its component is destroyed, which shows that the old scene is
  // gone and not reused.
  engine::Ref<Orvik::Engine> before = engineComponent();
  before->StartRoutine(before->ReloadScene());

  // 1.9 s falls just short of the wait, and the next 0.2 s passes it.
  TickSeconds(1.9);
  EXPECT_TRUE(before);
  TickSeconds(0.2);
  EXPECT_FALSE(before);
  ASSERT_NE(engineComponent(), nullptr);
  EXPECT_NE(EventManager::Instance, nullptr);
  EXPECT_NE(CharacterManager::Instance, nullptr);
}

// --- CalculateTopSurfaceArea ---

class TopSurfaceAreaTest : public OrvikTest::GameTestScene {};

engine::Mesh MakeMesh(std::vector<engine::Vector3> vertices, std::vector<int> triangles) {
  engine::Mesh mesh;
  mesh.vertices(std::move(vertices));
  // Three indices make a triangle, and their order decides which side faces up: over (0,0,0),
  // (0,0,1), (1,0,1) the order 0, 1, 2 gives an upward normal and 0, 2, 1 a downward one.
  mesh.triangles(std::move(triangles));
  return mesh;
}

TEST(TopSurfaceArea, CountsOnlyUpwardFacingTriangles) {
  using V = engine::Vector3;
  // tan(2.6 deg) is about 0.0454: a rise of 0.05 over 1 unit tilts about
  // 2.86 deg (normalised vertical 0.99875), a rise of 0.04 about 2.29 deg.
  struct Case {
    const char* name;
    engine::Mesh mesh;
    float expected;
  };
  // For the 2.29 deg triangle the cross product of two edges is (-0.04, 1, 0), of length
  // sqrt(1.0016), and half of that is the area. So the slanted surface itself is measured, about
  // 0.5004, not its projection of 0.5. At 2.86 deg the triangle drops out entirely instead of
  // counting in part.
  const Case cases[] = {
      {"flat 2 x 1 quad", MakeMesh({V(0, 0, 0), V(0, 0, 1), V(2, 0, 1), V(2, 0, 0)}, {0, 1, 2, 0, 2, 3}), 2.0f},
      {"facing down", MakeMesh({V(0, 0, 0), V(2, 0, 1), V(0, 0, 1)}, {0, 1, 2}), 0.0f},
      {"degenerate (collinear)", MakeMesh({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)}, {0, 1, 2}), 0.0f},
      {"degenerate (tiny)", MakeMesh({V(0, 0, 0), V(0, 0, 0.001f), V(0.001f, 0, 0.001f)}, {0, 1, 2}), 0.0f},
      {"tilted 2.86 deg", MakeMesh({V(0, 0, 0), V(0, 0, 1), V(1, 0.05f, 1)}, {0, 1, 2}), 0.0f},
      {"tilted 2.29 deg", MakeMesh({V(0, 0, 0), V(0, 0, 1), V(1, 0.04f, 1)}, {0, 1, 2}), 0.5f * std::sqrt(1.0016f)},
      {"vertical wall", MakeMesh({V(0, 0, 0), V(0, 1, 0), V(1, 1, 0)}, {0, 1, 2}), 0.0f},
      {"mixed: one up, one down", MakeMesh({V(0, 0, 0), V(0, 0, 1), V(1, 0, 1)}, {0, 1, 2, 0, 2, 1}), 0.5f},
      {"no triangles", MakeMesh({V(0, 0, 0)}, {}), 0.0f},
  };
  for (const Case& c : cases) {
    // With a null transform the vertices are measured as stored.
    EXPECT_NEAR(Orvik::Engine::CalculateTopSurfaceArea(c.mesh, nullptr), c.expected, 1e-5f) << c.name;
  }
}

TEST_F(TopSurfaceAreaTest, MeasuresInWorldSpaceThroughTheTransform) {
  using V = engine::Vector3;
  LoadScene([](engine::Scene&) {});
  const engine::Mesh quad = MakeMesh({V(0, 0, 0), V(0, 0, 1), V(1, 0, 1), V(1, 0, 0)}, {0, 1, 2, 0, 2, 3});
  engine::Transform* t = engine::GameObject::Create("Island")->transform();

  // Scaling turns the unit square into 2 x 3 = 6. The 5 acts on the height, which is 0 throughout,
  // and the position moves the quad without changing its size.
  t->localScale(V(2, 5, 3));
  t->position(V(4, 1, -2));
  EXPECT_NEAR(Orvik::Engine::CalculateTopSurfaceArea(quad, t), 6.0f, 1e-4f) << "scaled 2 x 3 in the plane";
  EXPECT_NEAR(Orvik::Engine::CalculateTopSurfaceArea(quad, nullptr), 1.0f, 1e-5f) << "as stored";

  // Half a turn about x points both normals down, so nothing counts although the size is
  // unchanged.
  t->rotation(engine::Quaternions::Euler(180, 0, 0));
  EXPECT_NEAR(Orvik::Engine::CalculateTopSurfaceArea(quad, t), 0.0f, 1e-5f) << "turned upside down";

  // Setting the rotation replaces the earlier one while the scale stays. 10 deg is well beyond the
  // tilt of about 2.6 deg that still counts.
  t->rotation(engine::Quaternions::Euler(0, 0, 10));
  EXPECT_NEAR(Orvik::Engine::CalculateTopSurfaceArea(quad, t), 0.0f, 1e-5f) << "tilted 10 deg";

  // A turn about the vertical leaves the normals pointing up, so the full 6 is back.
  t->rotation(engine::Quaternions::Euler(0, 37, 0));
  EXPECT_NEAR(Orvik::Engine::CalculateTopSurfaceArea(quad, t), 6.0f, 1e-4f) << "turning about the vertical keeps it";
}

}  // namespace
