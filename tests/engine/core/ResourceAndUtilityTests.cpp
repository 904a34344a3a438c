/*
 * Tests the parts around the scene: prefabs and their registry, Refs, random numbers, the
 * insertion-ordered map, layer names, colours and the screen size. Much of this is global state
 * that outlives a single test, so the tests that depend on it seed, register or reset it
 * themselves before checking. The prefab tests use Recorder components and the journal to see
 * which callbacks a template and its copy receive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "CoreTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

using namespace coretest;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// The builder assigns scale and designerValue after creating the parts, so the values can later be
// looked for both in the template and in a copy's Awake.
std::shared_ptr<engine::Prefab> TwoPartPrefab() {
  return std::make_shared<engine::Prefab>("Opponent", [](GameObject& root) {
    root.transform()->localScale(engine::Vector3(3, 3, 3));
    auto* r = AddRecorder(&root, "root");
    r->designerValue = 5;
    AddRecorder(GameObject::Create("body", root.transform()), "body");
  });
}

TEST_F(CoreTest, InstantiateGivesAnActiveCopyWhileTheTemplateStaysInactive) {
  engine::Resources::Register("Characters/001-Opponent", TwoPartPrefab());
  engine::Prefab* prefab = engine::Resources::Load("Characters/001-Opponent");
  ASSERT_NE(prefab, nullptr);

  // The template can be inspected like any object, but it is inactive, so its recorders have not
  // run Awake.
  GameObject* templ = prefab->templateObject();
  EXPECT_FALSE(templ->activeInHierarchy());
  EXPECT_EQ(templ->transform()->lossyScale().x, 3.0f);
  EXPECT_EQ(templ->GetComponent<Recorder>()->designerValue, 5);
  EXPECT_TRUE(Journal().empty()) << "a template gets no callbacks";

  GameObject* parent = GameObject::Create("pool");
  GameObject* copy = engine::Instantiate(*prefab, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_NE(copy, templ);
  // The copy already holds the designer value when its Awake runs; otherwise this would read 0.
  EXPECT_EQ(copy->GetComponent<Recorder>()->valueSeenInAwake, 5);
  EXPECT_THAT(Journal(), ElementsAre("root:Awake", "root:OnEnable", "body:Awake", "body:OnEnable"));
  EXPECT_FALSE(templ->activeInHierarchy());

  // The template outlives a scene reload.
  scene.Reload();
  // The same pointer comes back, so the reload neither destroyed nor rebuilt the template. The
  // copy and its parent belonged to the scene and are not touched again here.
  EXPECT_EQ(prefab->templateObject(), templ);
  EXPECT_EQ(templ->GetComponent<Recorder>()->designerValue, 5);
}

TEST_F(CoreTest, ResourcesReturnNullForAnUnknownPath) {
  EXPECT_EQ(engine::Resources::Load("Characters/404-Nobody"), nullptr);
  EXPECT_EQ(engine::Resources::Load(""), nullptr);
  engine::Resources::Register("x", TwoPartPrefab());
  engine::Resources::Clear();
  EXPECT_EQ(engine::Resources::Load("x"), nullptr);
}

TEST_F(CoreTest, RefsCompareByObjectAndSurviveTheirObject) {
  GameObject* a = GameObject::Create("a");
  engine::Ref<GameObject> first(a);
  engine::Ref<GameObject> second = first;
  // A Ref to a derived type converts to one of its base and follows the same object, so it also
  // reads null after the destroy.
  engine::Ref<engine::Object> base = first;
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first == a);
  engine::DestroyImmediate(a);
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_FALSE(base);
  // Equality goes by the object referred to, even a dead one, while comparing with nullptr asks
  // whether it is alive. Both are therefore true at once.
  EXPECT_TRUE(first == second) << "still the same (dead) object";
  EXPECT_TRUE(first == nullptr);
}

TEST(RandomSource, RangeRulesAndRepeatableSequences) {
  // A fixed seed makes the 4000 draws the same on every run, so the checks below that both ends
  // are reached cannot fail by chance.
  engine::Random::InitState(42);
  std::set<int> seen;
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 4000; ++i) {
    seen.insert(engine::Random::Range(0, 3));
    const float f = engine::Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    sawLow |= f < 1.01f;
    sawHigh |= f > 1.99f;
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));  // the upper bound is never drawn
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  EXPECT_EQ(engine::Random::Range(7, 3), 7);

  // Repeating a sequence needs the same seed and the same calls in the same order: here an integer
  // draw, then a float draw.
  engine::Random::InitState(9);
  const int a = engine::Random::Range(0, 1000000);
  const float b = engine::Random::value();
  engine::Random::InitState(9);
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);
  EXPECT_EQ(engine::Random::value(), b);
}

// A state whose next draw of value() is exactly 1: the generator's output
// depends on its second word only, rotl(s1 * 5, 7) * 9, so solve for 2^24.
engine::Random::State StateDrawingOne() {
  // Inverse modulo 2^32 by Newton's method, for odd numbers only. The start x = a is right in its
  // low 3 bits and each round doubles that: 3, 6, 12, 24, 48, so five rounds are more than enough.
  // Unsigned wraparound does the modulo.
  auto inverse = [](uint32_t a) {
    uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2u - a * x;
    return x;
  };
  // Undoes the output steps from last to first: the times 9, then the rotation, then the times 5.
  // The values are 0x39000000 for rotated, 0x00720000 for product and 0x334A0000 for the second
  // word. Forward again, 0x39 * 9 = 0x201, whose top bit falls off and leaves 2^24.
  const uint32_t rotated = (1u << 24) * inverse(9u);
  const uint32_t product = (rotated >> 7) | (rotated << 25);
  return engine::Random::State{{1u, product * inverse(5u), 3u, 4u}};
}

TEST(RandomSource, FloatRangeAtItsTopDrawStaysInsideTheBounds) {
  // A draw advances the state, so it is set again before each one that must hit 1.
  engine::Random::state(StateDrawingOne());
  ASSERT_EQ(engine::Random::value(), 1.0f);
  // -3 + (max + 3) * 1 rounds to one ulp above max without the clamp.
  const float max = -0.977004647f;
  engine::Random::state(StateDrawingOne());
  EXPECT_LE(engine::Random::Range(-3.0f, max), max);
  engine::Random::state(StateDrawingOne());
  EXPECT_GE(engine::Random::Range(max, -3.0f), -3.0f) << "reversed bounds draw from the same interval";
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughEraseAndReinsert) {
  engine::OrderedMap<std::string, int> map;
  map["cow"] = 5;
  map["duck"] = 1;
  map.insert({"goat", 3});
  map.insert({"cow", 99});  // present: unchanged
  // Erasing gives up the key's place: the new duck goes to the end, behind goat.
  map.erase("duck");
  map["duck"] = 2;
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key + "=" + std::to_string(value));
  EXPECT_THAT(keys, ElementsAre("cow=5", "goat=3", "duck=2"));
  EXPECT_TRUE(map.contains("goat"));
  EXPECT_EQ(map.find("sheep"), map.end());
  EXPECT_EQ(map.at("goat"), 3);
}

TEST(Layers, TheEnginesNamesAProgramsOwnAndMasks) {
  // Layer names are global, so the test resets them before it starts and again at the end.
  engine::LayerMask::ResetToDefaults();
  EXPECT_EQ(engine::LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Island"), -1) << "the engine names no layer of a game";
  engine::LayerMask::SetLayerName(6, "Island");
  engine::LayerMask::SetLayerName(8, "Sea");
  engine::LayerMask::SetLayerName(11, "Trigger");
  EXPECT_EQ(engine::LayerMask::NameToLayer("Island"), 6);
  EXPECT_EQ(engine::LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(engine::LayerMask::LayerToName(11), "Trigger");
  EXPECT_EQ(engine::LayerMask::LayerToName(40), "");
  // The unknown name adds no bit, so the mask is 64 + 256 = 320.
  EXPECT_EQ(engine::LayerMask::GetMask({"Island", "Sea", "Nope"}), (1 << 6) | (1 << 8));
  engine::LayerMask::ResetToDefaults();
  EXPECT_EQ(engine::LayerMask::NameToLayer("Island"), -1);
}

TEST(ColorTest, EightBitConversionAndLerp) {
  // 0.5 * 255 = 127.5 rounds up to 128, and an alpha of 2 is clamped to 255.
  EXPECT_EQ(engine::Color(1.0f, 0.5f, 0.0f, 2.0f).ToColor32(), engine::Color32(255, 128, 0, 255));
  EXPECT_EQ(engine::Color::Lerp(engine::Color::black, engine::Color::white, 0.5f),
            engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(engine::Color(engine::Color32(255, 0, 0, 255)), engine::Color::red);
}

}  // namespace

TEST(ScreenSize, PortraitUntilSetAndRefusesEmptySizes) {
  engine::ResetEngineStatics();
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 1920);

  // Differs from the default, so the checks after the refused call show that the previous size is
  // kept and not the default restored.
  engine::Screen::SetSize(540, 960);
  engine::LogCapture log;
  engine::Screen::SetSize(540, 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Screen: size 540 x 0 refused"});
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);

  // The size is global too: this checks that a reset restores the default and leaves it so for
  // later tests.
  engine::ResetEngineStatics();
  EXPECT_EQ(engine::Screen::height(), 1920);
}
