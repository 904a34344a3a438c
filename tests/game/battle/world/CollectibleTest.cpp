/*
 * Drives one goat through its life against a real world scene: idle, fleeing, stopped at the
 * shore, eaten, and spawned again. Each test calls the goat directly and then ticks the world,
 * because velocity and animation are worked out in the frame step and not in the calls themselves.
 * The manager's static and moving lists follow the goat's state, so tests read them to see whether
 * a change was reported. Fleeing also needs a started battle, and the living animation needs a
 * camera that sees the model.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/Island.h"
#include "tests/game/battle/world/WorldTestScene.h"

namespace {

using engine::RigidbodyConstraints;
using engine::Vector3;
using Orvik::Character;
using Orvik::Collectible;
using OrvikTest::Near;

// One goat (3 points, speed 3) on a disc island of radius 8 around (20, 0, 0).
class CollectibleTest : public OrvikTest::WorldTestScene {
 protected:
  // The order matters: the animal counts are set before the world loads, the first tick lets the
  // scene start, and the goat exists only once the manager has spawned it. The size is asserted
  // before front() is taken, since front() on an empty list is undefined.
  void SetUp() override {
    SetAnimals({{Type::Goat, 1}});
    LoadWorld([&] {
      island = AddIsland("Disc", Vector3(20.0f, 0.0f, 0.0f), 8.0f);
      chaser = engine::GameObject::Create("Chaser")->transform();
    });
    Tick();
    collectibles->Preheat();
    collectibles->SpawnCollectibles();
    ASSERT_EQ(collectibles->staticCollectibles.size(), 1u);
    goat = collectibles->staticCollectibles.front().get();
    Tick();  // the root's first frame: its body is looked up
  }

  // Lifts the goat clear of the ground at (x, 1, 0) and puts the chaser
  // `behind` units towards the island centre, so it flees along +x.
  void PlaceForFleeing(float x, float behind = 2.0f) {
    // Chaser and goat share height and z, so the escape direction has no sideways part: with x =
    // 20 and behind = 2 the chaser stands at 18 and the goat flees towards larger x.
    goat->transform()->position(Vector3(x, 1.0f, 0.0f));
    chaser->position(Vector3(x - behind, 1.0f, 0.0f));
  }

  // Any test that expects a flight velocity must call this first; without it a fleeing goat stands
  // still.
  void StartBattle() { gamification->battleStartTime = 0.5f; }

  Orvik::Island* island = nullptr;
  engine::Transform* chaser = nullptr;
  Collectible* goat = nullptr;
};

TEST_F(CollectibleTest, StateChangesAreFiledWithTheManagerAndTheSameStateIsNot) {
  EXPECT_EQ(goat->state(), Character::State::Idle);
  // Emptying the list by hand makes a repeated filing visible: had the Idle setter reported again,
  // the goat would be back in it.
  collectibles->staticCollectibles.clear();
  goat->state(Character::State::Idle);
  EXPECT_TRUE(collectibles->staticCollectibles.empty()) << "setting the same state tells nobody";

  goat->Escape(chaser);
  EXPECT_EQ(goat->state(), Character::State::Run);
  EXPECT_EQ(goat->chaser.get(), chaser);
  EXPECT_EQ(goat->rigidBody->constraints(), RigidbodyConstraints::FreezePositionY |
                                                RigidbodyConstraints::FreezeRotationX |
                                                RigidbodyConstraints::FreezeRotationZ);
  EXPECT_EQ(goat->asset->localRotation(), engine::Quaternions::identity()) << "the idle swing is undone";
  EXPECT_EQ(collectibles->movingCollectibles.size(), 1u);

  // Going back to Idle files the goat again, which refills the list cleared above.
  goat->StopEscaping();
  EXPECT_EQ(goat->state(), Character::State::Idle);
  EXPECT_FALSE(goat->chaser);
  EXPECT_EQ(goat->rigidBody->constraints(), RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(collectibles->movingCollectibles.empty());
  EXPECT_EQ(collectibles->staticCollectibles.size(), 1u);
}

TEST_F(CollectibleTest, AnEatenAnimalIsPooledWithItsBodyAndItsPointsBookedOnItsIsland) {
  // Kept as a raw pointer because the goat lets go of its body when collected; it is needed to
  // prove that this same body went to the pool.
  engine::GameObject* body = goat->body.get();
  ASSERT_EQ(goat->currentIsland(), island);
  ASSERT_EQ(island->totalPoints, 3);

  goat->WasCollected();
  // The second call must change nothing: the goat's 3 points are booked once and it enters the
  // pool once, as the counts below show.
  goat->WasCollected();

  EXPECT_EQ(goat->state(), Character::State::Die);
  EXPECT_FALSE(goat->gameObject()->activeSelf());
  EXPECT_EQ(collectibles->remainingCount(), 0);
  ASSERT_EQ(collectibles->collectiblePool.size(), 1u);
  EXPECT_EQ(collectibles->collectiblePool.front(), goat);
  EXPECT_FALSE(goat->body);
  ASSERT_EQ(collectibles->bodyPool[Type::Goat].size(), 1u);
  EXPECT_EQ(collectibles->bodyPool[Type::Goat].front(), body);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(island->collectedPoints, 3);
  EXPECT_EQ(goat->currentIsland(), nullptr);
  EXPECT_TRUE(island->isWasted());
}

TEST_F(CollectibleTest, AFleeingAnimalRunsAwayFromItsChaserAtSpeedTimesSixtyTimesTheStep) {
  PlaceForFleeing(20.0f);
  goat->Escape(chaser);
  Tick();
  EXPECT_EQ(goat->rigidBody->velocity(), Vector3(0.0f)) << "no battle running: no fleeing";

  // Velocity follows the battle state at the next tick, with no second Escape call needed.
  StartBattle();
  Tick();
  // Goat speed 3 x 60 x 1/60 s per step, along +x.
  EXPECT_TRUE(Near(goat->rigidBody->velocity(), Vector3(3.0f * 60.0f * (1.0f / 60.0f), 0.0f, 0.0f), 1e-3f));
  EXPECT_TRUE(Near(goat->body->transform()->forward(), Vector3(1.0f, 0.0f, 0.0f), 1e-4f)) << "it faces away";
  EXPECT_TRUE(goat->canRun);

  goat->StopEscaping();
  Tick();
  EXPECT_EQ(goat->rigidBody->velocity(), Vector3(0.0f));
}

TEST_F(CollectibleTest, AtTheShoreAnAnimalStopsForGoodButKeepsRunning) {
  StartBattle();
  // The disc's rim lies at 20 + 8 = 28, so the goat still stands on land at 27.7, while half a
  // unit ahead, at 28.2, there is no ground.
  PlaceForFleeing(27.7f);  // half a unit further out is over the sea
  goat->Escape(chaser);
  Tick();

  EXPECT_FALSE(goat->canRun);
  // The chaser is dropped but the state stays Run, so a test for Run alone does not tell whether
  // the animal is moving.
  EXPECT_FALSE(goat->chaser);
  EXPECT_EQ(goat->state(), Character::State::Run);
  EXPECT_EQ(goat->rigidBody->velocity(), Vector3(0.0f));
  EXPECT_NEAR(goat->transform()->position().x, 27.7f, 1e-4f);

  // A later battle: the same animal never flees again.
  collectibles->PostBattleCleanUp();
  // Clean-up and respawn hand back the same object, which the assertion below makes sure of. Its
  // cleared canRun therefore outlives the battle, and even in the middle of the island a new
  // Escape gives no velocity.
  collectibles->SpawnCollectibles();
  ASSERT_EQ(collectibles->staticCollectibles.front(), goat);
  Tick();
  PlaceForFleeing(20.0f);
  goat->Escape(chaser);
  Tick();
  EXPECT_FALSE(goat->canRun);
  EXPECT_EQ(goat->rigidBody->velocity(), Vector3(0.0f));
}

TEST_F(CollectibleTest, TheLivingAnimationRunsOnlyWhileTheModelIsOnScreen) {
  StartBattle();
  const engine::Quaternion initial = goat->asset->localRotation();
  Tick(10);
  EXPECT_EQ(goat->asset->localScale(), Vector3(1.0f)) << "no camera: not on screen";
  EXPECT_EQ(goat->asset->localRotation(), initial);

  PlaceForFleeing(20.0f);
  goat->Escape(chaser);
  Tick();
  EXPECT_GT(goat->rigidBody->velocity().x, 0.0f) << "off screen it still flees";
  EXPECT_EQ(goat->asset->localPosition(), Vector3(0.0f)) << "but does not hop";

  goat->StopEscaping();
  engine::Camera* camera = AddTopCamera();
  Tick();
  const Vector3 breathing = goat->asset->localScale();
  EXPECT_GT(breathing.y, 1.0f);
  EXPECT_LE(breathing.y, 1.11f);
  const Vector3 localForward = goat->asset->localRotation() * Vector3(0.0f, 0.0f, 1.0f);
  // Yaw is measured from +z, hence atan2(x, z), and turned from radians into degrees. A forward of
  // (0.5, 0, 0.866) gives 30, the widest swing allowed to either side.
  const float yaw = std::fabs(std::atan2(localForward.x, localForward.z)) * 57.29578f;
  EXPECT_LE(yaw, 30.0f) << "the swing is centred on a yaw of 0";

  goat->Escape(chaser);
  Tick();
  EXPECT_GT(goat->asset->localPosition().y, 0.0f) << "on screen a fleeing animal hops";
  EXPECT_LE(goat->asset->localPosition().y, 0.05f * 1.2f);

  // A camera that does not draw its layer, or looks elsewhere, does not see it.
  const auto heldStill = [&](const char* label) {
    // The goat is still fleeing here, so a running animation would change its hop height within
    // the five ticks.
    const Vector3 position = goat->asset->localPosition();
    const Vector3 scale = goat->asset->localScale();
    Tick(5);
    EXPECT_EQ(goat->asset->localPosition(), position) << label;
    EXPECT_EQ(goat->asset->localScale(), scale) << label;
  };
  const int mask = camera->cullingMask;
  // Clears just the bit of the model's layer; on layer 3, a mask of binary 1111 becomes 0111.
  camera->cullingMask = mask & ~(1 << goat->assetRenderer->gameObject()->layer());
  heldStill("its layer is not drawn");
  // The mask is restored first, so that in the second case only the camera's direction can hide
  // the goat.
  camera->cullingMask = mask;
  camera->transform()->position(Vector3(900.0f, 120.0f, 0.0f));
  // The camera looks straight down, so +z serves as its up vector; the usual +y would be parallel
  // to the view.
  camera->transform()->LookAt(Vector3(900.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  heldStill("the view is elsewhere");
}

TEST_F(CollectibleTest, AfterAClockResetTheAnimalsLookThroughThisFramesCamera) {
  engine::Camera* away = AddTopCamera();
  away->transform()->position(Vector3(900.0f, 120.0f, 0.0f));
  away->transform()->LookAt(Vector3(900.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  // Resetting the clock before both ticks gives them the same frame number. A visibility answer
  // remembered by that number alone would carry over from the first camera to the second, and the
  // scale would not change.
  engine::Time::ResetStatics();
  Tick();  // frame 1, through the camera that looks elsewhere
  const Vector3 scale = goat->asset->localScale();

  away->gameObject()->SetActive(false);  // still alive, no longer the main camera
  AddTopCamera();
  engine::Time::ResetStatics();
  Tick();  // frame 1 again, a later frame of the same World
  EXPECT_NE(goat->asset->localScale(), scale) << "the goat breathes: the top camera sees it";
}

}  // namespace
