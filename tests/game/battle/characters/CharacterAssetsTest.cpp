/*
 * Checks how character models are loaded and how battle effects are shown from their pools. The
 * loader tests use a loader of their own with a single registered model, so success and failure
 * can be told apart. The effect tests go through the character manager after the warm-up has
 * filled the pools, then advance frames to see when an instance moves or hides. Timing is counted
 * in frames of 1/60 second.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/battle/characters/CharacterLoader.h"
#include "game/battle/characters/FxManager.h"
#include "tests/game/battle/characters/CharacterTestScene.h"

namespace {

using engine::LogLevel;
using engine::Vector3;
using Orvik::BattleFX;

class CharacterAssetsTest : public OrvikTest::CharacterTestScene {
 protected:
  // The instance of a kind that is showing, or null.
  engine::GameObject* Showing(BattleFX type) const {
    for (const auto& instance : fx->fxPool[type]) {
      if (instance && instance->activeSelf()) return instance.get();
    }
    return nullptr;
  }
};

TEST_F(CharacterAssetsTest, TheLoaderLoadsEachLevelOnceAndRemembersItsScale) {
  // Only level 1 is registered after the clearing, so asking for level 2 must fail.
  engine::Resources::Clear();
  RegisterModel(1);
  LoadBattle();
  Orvik::CharacterLoader loader;
  // Created after the battle has loaded, so that the exact lists of messages below hold only what
  // this loader logs.
  engine::LogCapture log;

  engine::Prefab* first = loader.GetPrefab(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, engine::Resources::Load("Characters/001-Pup"));
  EXPECT_TRUE(loader.DidLoadCharacter(1));
  EXPECT_EQ(loader.GetPrefab(1), first);
  EXPECT_EQ(loader.GetPrefabScale(1), Vector3(ModelScale(1)));

  EXPECT_EQ(loader.GetPrefab(2), nullptr);
  EXPECT_FALSE(loader.DidLoadCharacter(2));
  // An unknown scale falls back to 1 with a warning. The single error below shows that asking for
  // the scale does not try the load again.
  EXPECT_EQ(loader.GetPrefabScale(2), Vector3(1.0f));
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Failed to load Prefab at path: Characters/002-BigDog"});
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Prefab scale not found for prefab: 2"});

  EXPECT_EQ(loader.Unload(5), nullptr) << "never loaded";
  // Unload hands the prefab back to the caller and forgets it, but its scale remains known for
  // models made earlier.
  EXPECT_EQ(loader.Unload(1), first);
  EXPECT_FALSE(loader.DidLoadCharacter(1));
  EXPECT_EQ(loader.GetPrefabScale(1), Vector3(ModelScale(1))) << "the scale stays";
  EXPECT_TRUE(loader.fxPrefabs.empty());
}

TEST_F(CharacterAssetsTest, QuickRequestsUseTheInstancesInTurn) {
  LoadBattle();
  Warm();
  // A copy of the list, so the indexes below keep meaning the same instances whatever happens to
  // the pool.
  const std::vector<engine::Ref<engine::GameObject>> instances = fx->fxPool[BattleFX::CollectPoint];
  ASSERT_EQ(instances.size(), 2u);
  manager->ShowFX(player, BattleFX::CollectPoint, Vector3(1.0f, 0.0f, 0.0f));
  manager->ShowFX(player, BattleFX::CollectPoint, Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_TRUE(instances[0]->activeSelf());
  EXPECT_TRUE(instances[1]->activeSelf());
  EXPECT_EQ(instances[0]->transform()->position(), Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(instances[1]->transform()->position(), Vector3(2.0f, 0.0f, 0.0f));
  // Both were requested in the same frame and end together, between 0.45 and 0.55 seconds later.
  TickSeconds(0.45);
  EXPECT_TRUE(instances[0]->activeSelf());
  TickSeconds(0.1);
  EXPECT_FALSE(instances[0]->activeSelf());
  EXPECT_FALSE(instances[1]->activeSelf());

  manager->ShowFX(player, BattleFX::CollectPoint, Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_TRUE(instances[0]->activeSelf()) << "the first again, in turn";
}

TEST_F(CharacterAssetsTest, ARequestForTheOnlyInstanceStillShowingWaitsAndEndsWithTheFirst) {
  // The pool size has to be set before loading, because the warm-up fills the pools from it.
  fxCount = 1;
  LoadBattle();
  Warm();
  const Vector3 first(1.0f, 0.0f, 0.0f);
  const Vector3 second(5.0f, 0.0f, 0.0f);
  manager->ShowFX(player, BattleFX::Elimination, first);
  engine::GameObject* instance = Showing(BattleFX::Elimination);
  ASSERT_NE(instance, nullptr);
  Tick(6);  // 0.1 s
  manager->ShowFX(player, BattleFX::Elimination, second);
  Tick();
  EXPECT_EQ(instance->transform()->position(), first) << "0.05 s before it moves";
  // Four frames after the second request, about 0.067 s, the delay has passed and the instance has
  // moved.
  Tick(3);
  EXPECT_EQ(instance->transform()->position(), second);
  EXPECT_TRUE(instance->activeSelf());
  Tick(16);  // 26 frames since the first request
  EXPECT_TRUE(instance->activeSelf());
  // The end is counted from the first request: at 26 frames, 0.43 s, the effect is still on, and
  // at 33 frames, 0.55 s, it is off. The second request does not get a full showing of its own.
  Tick(7);  // 33 frames: the first showing's end hides it
  EXPECT_FALSE(instance->activeSelf());
}

TEST_F(CharacterAssetsTest, AnEffectWithoutAPoolGivesAWarningAndNoEffect) {
  LoadBattle();
  Warm();
  // Removed after the warm-up, which would otherwise fill the pool again.
  fx->fxPool.erase(BattleFX::Elimination);
  engine::LogCapture log;
  manager->ShowFX(player, BattleFX::Elimination, Vector3(0.0f));
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"No FX of type Elimination found in pool."});
}

}  // namespace
