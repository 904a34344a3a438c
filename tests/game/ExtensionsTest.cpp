/*
 * Tests the small helpers in Extensions, which work on lists, text, vectors, colours,
 * enumerations, numbers and RectTransforms. The random ones draw from the engine's shared random
 * state, which the first fixture seeds before each test so that results repeat. The RectTransform
 * helpers need an object in a loaded scene, which the second fixture builds. Where input is
 * unusable, the tests expect a fallback value, in some cases with a logged error that a LogCapture
 * counts.
 */
#include "game/services/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Orvik {
namespace {

// Seeds the shared random state anew for each test, so that no test depends on how many draws ran
// before it.
class ExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(11); }
};

TEST_F(ExtensionsTest, ShuffleKeepsTheElements) {
  std::vector<int> single = {42};
  Extensions::Shuffle(single);
  EXPECT_EQ(single, std::vector<int>{42});

  std::vector<int> empty;
  Extensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());

  // The doubled 2 shows that equal elements are neither merged nor lost. Sorting removes the
  // order, so this check holds for any seed.
  std::vector<int> list = {1, 2, 2, 3, 4, 5, 6, 7};
  Extensions::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ExtensionsTest, ShuffleSwapsEachPositionWithOneDrawnOverTheWholeList) {
  // Replays the draws: one per position, from the first, each over the whole
  // list. Spawn orders depend on this sequence, so a seed must keep giving it.
  std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Random::InitState(5);
  for (size_t i = 0; i < expected.size(); ++i) {
    // The upper end of Range is left out, so the draw gives an index from 0 to 9. It may equal i,
    // which swaps an element with itself. Drawing only from the positions still left would give
    // other orders for the same seed.
    std::swap(expected[i], expected[static_cast<size_t>(engine::Random::Range(0, 10))]);
  }
  // The draw that follows the shuffle shows how far the random state has moved: one draw more or
  // less in Shuffle would take it from another place in the sequence.
  const int next = engine::Random::Range(0, 1000);

  std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Random::InitState(5);
  Extensions::Shuffle(list);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(engine::Random::Range(0, 1000), next) << "one draw per element";
}

TEST_F(ExtensionsTest, PickRandomOfAnEmptyListIsTheEmptyValue) {
  // An empty list gives a value-initialized element, 0 for int and null for a pointer, so a caller
  // cannot tell it from a list that holds that value.
  EXPECT_EQ(Extensions::PickRandom(std::vector<int>{}), 0);
  EXPECT_EQ(Extensions::PickRandom(std::vector<const char*>{}), nullptr);
  EXPECT_EQ(Extensions::PickRandom(std::vector<int>{9}), 9);
}

TEST_F(ExtensionsTest, RemoveTakesAnEndButDropsTheFirstEqualElement) {
  std::vector<int> list = {3, 1, 3};
  // The returned value is the last element, but the one erased is the first equal to it: {3, 1, 3}
  // becomes {1, 3} and not {3, 1}. This matters only for lists with duplicates.
  EXPECT_EQ(Extensions::RemoveLast(list), 3);
  EXPECT_EQ(list, (std::vector<int>{1, 3}));
  EXPECT_EQ(Extensions::RemoveFirst(list), 1);
  EXPECT_EQ(list, (std::vector<int>{3}));

  // Opened after the successful removals, so the two errors counted are one from each call on the
  // empty list.
  engine::LogCapture log;
  std::vector<int> empty;
  EXPECT_EQ(Extensions::RemoveFirst(empty), 0);
  EXPECT_EQ(Extensions::RemoveLast(empty), 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(ExtensionsTest, PrintJoinsWithDashes) {
  EXPECT_EQ(Extensions::Print(std::vector<int>{1, 20, 3}), "1-20-3");
  EXPECT_EQ(Extensions::Print(std::vector<std::string>{"a", "b"}), "a-b");
  EXPECT_EQ(Extensions::Print(std::vector<float>{1.5f}), "1.5");
  EXPECT_EQ(Extensions::Print(std::vector<int>{}), "");
}

TEST_F(ExtensionsTest, RandGivesEachOfTheFourHorizontalAxes) {
  std::map<std::tuple<float, float, float>, int> seen;
  // 400 draws over four axes average 100 each, so the bound of 60 leaves room for chance, and the
  // fixed seed gives the same counts on every run.
  for (int i = 0; i < 400; ++i) {
    const engine::Vector3 v = Extensions::Rand({5.0f, 5.0f, 5.0f});
    ++seen[{v.x, v.y, v.z}];
  }
  // Checked before the loop, because seen[axis] inserts an entry for an axis that is not there.
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& axis : {std::tuple{0.0f, 0.0f, 1.0f}, std::tuple{1.0f, 0.0f, 0.0f}, std::tuple{0.0f, 0.0f, -1.0f},
                           std::tuple{-1.0f, 0.0f, 0.0f}}) {
    EXPECT_GT(seen[axis], 60);
  }
}

TEST_F(ExtensionsTest, VectorAndColourHelpers) {
  EXPECT_EQ(Extensions::Horizontal({1.0f, 7.0f, -2.0f}), engine::Vector3(1.0f, 0.0f, -2.0f));
  EXPECT_EQ(Extensions::Alpha(engine::Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
  // 0.2 * 255 is 51, which is 33 in hexadecimal; the alpha of 0.5 does not appear.
  EXPECT_EQ(Extensions::Hex(engine::Color(1.0f, 0.2f, 0.0f, 0.5f)), "FF3300");
  // 1.5 is limited to FF instead of running into a third digit, and 0.0627451 * 255 is 16, written
  // as 10. Zero keeps both its digits.
  EXPECT_EQ(Extensions::Hex(engine::Color(0.0f, 1.5f, 0.0627451f)), "00FF10");
}

TEST_F(ExtensionsTest, Suffix) {
  for (const auto& [place, suffix] : {std::pair{1, "st"}, std::pair{2, "nd"}, std::pair{3, "rd"}, std::pair{4, "th"},
                                      std::pair{5, "th"}, std::pair{6, "th"}, std::pair{11, "th"},
                                      std::pair{21, "th"}}) {
    EXPECT_EQ(Extensions::Suffix(place), suffix) << place;
  }
  engine::LogCapture log;
  // 0 is no place: it still gets a suffix, but logs an error.
  EXPECT_EQ(Extensions::Suffix(0), "th");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(ExtensionsTest, EnumerationMappings) {
  using State = Character::State;
  using Side = Character::Side;
  EXPECT_FALSE(Extensions::BattleComplete(State::Idle));
  EXPECT_FALSE(Extensions::BattleComplete(State::Run));
  EXPECT_TRUE(Extensions::BattleComplete(State::Die));
  EXPECT_TRUE(Extensions::BattleComplete(State::Survive));

  // Unlike BattleComplete, which is also true for Die, this asks for a good outcome: Fail counts
  // as little as None.
  EXPECT_FALSE(Extensions::Complete(BattleResult::None));
  EXPECT_TRUE(Extensions::Complete(BattleResult::Win));
  EXPECT_TRUE(Extensions::Complete(BattleResult::Survive));
  EXPECT_FALSE(Extensions::Complete(BattleResult::Fail));

  EXPECT_EQ(Extensions::Opposite(Side::Player), Side::Opponent);
  EXPECT_EQ(Extensions::Opposite(Side::Opponent), Side::Player);
  // None has no opposite and falls to Player, so applying Opposite twice to it gives Opponent and
  // not None.
  EXPECT_EQ(Extensions::Opposite(Side::None), Side::Player);

  // The numbers are written out so that an enumerator whose value shifts fails here.
  EXPECT_EQ(Extensions::Index(GameSfx::Type::SubLevelUp), 206);
  EXPECT_EQ(Extensions::Index(UISfx::Type::TimeStart), 108);
  EXPECT_EQ(Extensions::Index(Collectible::Type::Cow), 5);
  EXPECT_EQ(Extensions::Index(Side::Opponent), 2);
}

TEST_F(ExtensionsTest, NumberHelpers) {
  EXPECT_EQ(Extensions::ToCharacterLevel(307), 7);
  // The remainder in C++ keeps the sign of the number divided, so a negative input gives a
  // negative level.
  EXPECT_EQ(Extensions::ToCharacterLevel(-205), -5);
  EXPECT_TRUE(Extensions::IsEven(-4));
  // -3 % 2 is -1 in C++, so a check for odd numbers that compared with 1 would take -3 for even.
  EXPECT_FALSE(Extensions::IsEven(-3));
  // The second argument is the bound: MinLimit lifts 3 up to 5, and MaxLimit below brings 3.5 down
  // to 2.
  EXPECT_EQ(Extensions::MinLimit(3, 5), 5);
  EXPECT_EQ(Extensions::MaxLimit(3.5f, 2.0f), 2.0f);
}

// Keeps a loaded scene alive for the whole test, since rect is a plain pointer to a component in
// it. The callback sets rect, so it is used only after Load.
class ExtensionsRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineStatics();
    scene = std::make_unique<engine::Scene>("rects", [this](engine::Scene&) {
      rect = engine::GameObject::Create("Rect")->AddComponent<engine::RectTransform>();
    });
    scene->Load();
    rect->anchoredPosition({3.0f, 4.0f});
    rect->sizeDelta({30.0f, 40.0f});
  }

  std::unique_ptr<engine::Scene> scene;
  engine::RectTransform* rect = nullptr;
};

TEST_F(ExtensionsRectTest, ResetZeroesTheNamedCoordinates) {
  struct Case {
    const char* value;
    engine::Vector2 expected;
  };
  // A 2D position has no z, so that case leaves {3, 4} as it was.
  for (const Case& c : {Case{"", {0, 0}}, Case{"x", {0, 4}}, Case{"y", {3, 0}}, Case{"z", {3, 4}}}) {
    SCOPED_TRACE(c.value);
    // Set again for each case, as the one before has left zeros behind.
    rect->anchoredPosition({3.0f, 4.0f});
    Extensions::Reset(rect, c.value);
    EXPECT_EQ(rect->anchoredPosition(), c.expected);
  }
}

TEST_F(ExtensionsRectTest, SizeKeepsADimensionThatIsNotPositive) {
  // A width of 0 leaves the 30 in place; the call after it passes -1 and so keeps the height of 50
  // set here.
  Extensions::SetSize(rect, 0.0f, 50.0f);
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(30.0f, 50.0f));
  Extensions::SetSize(rect, 60.0f, -1.0f);
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(60.0f, 50.0f));
  Extensions::SetWidth(rect, 10.0f);
  Extensions::SetHeight(rect, 20.0f);
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(10.0f, 20.0f));
  // A null rect is ignored; the check is that the call returns.
  Extensions::SetSize(nullptr, 1.0f, 1.0f);
}

}  // namespace
}  // namespace Orvik
