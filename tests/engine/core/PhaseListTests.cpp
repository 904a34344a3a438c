// The frame calls Start, FixedUpdate, Update and LateUpdate only on the
// behaviours whose class defines them; what it calls still runs in creation
// order, however behaviours come and go.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/CallbackProbe.h"
#include "engine/core/Ref.h"

using namespace coretest;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

using engine::detail::kFixedUpdatePhase;
using engine::detail::kLateUpdatePhase;
using engine::detail::kStartPhase;
using engine::detail::kUpdatePhase;
using engine::detail::PhasesDefinedBy;

void Note(const engine::Behaviour* b, const char* what) { Journal().push_back(b->name() + ":" + what); }

struct DefinesNothing : engine::Behaviour {
  int data = 0;
};
class ProtectedUpdate : public engine::Behaviour {
 protected:
  void Update() override { Note(this, "Update"); }
};
class InheritsUpdate : public ProtectedUpdate {};
class PrivateUpdate : public engine::Behaviour {
  void Update() override { Note(this, "Update"); }
};
class FinalNothing final : public engine::Behaviour {};
class LateAndStart : public engine::Behaviour {
 protected:
  void Start() override { Note(this, "Start"); }
  void LateUpdate() override { Note(this, "LateUpdate"); }
};
class UpdateAndLate : public engine::Behaviour {
 protected:
  void Update() override { Note(this, "Update"); }
  void LateUpdate() override { Note(this, "LateUpdate"); }
};
class OnlyFixed : public engine::Behaviour {
 public:
  using engine::Behaviour::Update;  // made visible, not overridden
 protected:
  void FixedUpdate() override { Note(this, "FixedUpdate"); }
};

static_assert(PhasesDefinedBy<DefinesNothing>() == 0);
static_assert(PhasesDefinedBy<ProtectedUpdate>() == kUpdatePhase);
static_assert(PhasesDefinedBy<InheritsUpdate>() == kUpdatePhase, "an override in a base class counts");
static_assert(PhasesDefinedBy<LateAndStart>() == (kStartPhase | kLateUpdatePhase));
static_assert(PhasesDefinedBy<OnlyFixed>() == kFixedUpdatePhase);
// Cannot be probed: treated as defining everything, which is always correct.
static_assert((PhasesDefinedBy<PrivateUpdate>() & kUpdatePhase) != 0);
static_assert(PhasesDefinedBy<FinalNothing>() == engine::detail::kAllPhases);

TEST_F(CoreTest, EachPhaseCallsTheBehavioursThatDefineItInCreationOrder) {
  GameObject::Create("nothing")->AddComponent<DefinesNothing>();
  GameObject::Create("late")->AddComponent<LateAndStart>();
  GameObject::Create("inherits")->AddComponent<InheritsUpdate>();
  GameObject::Create("private")->AddComponent<PrivateUpdate>();
  GameObject::Create("both")->AddComponent<UpdateAndLate>();
  GameObject::Create("fixed")->AddComponent<OnlyFixed>();
  GameObject::Create("final")->AddComponent<FinalNothing>();
  scene.Tick(kFrame);
  EXPECT_THAT(Journal(), ElementsAre("late:Start", "fixed:FixedUpdate", "inherits:Update", "private:Update",
                                     "both:Update", "late:LateUpdate", "both:LateUpdate"));
  EXPECT_EQ(scene.behaviourCount(), 7u);
}

TEST_F(CoreTest, ReEnabledAndLateStartedBehavioursKeepTheirCreationOrder) {
  auto* first = GameObject::Create("first")->AddComponent<UpdateAndLate>();
  GameObject* second = GameObject::Create("second");
  second->AddComponent<UpdateAndLate>();
  second->AddComponent<LateAndStart>();
  GameObject* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<LateAndStart>();
  first->enabled(false);
  second->SetActive(false);
  scene.Tick(kFrame);
  EXPECT_TRUE(Journal().empty());

  // Woken in reverse order, within one frame: Start still runs oldest first.
  sleeper->SetActive(true);
  second->SetActive(true);
  first->enabled(true);
  scene.Tick(kFrame);
  EXPECT_THAT(Journal(), ElementsAre("second:Start", "sleeper:Start", "first:Update", "second:Update",
                                     "first:LateUpdate", "second:LateUpdate", "second:LateUpdate", "sleeper:LateUpdate"));
}

TEST_F(CoreTest, BehavioursRemovedDuringAPhaseAreSkippedAndTheRestRunInOrder) {
  // Update of the first destroys every other one at once; later ones never
  // run again, the rest keep their order, frame after frame.
  struct Culler : engine::Behaviour {
    std::vector<engine::Ref<GameObject>> victims;
    void Update() override {
      for (auto& victim : victims) engine::DestroyImmediate(victim.get());
      victims.clear();
    }
  };
  auto* culler = GameObject::Create("culler")->AddComponent<Culler>();
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("u" + std::to_string(i));
    go->AddComponent<ProtectedUpdate>();
    if (i % 2 == 0) {
      culler->victims.emplace_back(go);
    } else {
      expected.push_back(go->name() + ":Update");
    }
  }
  for (int frame = 0; frame < 3; ++frame) {
    Journal().clear();
    scene.Tick(kFrame);
    EXPECT_EQ(Journal(), expected) << "frame " << frame;
  }
  EXPECT_EQ(scene.behaviourCount(), 21u);
}

TEST_F(CoreTest, PhasesFollowActivationThroughParentsAndListCompaction) {
  // Behaviours under a parent that goes inactive and back, some disabled,
  // and enough destroyed to compact the lists: each frame calls exactly the
  // active and enabled ones, in creation order.
  GameObject* pool = GameObject::Create("pool");
  std::vector<GameObject*> pooled;
  std::vector<engine::Behaviour*> loose;
  for (int i = 0; i < 12; ++i) {
    GameObject* child = GameObject::Create("p" + std::to_string(i), pool->transform());
    child->AddComponent<UpdateAndLate>();
    pooled.push_back(child);
    GameObject* other = GameObject::Create("l" + std::to_string(i));
    loose.push_back(other->AddComponent<UpdateAndLate>());
  }
  const auto updates = [&] {
    Journal().clear();
    scene.Tick(kFrame);
    std::vector<std::string> seen;
    for (const std::string& line : Journal()) {
      if (line.ends_with(":Update")) seen.push_back(line.substr(0, line.size() - 7));
    }
    return seen;
  };
  const auto expected = [&](bool poolActive) {
    std::vector<std::string> names;
    for (size_t i = 0; i < pooled.size(); ++i) {
      if (poolActive && pooled[i] != nullptr && pooled[i]->activeSelf()) names.push_back(pooled[i]->name());
      if (loose[i] != nullptr && loose[i]->enabled()) names.push_back(loose[i]->name());
    }
    return names;
  };
  EXPECT_EQ(updates(), expected(true));

  pool->SetActive(false);
  for (size_t i = 0; i < loose.size(); i += 3) loose[i]->enabled(false);
  EXPECT_EQ(updates(), expected(false));

  // Destroying half the loose ones leaves holes enough for a compaction
  // while the pool is still inactive.
  for (size_t i = 1; i < loose.size(); i += 2) {
    engine::DestroyImmediate(loose[i]->gameObject());
    loose[i] = nullptr;
  }
  pooled[4]->SetActive(false);
  EXPECT_EQ(updates(), expected(false));

  pool->SetActive(true);
  loose[0]->enabled(true);
  EXPECT_EQ(updates(), expected(true));
  pooled[4]->SetActive(true);
  EXPECT_EQ(updates(), expected(true));
}

}  // namespace
