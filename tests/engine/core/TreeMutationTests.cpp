// What callbacks may do to the tree while the engine walks it: activation,
// deactivation and destruction stay balanced, every object stays either live
// and destroyable or gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

using namespace coretest;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// Matches whole journal lines, which have the form label:callback.
size_t Count(const std::string& line) {
  size_t n = 0;
  for (const std::string& entry : Journal()) n += entry == line ? 1 : 0;
  return n;
}

// Every label in the journal got as many OnDestroy as Awake and as many
// OnDisable as OnEnable.
void ExpectBalanced(const std::string& context) {
  // Calls by label, then by callback name. The journal must cover whole lives, so callers run this
  // once the scene and its objects are gone.
  std::map<std::string, std::map<std::string, int>> counts;
  for (const std::string& entry : Journal()) {
    const size_t colon = entry.find(':');
    // A line without a colon is no label and callback pair and is left out.
    if (colon == std::string::npos) continue;
    ++counts[entry.substr(0, colon)][entry.substr(colon + 1)];
  }
  for (auto& [label, calls] : counts) {
    // Indexing adds a missing callback as 0, so an Awake without its OnDestroy compares 1 with 0.
    EXPECT_EQ(calls["Awake"], calls["OnDestroy"]) << context << ": " << label;
    EXPECT_EQ(calls["OnEnable"], calls["OnDisable"]) << context << ": " << label;
    // A label may wake only once, so two recorders in one journal must not share a label.
    EXPECT_LE(calls["Awake"], 1) << context << ": " << label;
  }
}

// Runs `action` from one of its callbacks, once.
class Hook : public engine::Behaviour {
 public:
  std::string when;
  std::function<void(Hook*)> action;

 protected:
  void OnEnable() override { Fire("OnEnable"); }
  void OnDisable() override { Fire("OnDisable"); }
  void OnDestroy() override { Fire("OnDestroy"); }

 private:
  void Fire(const char* callback) {
    // Until AddHook has set the action there is nothing to run, so callbacks that AddComponent
    // sets off pass by.
    if (when != callback || !action) return;
    // Moved out and cleared before the call. The action can set off the same callback again, which
    // must not run it twice, and it may destroy this hook, which would otherwise free the function
    // while it runs.
    auto run = std::move(action);
    action = nullptr;
    run(this);
  }
};

Hook* AddHook(GameObject* go, std::string when, std::function<void(Hook*)> action) {
  auto* hook = go->AddComponent<Hook>();
  hook->when = std::move(when);
  hook->action = std::move(action);
  return hook;
}

TEST_F(CoreTest, ADyingObjectKeepsItsPlaceAndNothingJoinsItWithAnErrorLine) {
  struct Case {
    const char* what;
    const char* when;
    std::function<void(Hook*)> action;  // runs on the dying root's child
    const char* error;
  };
  // Declared outside the loop, so it outlives the scene of each case.
  engine::Prefab spark("spark", [](GameObject& root) { AddRecorder(&root, "spark"); });
  const std::vector<Case> cases = {
      {"child leaves in OnDisable", "OnDisable", [](Hook* h) { h->transform()->SetParent(nullptr); },
       "SetParent: child is being destroyed; its place in the hierarchy cannot change"},
      {"child leaves in OnDestroy", "OnDestroy",
       [](Hook* h) { h->transform()->SetParent(engine::Scene::current()->Find("bystander")->transform()); },
       "SetParent: child is being destroyed; its place in the hierarchy cannot change"},
      {"child reorders in OnDisable", "OnDisable", [](Hook* h) { h->transform()->SetAsLastSibling(); },
       "SetSiblingIndex: child is being destroyed; its place in the hierarchy cannot change"},
      {"live object moved under the dying one", "OnDisable",
       [](Hook* h) { engine::Scene::current()->Find("bystander")->transform()->SetParent(h->transform()); },
       "SetParent: bystander cannot move under child, which is being destroyed"},
      {"object created under the dying one", "OnDestroy",
       [](Hook* h) { EXPECT_EQ(GameObject::Create("late", h->transform()), nullptr); },
       "GameObject::Create(late): its parent child is being destroyed"},
      {"prefab instantiated under the dying one", "OnDisable",
       [&spark](Hook* h) { EXPECT_EQ(engine::Instantiate(spark, h->transform()), nullptr); },
       "GameObject::Create(spark): its parent child is being destroyed"},
  };
  for (const Case& c : cases) {
    // Taken before the scene exists and compared after it is gone, so the difference is what the
    // case itself left behind.
    const int recordersBefore = LiveRecorders();
    {
      // The block ends the scene before the balance is checked, so the bystander gets its
      // OnDisable and OnDestroy as well.
      engine::Scene fresh("fresh", nullptr);
      fresh.Load();
      // The cases use the same labels, and lines from an earlier one would count as a second
      // Awake.
      Journal().clear();
      engine::LogCapture log;
      GameObject* root = GameObject::Create("root");
      GameObject* child = GameObject::Create("child", root->transform());
      AddRecorder(GameObject::Create("sibling", root->transform()), "sibling");
      AddRecorder(child, "child");
      AddHook(child, c.when, c.action);
      GameObject* bystander = GameObject::Create("bystander");
      AddRecorder(bystander, "bystander");
      engine::Ref<GameObject> childRef(child);

      // Destroy only files the request. The tick carries it out, and it is then that the hook
      // tries its change on a dying object.
      engine::Destroy(root);
      fresh.Tick(kFrame);

      EXPECT_FALSE(childRef) << c.what << ": the dying subtree went whole";
      // The sibling must get its callback whatever the child attempts during the walk.
      EXPECT_EQ(Count("sibling:OnDisable"), 1u) << c.what;
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.what;
      // Asserted, not just expected, because the next line reads the first element. A child that
      // had got away, or an object created in vain, would turn up here as a second root.
      ASSERT_EQ(fresh.rootObjects().size(), 1u) << c.what;
      EXPECT_EQ(fresh.rootObjects()[0], bystander) << c.what;
      EXPECT_EQ(bystander->transform()->childCount(), 0) << c.what;
      // The bystander is the live object that some of the actions try to use; it must come through
      // as it was.
      EXPECT_TRUE(bystander->GetComponent<Recorder>()->isActiveAndEnabled()) << c.what;
    }
    ExpectBalanced(c.what);
    EXPECT_EQ(LiveRecorders(), recordersBefore) << c.what << ": an object outlived its scene";
  }
}

TEST_F(CoreTest, EverySiblingGetsItsCallbacksWhenOneMovesDuringTheWalk) {
  struct Case {
    const char* what;
    std::function<void(Hook*)> action;  // runs on the first child, in OnDisable and again in OnEnable
  };
  const std::vector<Case> cases = {
      {"moves to the end", [](Hook* h) { h->transform()->SetAsLastSibling(); }},
      {"leaves the parent", [](Hook* h) { h->transform()->SetParent(nullptr, false); }},
      {"destroys the next sibling at once",
       [](Hook*) {
         // The action runs twice in a case, and by the second time b is gone, so the search may
         // come back empty.
         if (GameObject* next = engine::Scene::current()->Find("b")) engine::DestroyImmediate(next);
       }},
      {"adds a sibling",
       [](Hook* h) {
         // The journal grows between the two runs, so its length gives each new recorder a label
         // of its own, as ExpectBalanced demands.
         AddRecorder(GameObject::Create("new", h->transform()->parent()), "new" + std::to_string(Journal().size()));
       }},
  };
  for (const Case& c : cases) {
    {
      engine::Scene fresh("fresh", nullptr);
      fresh.Load();
      Journal().clear();
      GameObject* parent = GameObject::Create("parent");
      GameObject* a = GameObject::Create("a", parent->transform());
      AddRecorder(GameObject::Create("b", parent->transform()), "b");
      AddRecorder(GameObject::Create("c", parent->transform()), "c");
      // The hook sits on the first child, so the list changes while b and c are still to be
      // visited.
      Hook* hook = AddHook(a, "OnDisable", c.action);

      parent->SetActive(false);
      // Exactly one call: c is neither passed over nor visited twice because the list shifted.
      EXPECT_EQ(Count("c:OnDisable"), 1u) << c.what;
      for (const char* name : {"b", "c"}) {
        // Looks the children up again by name, since one of the actions has destroyed b.
        for (engine::Transform* t : parent->transform()->children()) {
          if (t->gameObject()->name() == name) {
            EXPECT_FALSE(t->gameObject()->activeInHierarchy()) << c.what;
          }
        }
      }

      // Put the first child back in front and do it again on activation.
      if (hook->transform()->parent() == parent->transform()) hook->transform()->SetAsFirstSibling();
      // Fire used up the action, so callback and action are set afresh. A child that has left the
      // parent is not part of the second walk.
      hook->when = "OnEnable";
      hook->action = c.action;
      parent->SetActive(true);
      // The first of the two came when the recorder was created, the second from this activation.
      EXPECT_EQ(Count("c:OnEnable"), 2u) << c.what << ": the next sibling woke again";
      for (engine::Transform* t : parent->transform()->children()) {
        // Holds for an added sibling too: no child may stay asleep under an active parent.
        EXPECT_TRUE(t->gameObject()->activeInHierarchy()) << c.what << ": " << t->gameObject()->name();
      }
    }
    ExpectBalanced(c.what);
  }
}

TEST_F(CoreTest, DestroyRequestedCoversTheSubtreeAtTheEndOfTheFrame) {
  GameObject* root = GameObject::Create("root");
  GameObject* stays = GameObject::Create("stays", root->transform());
  GameObject* leaves = GameObject::Create("leaves", root->transform());
  auto* part = AddRecorder(stays, "part");
  GameObject* joins = GameObject::Create("joins");
  EXPECT_FALSE(part->isDestroyRequested());

  // Only a request: the whole tree can still be used and changed until the frame ends.
  engine::Destroy(root);
  EXPECT_TRUE(root->isDestroyRequested());
  // The children were not named in the call; they answer for the request on an object above them.
  EXPECT_TRUE(stays->isDestroyRequested());
  EXPECT_TRUE(part->isDestroyRequested());
  EXPECT_TRUE(root->transform()->isDestroyRequested());

  // What is under the object when the frame ends goes with it.
  leaves->transform()->SetParent(nullptr);
  // The answer follows the present parent: leaves is spared by moving out, and joins is doomed by
  // moving in after the request.
  joins->transform()->SetParent(root->transform());
  EXPECT_FALSE(leaves->isDestroyRequested());
  EXPECT_TRUE(joins->isDestroyRequested());
  // Taken before the tick, after which two of the raw pointers dangle.
  engine::Ref<GameObject> leavesRef(leaves), joinsRef(joins), staysRef(stays);
  scene.Tick(kFrame);
  EXPECT_TRUE(leavesRef);
  EXPECT_FALSE(joinsRef);
  EXPECT_FALSE(staysRef);
}

TEST_F(CoreTest, APrefabTemplateCannotBeDestroyed) {
  engine::Prefab prefab("Opponent", [](GameObject& root) {
    AddRecorder(&root, "root");
    GameObject::Create("body", root.transform());
  });
  GameObject* templ = prefab.templateObject();
  // A part of the template, to show that the refusal covers what lies under its root as well.
  GameObject* body = templ->transform()->GetChild(0)->gameObject();
  engine::LogCapture log;
  engine::Destroy(templ);
  engine::DestroyImmediate(templ);
  // The delay of one second is 60 frames; the 70 below run past it, so a destruction that was
  // merely put off would show.
  engine::Destroy(body, 1.0f);
  // A component is refused too, and the error names the object it sits on.
  engine::DestroyImmediate(templ->GetComponent<Recorder>());
  Frames(70);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>({"Destroy(Opponent): a prefab's template cannot be destroyed",
                                      "Destroy(Opponent): a prefab's template cannot be destroyed",
                                      "Destroy(body): a prefab's template cannot be destroyed",
                                      "Destroy(Opponent): a prefab's template cannot be destroyed"}));
  EXPECT_EQ(prefab.templateObject(), templ);
  EXPECT_NE(templ->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(templ->transform()->childCount(), 1);
  // The template must still be whole enough to copy, with its child.
  GameObject* copy = engine::Instantiate(prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->childCount(), 1);
}

TEST_F(CoreTest, EachFixedStepOfACatchUpFrameReadsItsOwnTime) {
  struct Clock : engine::Behaviour {
    std::vector<double> fixedTimes;
    double updateTime = 0;
    void FixedUpdate() override { fixedTimes.push_back(engine::Time::time()); }
    void Update() override { updateTime = engine::Time::time(); }
  };
  auto* clock = GameObject::Create("clock")->AddComponent<Clock>();
  // Half a step is carried over, so the next tick has 0.5 + 2.5 = 3 steps to run: time 1 in this
  // tick, then 2, 3 and 4, counted in steps.
  scene.Tick(1.5 * kFrame);  // one step, half a step left over
  scene.Tick(2.5 * kFrame);  // catches up three steps
  ASSERT_EQ(clock->fixedTimes.size(), 4u);
  // If every catch-up step read the time at the end of the frame, the last three would all be 4.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(clock->fixedTimes[i], (i + 1) * kFrame, 1e-6) << "step " << i;
  // Update runs after the steps and sees the time of the last one, which is also the sum of both
  // ticks, 1.5 + 2.5.
  EXPECT_NEAR(clock->updateTime, 4 * kFrame, 1e-6);
  EXPECT_NEAR(engine::Time::time(), 4 * kFrame, 1e-6);
}

// ---- callbacks that change the tree at random ----

struct Tally {
  // Kept apart from the behaviour, so the counts can be read after it has been freed.
  int awake = 0, destroy = 0, enable = 0, disable = 0;
  bool freed = false;
};

// State shared by all Mutators of one run; the test replaces it for every seed.
struct Chaos {
  std::vector<Tally> tallies;
  // The same seed draws the same numbers, so a failing seed named in a message can be run again.
  std::mt19937 rng{1};
  // How many Act calls are nested at the moment.
  int depth = 0;
  // Counts attempts to create, including those past the limit.
  int created = 0;
  std::vector<GameObject*> running;  // objects whose Mutator code is on the stack
};

// A static, because AddComponent builds a Mutator without arguments and leaves no way to hand the
// state in.
Chaos& TheChaos() {
  static Chaos chaos;
  return chaos;
}

// Lists an object before its children. The result is a snapshot: later changes to the tree can
// leave stale pointers in it.
void CollectObjects(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (engine::Transform* child : go->transform()->children()) CollectObjects(child->gameObject(), out);
}

std::vector<GameObject*> AllObjects() {
  std::vector<GameObject*> out;
  for (GameObject* root : engine::Scene::current()->rootObjects()) CollectObjects(root, out);
  return out;
}

// Does something random to the tree from each of its callbacks.
class Mutator : public engine::Behaviour {
 public:
  // An index and not a pointer, since the vector may move its elements when another Mutator is
  // added.
  size_t id;

  // The size is read before the new entry is added, so it is the index of that entry.
  Mutator() : id(TheChaos().tallies.size()) { TheChaos().tallies.emplace_back(); }
  ~Mutator() override { TheChaos().tallies[id].freed = true; }

 protected:
  void Awake() override {
    // Counted before acting, because the action may set off further callbacks on this same
    // behaviour.
    ++Mine().awake;
    Act();
  }
  void OnEnable() override {
    ++Mine().enable;
    Act();
  }
  void Update() override { Act(); }
  void OnDisable() override {
    ++Mine().disable;
    Act();
  }
  void OnDestroy() override {
    ++Mine().destroy;
    Act();
  }

 private:
  Tally& Mine() { return TheChaos().tallies[id]; }

  // Picks an object and makes one random change to it. The callbacks this sets off act in turn, so
  // changes happen in the middle of other changes.
  void Act() {
    Chaos& chaos = TheChaos();
    // Stops the recursion at three nested actions; callbacks deeper than that are still counted.
    if (chaos.depth >= 3) return;
    // Gathered anew for each action and used only to choose before its one change is made.
    std::vector<GameObject*> objects = AllObjects();
    // With no objects the pick would take a remainder by zero.
    if (objects.empty()) return;
    ++chaos.depth;
    chaos.running.push_back(gameObject());
    auto pick = [&]() { return objects[chaos.rng() % objects.size()]; };
    GameObject* target = pick();
    // Ten outcomes, of which 9 changes nothing.
    switch (chaos.rng() % 10) {
      case 0: target->SetActive(!target->activeSelf()); break;
      case 1: {
        GameObject* parent = pick();
        // A target that drew itself becomes a root. The parent drawn may also lie below the target
        // or be dying; such refusals are part of the test.
        target->transform()->SetParent(parent == target ? nullptr : parent->transform(), chaos.rng() % 2 == 0);
        break;
      }
      // Up to 3, which can lie past the last sibling.
      case 2: target->transform()->SetSiblingIndex(static_cast<int>(chaos.rng() % 4)); break;
      case 3: engine::Destroy(target); break;
      case 4: {
        // Never under code of ours that is still running.
        bool safe = true;
        // The destruction happens on the spot, so a target with a running object below it is
        // passed over; that object's code would otherwise return into freed memory.
        for (GameObject* busy : chaos.running) safe = safe && !busy->transform()->IsChildOf(target->transform());
        if (safe) engine::DestroyImmediate(target);
        break;
      }
      case 5:
        // Cases 5 and 6 share the limit of 60. Without one, each new Mutator would bring callbacks
        // that create more.
        if (chaos.created++ < 60) {
          // Creation under a dying parent gives null, so there may be no child to equip.
          if (GameObject* child = GameObject::Create("made", target->transform())) child->AddComponent<Mutator>();
        }
        break;
      case 6:
        if (chaos.created++ < 60) target->AddComponent<Mutator>();
        break;
      case 7:
        if (auto* m = target->GetComponent<Mutator>()) m->enabled(!m->enabled());
        break;
      case 8:
        // Removes only the component; its object stays in the tree and can be chosen again.
        if (auto* m = target->GetComponent<Mutator>()) engine::Destroy(m);
        break;
      default: break;
    }
    // Undoes the push in reverse order, as nested actions have already taken off their own
    // entries.
    chaos.running.pop_back();
    --chaos.depth;
  }
};

TEST(TreeMutation, CallbacksThatChangeTheTreeLeaveEveryCallbackPairBalanced) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Chaos& chaos = TheChaos();
    // Assigned in place, so the reference above and the one in the scene's builder stay valid.
    chaos = Chaos{};
    chaos.rng.seed(seed);
    engine::ResetEngineStatics();
    engine::LogCapture log;  // refusals are expected here
    {
      engine::Scene scene("chaos", [&chaos](engine::Scene&) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 8; ++i) {
          // Objects 0, 3 and 6 are roots; the others go under a random one made earlier, so every
          // seed starts with another tree.
          engine::Transform* parent = made.empty() || i % 3 == 0 ? nullptr : made[chaos.rng() % made.size()]->transform();
          made.push_back(GameObject::Create("o" + std::to_string(i), parent));
          made.back()->AddComponent<Mutator>();
        }
      });
      scene.Load();
      for (int frame = 0; frame < 12; ++frame) {
        scene.Tick(kFrame);
        for (GameObject* go : AllObjects()) {
          for (engine::Component* c : go->components()) {
            // Objects carry other components as well, and only Mutators have a tally.
            auto* m = dynamic_cast<Mutator*>(c);
            if (m == nullptr) continue;
            const Tally& t = chaos.tallies[m->id];
            // The difference is 1 while the behaviour is active and 0 while it is not. Anything
            // else would mean a callback that was missed or came twice.
            EXPECT_EQ(m->isActiveAndEnabled(), t.enable - t.disable == 1) << "seed " << seed << " frame " << frame;
          }
        }
      }
    }
    // The scene's block has closed, so every behaviour must be gone by now, including those made
    // along the way.
    for (size_t i = 0; i < chaos.tallies.size(); ++i) {
      const Tally& t = chaos.tallies[i];
      EXPECT_TRUE(t.freed) << "seed " << seed << ": behaviour " << i << " outlived its scene";
      // Both may be 0: a behaviour that never woke must get no OnDestroy either.
      EXPECT_EQ(t.awake, t.destroy) << "seed " << seed << ": behaviour " << i;
      EXPECT_EQ(t.enable, t.disable) << "seed " << seed << ": behaviour " << i;
      EXPECT_LE(t.awake, 1) << "seed " << seed << ": behaviour " << i;
    }
  }
}

}  // namespace
