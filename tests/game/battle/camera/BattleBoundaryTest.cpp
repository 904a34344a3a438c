/*
 * Loads small scenes with a battle boundary and checks the two lines it draws: the closed ring and
 * the guide line from the player to the centre. The ring is built once in the first frame from the
 * radius in the game settings, so a radius must be set before loading and a Tick must follow
 * before the points are read. The guide line follows each ShowLegend call. The last tests hide the
 * boundary early, first by a small helper behaviour and then in the game's main scene.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "tests/game/battle/camera/CameraTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class BattleBoundaryTest : public OrvikTest::CameraTestScene {};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The count is three times the radius, rounded and then held between 60 and 180. Halves go to the
// even number: 20.5 gives 61.5 and so 62, while 21.5 gives 64.5 and so 64.
TEST_F(BattleBoundaryTest, TheRingHasThreePointsPerUnitWithinSixtyToOneHundredEightyAndCloses) {
  struct Case {
    float radius;
    int count;
  };
  for (const Case c : {Case{10.0f, 60}, Case{30.0f, 90}, Case{70.0f, 180}, Case{2.0f, 60}, Case{20.5f, 62},
                       Case{21.5f, 64}, Case{59.5f, 178}}) {
    SCOPED_TRACE(c.radius);
    Load(c.radius);
    EXPECT_EQ(ring->positionCount(), 0) << "built before the first frame";
    Tick();
    // One extra point repeats the first, which closes the ring.
    ASSERT_EQ(ring->positionCount(), c.count + 1);
    // The line is drawn half a unit outside the radius.
    const float drawn = c.radius + 0.5f;
    ExpectNear(ring->GetPosition(0), Vector3(0.0f, 0.0f, drawn));
    ExpectNear(ring->GetPosition(c.count), ring->GetPosition(0));
    for (int i = 0; i < c.count; ++i) {
      // The angle starts at the positive z axis and grows towards positive x, hence sine for x and
      // cosine for z.
      const float angle = static_cast<float>(i) / static_cast<float>(c.count) * 2.0f * engine::Mathf::PI;
      ExpectNear(ring->GetPosition(i), Vector3(drawn * std::sin(angle), 0.0f, drawn * std::cos(angle)));
    }
  }
}

// The player's height is ignored and both ends lie at 0.25. For (-30, 0, 40) the distance is 50,
// so the start is 49/50 of the way out, at (-29.4, 39.2). At a distance of 1 or less the start is
// the centre itself, so the line has no length but stays enabled.
TEST_F(BattleBoundaryTest, TheGuideLineRunsFromOneUnitTowardsTheCentreToTheCentre) {
  Load(30.0f);
  Tick();
  struct Case {
    Vector3 player;
    Vector3 start;
  };
  for (const Case& c : {Case{{10.0f, 3.0f, 0.0f}, {9.0f, 0.25f, 0.0f}},
                        Case{{-30.0f, 0.0f, 40.0f}, {-29.4f, 0.25f, 39.2f}},
                        Case{{0.6f, 0.0f, 0.6f}, {0.0f, 0.25f, 0.0f}},
                        Case{{0.0f, 5.0f, -1.0f}, {0.0f, 0.25f, 0.0f}}}) {
    SCOPED_TRACE(c.player.x);
    boundary->ShowLegend(c.player);
    EXPECT_TRUE(legend->enabled());
    ASSERT_EQ(legend->positionCount(), 2);
    ExpectNear(legend->GetPosition(0), c.start);
    ExpectNear(legend->GetPosition(1), Vector3(0.0f, 0.25f, 0.0f));
    // The texture repeats by the line's length, 9 in the first case, so its pattern keeps its size
    // and does not stretch.
    EXPECT_NEAR(legend->textureScale.x, engine::Distance(c.start, Vector3(0.0f, 0.25f, 0.0f)), 1e-4f);
    EXPECT_EQ(legend->textureScale.y, 1.0f);
  }
}

TEST_F(BattleBoundaryTest, TheZeroVectorHidesTheGuideLineWhereverThePlayerStands) {
  Load(30.0f);
  Tick();
  // The zero vector is a signal to hide and not a position; the test for it has a tolerance, so
  // 1e-6 counts as zero as well.
  for (const Vector3& hidden : {Vector3(0.0f), Vector3(1e-6f, 0.0f, 0.0f)}) {
    boundary->ShowLegend(Vector3(12.0f, 0.0f, 5.0f));
    ASSERT_TRUE(legend->enabled());
    boundary->ShowLegend(hidden);
    EXPECT_FALSE(legend->enabled());
  }
}

// Hides an object in its first-frame hook, as the player's steering hides
// the boundary.
class HideInStart : public engine::Behaviour {
 public:
  // Must be set before the first frame, because Start uses it without a check.
  engine::GameObject* hidden = nullptr;

 protected:
  void Start() override { hidden->SetActive(false); }
};

TEST_F(BattleBoundaryTest, TheRingIsBuiltOnTheFirstFrameWhoeverHidesItFirst) {
  settings.battleBoundarySettings.radius = 30.0f;
  settings.OnEnable();
  // The hider is created before the boundary in one pass and after it in the other, so both orders
  // of the first-frame hooks are covered.
  for (const bool hiderFirst : {true, false}) {
    SCOPED_TRACE(hiderFirst);
    LoadScene([&](engine::Scene&) {
      engine::GameObject::Create("Gamification")->AddComponent<Orvik::Gamification>()->gameSettings = &settings;
      HideInStart* hider = hiderFirst ? engine::GameObject::Create("Player")->AddComponent<HideInStart>() : nullptr;
      engine::GameObject* boundaryObject = engine::GameObject::Create("BattleBoundary");
      ring = boundaryObject->AddComponent<engine::LineRenderer>();
      boundaryObject->AddComponent<Orvik::BattleBoundary>();
      if (hider == nullptr) hider = engine::GameObject::Create("Player")->AddComponent<HideInStart>();
      hider->hidden = boundaryObject;
    });
    Tick();
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    // A radius of 30 gives 90 points and the closing one, even though the object is inactive by
    // the end of the frame.
    EXPECT_EQ(ring->positionCount(), 91);
    ring->gameObject()->SetActive(true);
    Tick();
    EXPECT_EQ(ring->positionCount(), 91) << "built once";
  }
}

TEST_F(BattleBoundaryTest, TheGamesSceneHasItsRingAfterTheFirstFrame) {
  ASSERT_TRUE(LoadMainScene());
  Tick();
  ASSERT_NE(Orvik::CharacterManager::Instance, nullptr);
  Orvik::BattleBoundary* shown = Orvik::CharacterManager::Instance->player->battleBoundary;
  ASSERT_NE(shown, nullptr);
  engine::GameObject* boundaryObject = shown->gameObject();
  EXPECT_FALSE(boundaryObject->activeSelf()) << "hidden until the player nears the edge";
  // The expected count comes from the scene's own radius, so changing the arena's size does not
  // break the test.
  const float radius = Orvik::Gamification::Instance->gameSettings->battleBoundarySettings.radius;
  EXPECT_EQ(boundaryObject->GetComponent<engine::LineRenderer>()->positionCount(),
            Orvik::BattleBoundary::RingPointCount(radius) + 1);
}

}  // namespace
