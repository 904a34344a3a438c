/*
 * Checks how the environment manager collects its islands and chooses among them for starts,
 * roaming, random draws and nearest-point queries. A world is loaded with islands in a known order
 * and ticked once, after which the manager's list can be compared with it by index. Choices that
 * vary from call to call are repeated and gathered in sets or counts, so the tests pin down which
 * islands may come up and not which one comes next.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "tests/game/battle/world/WorldTestScene.h"

namespace {

using engine::Vector3;
using Orvik::EnvironmentManager;
using Orvik::Island;

class EnvironmentManagerTest : public OrvikTest::WorldTestScene {
 protected:
  // `count` islands of radius 8 on a ring of radius 20 around the origin.
  std::vector<Island*> LoadRing(int count) {
    // The islands are returned in creation order, which is also the manager's list order, so
    // ring[0] is the island barred as a start.
    std::vector<Island*> ring;
    LoadWorld([&] {
      for (int i = 0; i < count; ++i) {
        // Angles begin at +z and turn towards +x: with four islands, number 0 is at (0, 0, 20) and
        // number 1 at about (20, 0, 0).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        ring.push_back(AddIsland("Island" + std::to_string(i), Vector3(20.0f * std::sin(angle), 0.0f,
                                                                         20.0f * std::cos(angle)),
                                 8.0f, 16));
      }
    });
    Tick();
    return ring;
  }

  // Makes an island wasted (no animal, no piece) or not, and sets its rate.
  static void Populate(Island* island, int animals, int eaten) {
    // Clearing first lets a test populate the same island again with new numbers. All animals are
    // ducks of equal worth, so the rate is eaten / animals: Populate(island, 10, 9) gives 0.9 and
    // leaves one duck.
    island->PostBattleCleanUp();
    for (int i = 0; i < animals; ++i) {
      Orvik::Collectible* animal = engine::GameObject::Create("Animal")->AddComponent<Orvik::Collectible>();
      animal->type = Type::Duck;
      island->RegisterCollectible(animal);
    }
    // An eaten animal leaves the list, so front() is a new one each round; eaten must not exceed
    // animals, or front() would be called on an empty list.
    for (int i = 0; i < eaten; ++i) island->UnregisterCollectible(island->collectibles.front().get());
  }
};

TEST_F(EnvironmentManagerTest, GathersTheIslandChildrenInOrderAndLowersTheirArrivalPoints) {
  Island* first = nullptr;
  Island* second = nullptr;
  LoadWorld([&] {
    first = AddIsland("First", Vector3(0.0f, 0.0f, 20.0f), 8.0f, 16);
    // Having the Island component is not enough to be listed, so this child stands between the two
    // real ones to show that it is skipped without disturbing their order.
    engine::GameObject::Create("Rock", environment->transform())->AddComponent<Island>();  // not tagged "Island"
    second = AddIsland("Second", Vector3(0.0f, 0.0f, -20.0f), 8.0f, 16);
  });
  Tick();

  EXPECT_EQ(environment->islands, (std::vector<Island*>{first, second}));
  EXPECT_EQ(EnvironmentManager::Instance, environment);
  EXPECT_EQ(second->spawnPoint->position(), Vector3(1.0f, 0.0f, -20.0f));
}

TEST_F(EnvironmentManagerTest, WithTwoIslandsThePlayerAlwaysStartsOnTheSecond) {
  const std::vector<Island*> islands = LoadRing(2);
  // No clean-up runs between the calls, so each request has to release the start given by the one
  // before; otherwise the second would find the only permitted island taken.
  for (int battle = 0; battle < 30; ++battle) {
    EXPECT_EQ(environment->GetPlayerStartIsland(), islands[1]);
  }
  EXPECT_TRUE(islands[0]->disabledForStart());
  EXPECT_FALSE(islands[0]->availableForStart());
}

TEST_F(EnvironmentManagerTest, OpponentsStartOnTheirOwnIslandsAndTheNextBattleReleasesThem) {
  const std::vector<Island*> islands = LoadRing(6);
  // Six islands less the barred first leave five, exactly enough for the player and four
  // opponents. Any allocation left over from an earlier battle would force a repeat.
  for (int battle = 0; battle < 20; ++battle) {
    std::set<Island*> taken{environment->GetPlayerStartIsland()};
    ASSERT_NE(*taken.begin(), islands[0]);
    for (int opponent = 0; opponent < 4; ++opponent) {
      Island* start = environment->GetOpponentStartIsland();
      ASSERT_NE(start, islands[0]);
      EXPECT_TRUE(taken.insert(start).second) << "battle " << battle << ": an island was given twice";
      EXPECT_TRUE(start->allocatedForStart());
    }
  }
}

TEST_F(EnvironmentManagerTest, WithNoStartIslandLeftAnOpponentSharesOneAndAnErrorIsLogged) {
  // Of three islands the first is barred, and the player and one opponent take the other two, so
  // the next request finds none free.
  LoadRing(3);
  environment->GetPlayerStartIsland();
  environment->GetOpponentStartIsland();
  // Capturing starts after the two regular requests, so the one expected error belongs to the
  // request that has to share.
  engine::LogCapture log;
  EXPECT_NE(environment->GetOpponentStartIsland(), nullptr);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"EnvironmentManager: no start island left for an opponent"});
}

TEST_F(EnvironmentManagerTest, ARandomIslandIsNeverTheExcludedOneAndEveryOtherIsDrawnAlike) {
  const std::vector<Island*> islands = LoadRing(4);
  // The fixed seed makes the counts repeatable. With one of four excluded, 3000 draws should give
  // each other island about 1000, and the margin of 100 is nearly four standard deviations.
  engine::Random::InitState(11);
  std::map<Island*, int> draws;
  for (int i = 0; i < 3000; ++i) ++draws[environment->GetRandomIsland(islands[2])];
  EXPECT_EQ(draws.count(islands[2]), 0u);
  ASSERT_EQ(draws.size(), 3u);
  for (const auto& [island, count] : draws) EXPECT_NEAR(count, 1000, 100) << island->name();

  std::set<Island*> any;
  // A null exclusion bars nobody, so all four islands must turn up.
  for (int i = 0; i < 200; ++i) any.insert(environment->GetRandomIsland(nullptr));
  EXPECT_EQ(any.size(), 4u);
}

TEST_F(EnvironmentManagerTest, RoamingGoesToIslandsWithFoodLeftElseToAnyNotWastedElseNowhere) {
  SetAnimals({{Type::Duck, 1}});
  const std::vector<Island*> islands = LoadRing(3);
  Populate(islands[0], 10, 9);  // 90 % eaten: low population
  Populate(islands[1], 10, 2);
  Populate(islands[2], 0, 0);   // wasted, but never eaten from: rate 0
  std::set<Island*> chosen;
  for (int i = 0; i < 100; ++i) chosen.insert(environment->GetOpponentIsland());
  EXPECT_EQ(chosen, (std::set<Island*>{islands[1], islands[2]}));

  // The rates are now 0.9, 0.9 and 1.0, so no island counts as well filled and the choice falls
  // back to those that still hold an animal.
  Populate(islands[1], 10, 9);
  Populate(islands[2], 4, 4);  // eaten clean: wasted
  chosen.clear();
  for (int i = 0; i < 100; ++i) chosen.insert(environment->GetOpponentIsland());
  EXPECT_EQ(chosen, (std::set<Island*>{islands[0], islands[1]})) << "all low: the ones not wasted";

  Populate(islands[0], 2, 2);
  Populate(islands[1], 2, 2);
  // With every island eaten clean the answer is null, which callers have to expect.
  EXPECT_EQ(environment->GetOpponentIsland(), nullptr);
}

TEST_F(EnvironmentManagerTest, TheClosestIslandWinsTiesByListOrder) {
  LoadWorld([&] {
    AddIsland("West", Vector3(-10.0f, 0.0f, 0.0f), 8.0f, 16);
    AddIsland("East", Vector3(10.0f, 0.0f, 0.0f), 8.0f, 16);
  });
  Tick();
  // From (0, 0, 5) both centres are about 11.2 away, so the first in the list wins. From (1, 0, 5)
  // it is about 12.1 to West and 10.3 to East.
  EXPECT_EQ(environment->GetClosestIsland(Vector3(0.0f, 0.0f, 5.0f)), environment->islands[0]);
  EXPECT_EQ(environment->GetClosestIsland(Vector3(1.0f, 0.0f, 5.0f)), environment->islands[1]);
  environment->islands.clear();
  EXPECT_EQ(environment->GetClosestIsland(Vector3(0.0f)), nullptr);
}

TEST_F(EnvironmentManagerTest, CleanUpResetsEveryIslandAndHidingTakesTheArrivalMarkersAway) {
  SetAnimals({{Type::Duck, 1}});
  const std::vector<Island*> islands = LoadRing(3);
  // Each island starts with two ducks left and a rate of 1/3, so the zeros below can come only
  // from the clean-up.
  for (Island* island : islands) Populate(island, 3, 1);
  environment->PostBattleCleanUp();
  for (Island* island : islands) {
    EXPECT_TRUE(island->collectibles.empty());
    EXPECT_EQ(island->totalPoints, 0);
    EXPECT_EQ(island->collectionRate(), 0.0f);
  }

  // The collectible manager's build already hid them at start-up.
  for (Island* island : islands) EXPECT_FALSE(island->spawnPoint->gameObject()->activeSelf());
}

}  // namespace
