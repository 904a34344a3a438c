/*
 * Checks the life of the animals on the islands: building the spawn points in rings, filling the
 * pools, spawning, filing by state, and cleaning up after a battle. The points are built in the
 * first step after loading, so settings such as the animal counts and the ring reach have to be in
 * place before that Tick. Preheat then creates the objects that SpawnCollectibles draws from, and
 * eaten or cleaned up animals go back to the pool for the next battle. Counts of scene objects
 * show whether anything new was created.
 */
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/Island.h"
#include "tests/game/battle/world/WorldTestScene.h"

namespace {

using engine::LogLevel;
using engine::Vector3;
using Orvik::Collectible;
using Orvik::CollectibleManager;
using Orvik::Island;

class CollectibleManagerTest : public OrvikTest::WorldTestScene {
 protected:
  // Eight islands of radius 8 on a ring of radius 20: the designed layout.
  std::vector<Island*> AddRingOfIslands(int count = 8) {
    std::vector<Island*> ring;
    for (int i = 0; i < count; ++i) {
      // Neighbouring centres are 2 * 20 * sin(22.5 degrees) = 15.3 apart with eight islands, less
      // than two radii of 8, so the discs overlap slightly and form a closed ring of land.
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      ring.push_back(AddIsland("Island" + std::to_string(i),
                               Vector3(20.0f * std::sin(angle), 0.0f, 20.0f * std::cos(angle)), 8.0f));
    }
    return ring;
  }

  static float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
  }

  // The kind of the animal standing on each spawn point, in point order.
  std::vector<Type> KindsOnPoints() const {
    std::vector<Type> kinds;
    for (const CollectibleManager::SpawnPoint& point : collectibles->spawnPoints) {
      for (const auto& animal : collectibles->staticCollectibles) {
        // A point without an animal adds nothing and a point with two adds two, so comparing the
        // size of the result with the number of points shows whether they match up.
        if (HorizontalDistance(animal->transform()->position(), point.pos) < 1e-3f) kinds.push_back(animal->type);
      }
    }
    return kinds;
  }
};

TEST_F(CollectibleManagerTest, SpawnPointsFillRingsOfRadiusThreeFourAndAHalfFromThreeSixtyDegreesDown) {
  // Forty animals ask for forty points. The island's radius of 60 keeps both rings on land, so no
  // position is turned down and the order of the points is predictable.
  SetAnimals({{Type::Duck, 30}, {Type::Goat, 10}});
  LoadWorld([&] { AddIsland("Big", Vector3(0.0f), 60.0f); });
  Tick();

  ASSERT_TRUE(collectibles->isReady());
  const std::vector<CollectibleManager::SpawnPoint>& points = collectibles->spawnPoints;
  ASSERT_EQ(points.size(), 40u);
  // The first ring: radius 3, 18 points, 20 degrees apart, the first at 360 degrees
  // (straight ahead), then downwards; each point jittered by at most 0.5 per axis.
  for (int i = 0; i < 40; ++i) {
    const bool firstRing = i < 18;
    const float radius = firstRing ? 3.0f : 4.5f;
    // The counts are the whole units in the circumferences: 2 * pi * 3 = 18.85 gives 18, and 2 *
    // pi * 4.5 = 28.27 gives 28. The second ring stops after 22 points, when all forty are placed.
    const int ringPoints = firstRing ? 18 : 28;
    // Counts down within a ring. Point 0 has 18 left, so 20 * 18 = 360 degrees, and point 17 has 1
    // left, so 20 degrees. Point 18 starts the second ring at 360 again, and point 39 has 7 left,
    // which is 90 degrees.
    const int left = firstRing ? 18 - i : 28 - (i - 18);
    const float angle = 360.0f / static_cast<float>(ringPoints) * static_cast<float>(left) * 3.14159265f / 180.0f;
    const Vector3 expected(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
    const Vector3& pos = points[static_cast<size_t>(i)].pos;
    EXPECT_LE(std::fabs(pos.x - expected.x), 0.5f + 1e-4f) << "point " << i;
    EXPECT_LE(std::fabs(pos.z - expected.z), 0.5f + 1e-4f) << "point " << i;
    EXPECT_EQ(pos.y, 0.0f);
    EXPECT_EQ(points[static_cast<size_t>(i)].island, environment->islands[0]);
  }
}

TEST_F(CollectibleManagerTest, APositionIsAvailableOnLandAndNotWhereTheMarginReachesTheSea) {
  Island* island = nullptr;
  LoadWorld([&] {
    island = AddIsland("Disc", Vector3(20.0f, 0.0f, 0.0f), 10.0f);
    // Something else on the island layer, not tagged "Island".
    engine::GameObject* rock = engine::GameObject::Create("Rock", island->transform());
    rock->layer(6);
    rock->tag = "Obstacle";
    rock->transform()->localPosition(Vector3(0.0f, 0.5f, -5.0f));
    rock->AddComponent<engine::BoxCollider>();
  });
  Tick();

  struct Case {
    const char* what;
    Vector3 point;
    float margin;
    bool available;
  };
  // The disc's centre is at x = 20 and its shore at x = 30. From 28.5 a margin of 1 ends at 29.5,
  // on land; from 29.5 it ends at 30.5, in the sea, while a margin of 0.25 ends at 29.75 and
  // passes.
  const Case cases[] = {
      {"inland", {28.5f, 0.0f, 0.0f}, 1.0f, true},
      {"margin from the shore reaches the sea", {29.5f, 0.0f, 0.0f}, 1.0f, false},
      {"a smaller margin stays on land", {29.5f, 0.0f, 0.0f}, 0.25f, true},
      {"over the sea", {30.5f, 0.0f, 0.0f}, 0.0f, false},
      {"the centre itself (no outward direction)", {20.0f, 0.0f, 0.0f}, 1.0f, true},
      {"on a rock", {20.0f, 0.0f, -5.0f}, 1.0f, false},
  };
  for (const Case& c : cases) {
    island->margin = c.margin;
    // The result is the island under the point, or null when the point can't be used. The rock
    // shares the island layer, so its tag is what rules it out.
    EXPECT_EQ(collectibles->CheckPositionAvailability(c.point), c.available ? island : nullptr) << c.what;
  }
}

TEST_F(CollectibleManagerTest, RingsBeyondRadiusFiftyEndTheBuildWithTheCountLeft) {
  SetAnimals({{Type::Duck, 5}});
  engine::LogCapture log;
  // With no island at all, no position is ever available, and the radius limit is what ends the
  // search. The manager still becomes ready, with no points and a warning that gives the 5 animals
  // left over.
  LoadWorld([] {});
  Tick();

  EXPECT_TRUE(collectibles->spawnPoints.empty());
  EXPECT_TRUE(collectibles->isReady());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "<color=red>count : 5</color>"));
}

// An island 60 units out is past the rings' default reach; a wider reach
// set by the designer finds room on it.
TEST_F(CollectibleManagerTest, TheRingsReachAsFarAsTheDesignerSets) {
  struct Case {
    float reach;
    size_t points;
    bool warned;
  };
  // The island covers x from 52 to 68. Rings up to 50 stop short of it, and rings up to 75 cross
  // it and find room for all five ducks.
  for (const Case c : {Case{50.0f, 0u, true}, Case{75.0f, 5u, false}}) {
    SetAnimals({{Type::Duck, 5}});
    engine::LogCapture log;
    Island* island = nullptr;
    LoadWorld([&] { island = AddIsland("Far", Vector3(60.0f, 0.0f, 0.0f), 8.0f); });
    // Set after loading but before the first Tick, because that step builds the points with the
    // reach it finds.
    collectibles->maxSpawnRingRadius = c.reach;
    Tick();

    EXPECT_EQ(collectibles->spawnPoints.size(), c.points) << "reach " << c.reach;
    for (const CollectibleManager::SpawnPoint& point : collectibles->spawnPoints) EXPECT_EQ(point.island, island);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "<color=red>count : 5</color>"), c.warned) << "reach " << c.reach;
  }
}

TEST_F(CollectibleManagerTest, AnimalsSpreadOverTheRingOfIslands) {
  SetAnimals({{Type::Duck, 24}, {Type::Goat, 12}, {Type::Cow, 8}});
  std::vector<Island*> ring;
  LoadWorld([&] { ring = AddRingOfIslands(); });
  Tick();
  collectibles->Preheat();
  collectibles->SpawnCollectibles();

  ASSERT_EQ(collectibles->spawnPoints.size(), 44u);
  std::map<const Island*, int> perIsland;
  for (const CollectibleManager::SpawnPoint& point : collectibles->spawnPoints) {
    ++perIsland[point.island];
    // On land, margin inside the rim (radius 8, margin 1).
    EXPECT_LE(HorizontalDistance(point.pos, point.island->transform()->position()), 7.0f + 0.2f);
  }
  for (Island* island : ring) {
    // There are 44 points on 8 islands, 5.5 on average. Looking up an island without points yields
    // 0, so it fails here with its name.
    EXPECT_GE(perIsland[island], 3) << island->name();
    // The animals must be registered on the island their spawn point belongs to, since an island's
    // own list tells what food it has.
    EXPECT_EQ(static_cast<int>(island->collectibles.size()), perIsland[island]) << island->name();
  }
  // The kinds are worth 1, 3 and 5 points, so the total is 24 + 36 + 40 = 100.
  EXPECT_EQ(collectibles->totalCollectiblePoints(), 24 * 1 + 12 * 3 + 8 * 5);
}

TEST_F(CollectibleManagerTest, WithoutAnimalsNothingIsBuiltOrSpawned) {
  SetAnimals({});
  LoadWorld([&] { AddRingOfIslands(); });
  Tick();
  collectibles->Preheat();
  collectibles->SpawnCollectibles();

  // Having nothing to do still has to count as done: both flags turn true, so code that waits for
  // them can go on.
  EXPECT_TRUE(collectibles->isReady());
  EXPECT_TRUE(collectibles->didPreheat());
  EXPECT_TRUE(collectibles->spawnPoints.empty());
  EXPECT_EQ(collectibles->remainingCount(), 0);
  EXPECT_EQ(collectibles->totalCollectiblePoints(), 0);
}

TEST_F(CollectibleManagerTest, AfterTheWarmUpBattlesSpawnAndCleanUpWithoutCreatingObjects) {
  SetAnimals({{Type::Duck, 10}, {Type::Goat, 6}, {Type::Cow, 4}});
  LoadWorld([&] { AddRingOfIslands(); });
  Tick();
  collectibles->Preheat();
  ASSERT_TRUE(collectibles->didPreheat());
  EXPECT_EQ(collectibles->collectiblePool.size(), 20u);
  EXPECT_EQ(collectibles->bodyPool[Type::Duck].size(), 10u);
  EXPECT_EQ(collectibles->bodyPool[Type::Cow].size(), 4u);
  // Counted after the warm-up and with inactive objects included, so moving an animal between pool
  // and play leaves the number as it is, and a newly created object raises it.
  const int warm = SceneObjectCount();
  const std::vector<CollectibleManager::SpawnPoint> points = collectibles->spawnPoints;

  std::vector<std::vector<Type>> kinds;
  for (int battle = 0; battle < 3; ++battle) {
    collectibles->SpawnCollectibles();
    EXPECT_EQ(SceneObjectCount(), warm) << "battle " << battle;
    EXPECT_EQ(collectibles->remainingCount(), 20);
    // Ten ducks, six goats and four cows use up the 20 pooled animals and their bodies exactly, so
    // the pools must be empty while the battle runs.
    EXPECT_TRUE(collectibles->collectiblePool.empty());
    EXPECT_TRUE(collectibles->bodyPool[Type::Goat].empty());
    EXPECT_EQ(collectibles->totalCollectiblePoints(), 10 + 18 + 20);
    kinds.push_back(KindsOnPoints());
    ASSERT_EQ(kinds.back().size(), 20u) << "one animal on every spawn point";

    // One animal eaten during the battle.
    Collectible* eaten = collectibles->staticCollectibles.front().get();
    // One animal returns to the pool during the battle and the others at the clean-up. The pool
    // must still end at 20, with none lost or put back twice.
    eaten->WasCollected();

    collectibles->PostBattleCleanUp();
    environment->PostBattleCleanUp();
    EXPECT_EQ(collectibles->remainingCount(), 0);
    EXPECT_EQ(collectibles->collectiblePool.size(), 20u);
    EXPECT_EQ(collectibles->bodyPool[Type::Duck].size(), 10u);
    EXPECT_EQ(SceneObjectCount(), warm);
    ASSERT_EQ(collectibles->spawnPoints.size(), points.size());
    // The points are built once and reused. Battles differ in which kind stands on which point.
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(collectibles->spawnPoints[i].pos, points[i].pos);
  }
  // Ten, six and four animals can be arranged in about 38.8 million ways, so two equal battles in
  // a row by chance are very unlikely.
  EXPECT_NE(kinds[0], kinds[1]) << "the kinds are shuffled anew each battle";
}

TEST_F(CollectibleManagerTest, AnAnimalEatenAndRespawnedIsListedOnce) {
  SetAnimals({{Type::Duck, 3}});
  LoadWorld([&] { AddRingOfIslands(); });
  Tick();
  collectibles->Preheat();
  collectibles->SpawnCollectibles();
  Collectible* eaten = collectibles->staticCollectibles.front().get();
  eaten->WasCollected();
  EXPECT_EQ(collectibles->remainingCount(), 2);
  EXPECT_EQ(collectibles->collectiblePool.size(), 1u);

  collectibles->PostBattleCleanUp();
  collectibles->SpawnCollectibles();
  int listed = 0;
  // Counts the same object in the list, as an entry left over from before the meal would make it
  // appear twice after the second spawn.
  for (const auto& ref : collectibles->staticCollectibles) listed += ref == eaten ? 1 : 0;
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(collectibles->remainingCount(), 3);
  EXPECT_TRUE(eaten->gameObject()->activeSelf());
  EXPECT_EQ(eaten->state(), Orvik::Character::State::Idle);
}

// Filing keeps both lists in the order the animals changed state, and
// follows lists that were changed from outside since the last filing.
TEST_F(CollectibleManagerTest, FilingKeepsTheListOrderAndFollowsListsChangedFromOutside) {
  using State = Orvik::Character::State;
  SetAnimals({{Type::Duck, 5}});
  LoadWorld([&] { AddRingOfIslands(); });
  Tick();
  collectibles->Preheat();
  collectibles->SpawnCollectibles();
  // Turns the references into plain pointers, so that whole lists can be compared in one
  // expectation.
  const auto listed = [](const std::vector<engine::Ref<Collectible>>& list) {
    std::vector<const Collectible*> items;
    for (const auto& ref : list) items.push_back(ref.get());
    return items;
  };
  ASSERT_EQ(collectibles->staticCollectibles.size(), 5u);
  const std::vector<const Collectible*> spawned = listed(collectibles->staticCollectibles);
  const auto animal = [&](size_t i) { return const_cast<Collectible*>(spawned[i]); };
  using List = std::vector<const Collectible*>;

  animal(2)->state(State::Run);
  animal(0)->state(State::Run);
  animal(2)->state(State::Idle);
  // Animals 2 and 0 leave the still list, which becomes 1, 3, 4. Animal 2 then comes back at the
  // end and not at its old place, which gives 1, 3, 4, 2 and leaves 0 moving.
  EXPECT_EQ(listed(collectibles->staticCollectibles), (List{spawned[1], spawned[3], spawned[4], spawned[2]}));
  EXPECT_EQ(listed(collectibles->movingCollectibles), (List{spawned[0]}));

  // Animal 1 is taken out behind the manager's back, which shifts the others forward by one.
  // Filing animal 4 must still remove the right entry.
  collectibles->staticCollectibles.erase(collectibles->staticCollectibles.begin());
  animal(4)->state(State::Run);
  EXPECT_EQ(listed(collectibles->staticCollectibles), (List{spawned[3], spawned[2]}));
  EXPECT_EQ(listed(collectibles->movingCollectibles), (List{spawned[0], spawned[4]}));

  // Animal 0 is now missing from the moving list it should be leaving. It must still be added to
  // the still list, and animal 4 stays in neither list.
  collectibles->movingCollectibles.clear();
  animal(0)->state(State::Idle);
  animal(3)->state(State::Run);
  animal(3)->state(State::Idle);
  EXPECT_EQ(listed(collectibles->staticCollectibles), (List{spawned[2], spawned[0], spawned[3]}));
  EXPECT_TRUE(collectibles->movingCollectibles.empty());

  // A collected animal leaves the still list and goes to the pool, which was empty because all
  // five had been spawned.
  animal(2)->WasCollected();
  EXPECT_EQ(listed(collectibles->staticCollectibles), (List{spawned[0], spawned[3]}));
  EXPECT_EQ(listed(collectibles->collectiblePool), (List{spawned[2]}));
}

TEST_F(CollectibleManagerTest, WithoutTheWarmUpAnimalsAreCreatedNamedAndTagged) {
  SetAnimals({{Type::Goat, 2}});
  LoadWorld([&] { AddRingOfIslands(); });
  Tick();
  // Preheat was skipped, so the pools are empty and spawning has to create the animals itself,
  // with the same name, layer, tag and parent they need in play.
  collectibles->SpawnCollectibles();

  ASSERT_EQ(collectibles->staticCollectibles.size(), 2u);
  const Collectible* first = collectibles->staticCollectibles[0].get();
  const Collectible* second = collectibles->staticCollectibles[1].get();
  EXPECT_EQ(first->name(), "Collectible-000");
  EXPECT_EQ(second->name(), "Collectible-001");
  EXPECT_EQ(second->gameObject()->layer(), 7);
  EXPECT_EQ(second->tag(), "Collectible");
  EXPECT_EQ(second->transform()->parent(), collectibles->collectibleContainer);
  EXPECT_TRUE(second->body);
  EXPECT_EQ(second->body->transform()->parent(), second->transform());
}

TEST_F(CollectibleManagerTest, MoreAnimalsThanSpawnPointsSpawnOnlyWhereThereArePoints) {
  // One small island near the origin: room for a handful of animals only.
  SetAnimals({{Type::Duck, 60}});
  engine::LogCapture log;
  LoadWorld([&] { AddIsland("Small", Vector3(0.0f, 0.0f, 12.0f), 3.0f); });
  Tick();
  // The random jitter decides which positions near the small island's shore fit, so the number of
  // points is read here and the later expectations are worked out from it.
  const size_t room = collectibles->spawnPoints.size();
  ASSERT_GT(room, 0u);
  ASSERT_LT(room, 60u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "<color=red>count : " + std::to_string(60 - room) + "</color>"));
  collectibles->Preheat();
  // Drops the messages of the build, so that the error list below holds what the warm-up's end and
  // the spawn wrote.
  log.Clear();

  collectibles->SpawnCollectibles();

  EXPECT_EQ(static_cast<size_t>(collectibles->remainingCount()), room);
  // A duck is worth 1 point, so the total equals the number spawned. The ducks without a point
  // stay in the pool and add nothing.
  EXPECT_EQ(collectibles->totalCollectiblePoints(), static_cast<int>(room)) << "only animals in play count";
  EXPECT_EQ(collectibles->collectiblePool.size(), 60u - room);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{"CollectibleManager: " + std::to_string(60 - room) +
                                     " of 60 animals have no spawn point; " + std::to_string(room) + " are spawned"});
}

TEST_F(CollectibleManagerTest, TheEliminationEffectShowsForTwoSecondsAndIsPooled) {
  LoadWorld([] {});
  Tick();
  // The routine runs up to its first wait at once, so the effect is there before any Tick, as the
  // newest child of the manager.
  collectibles->StartRoutine(collectibles->ShowEliminateFx(Vector3(3.0f, 0.0f, 4.0f)));
  engine::GameObject* effect = collectibles->transform()->children().back()->gameObject();
  EXPECT_EQ(effect->name(), "EliminateFx");
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->transform()->position(), Vector3(3.0f, 0.0f, 4.0f));

  // The two waits bracket the two seconds: still shown at 1.9, hidden and pooled at 2.1.
  TickSeconds(1.9);
  EXPECT_TRUE(effect->activeSelf());
  TickSeconds(0.2);
  EXPECT_FALSE(effect->activeSelf());
  ASSERT_EQ(collectibles->eliminateFxPool.size(), 1u);

  // Counted while the effect lies in the pool, so an equal count after the second call means that
  // it was reused and no new one was made.
  const int before = SceneObjectCount();
  collectibles->StartRoutine(collectibles->ShowEliminateFx(Vector3(0.0f)));
  EXPECT_TRUE(collectibles->eliminateFxPool.empty());
  EXPECT_TRUE(effect->activeSelf()) << "the pooled effect is shown again";
  EXPECT_EQ(SceneObjectCount(), before);
}

}  // namespace
