/*
 * Drives scenes frame by frame and compares the callbacks that Recorder components write to the
 * shared journal with the expected order. It covers the frame phases and fixed steps, activation,
 * scene load and reload, objects added or destroyed in mid-frame, and lookup by name and tag.
 * Outside a load, AddRecorder journals Awake and OnEnable at once on an active object, so many
 * tests clear the journal after setup and before the tick they measure. Small local behaviours
 * trigger a change from inside a callback, and Refs show afterwards whether an object is still
 * alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

using namespace coretest;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// Matches a substring anywhere in the line, label included: "Update" also keeps FixedUpdate and
// LateUpdate, and "On" keeps OnEnable, OnDisable and OnDestroy. The lines are copied, so the
// result outlives a later clear of the journal.
std::vector<std::string> Filtered(const std::string& what) {
  std::vector<std::string> out;
  for (const std::string& line : Journal()) {
    if (line.find(what) != std::string::npos) out.push_back(line);
  }
  return out;
}

TEST_F(CoreTest, FirstFrameRunsPhasesInOrderWithStartBeforeTheFirstFixedStep) {
  AddRecorder(GameObject::Create("a"), "a");
  Journal().clear();  // Awake/OnEnable ran at once (outside a load)

  // One tick worth two frames of time gives two fixed steps but a single Update and LateUpdate.
  scene.Tick(2 * kFrame);
  EXPECT_THAT(Journal(), ElementsAre("a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(CoreTest, FixedStepCountFollowsTheAccumulatedTime) {
  struct Case {
    double dt;
    int frames;
    size_t fixedSteps;
  };
  // Half frames accumulate; 60 exact frames give exactly 60 steps; a stall is capped at 0.25 s.
  for (const Case& c : {Case{kFrame / 2, 4, 2}, Case{kFrame, 60, 60}, Case{3.0, 1, 15}}) {
    // Each case gets its own scene, so no accumulated time carries over. It must be loaded before
    // Create, which takes no scene argument, so that the recorder lands in it and receives its
    // ticks.
    engine::Scene fresh("fresh", nullptr);
    fresh.Load();
    AddRecorder(GameObject::Create("b"), "b");
    Journal().clear();
    // Case one: 4 frames of 1/120 s add up to 2/60 s, so 2 steps. Case three: 3.0 s is cut to 0.25
    // s, and 0.25 * 60 = 15.
    for (int i = 0; i < c.frames; ++i) fresh.Tick(c.dt);
    EXPECT_EQ(Filtered("FixedUpdate").size(), c.fixedSteps) << "dt " << c.dt;
  }
}

TEST_F(CoreTest, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
  struct Probe : engine::Behaviour {
    float inFixed = 0, inUpdate = 0;
    void FixedUpdate() override { inFixed = engine::Time::deltaTime(); }
    void Update() override { inUpdate = engine::Time::deltaTime(); }
  };
  auto* probe = GameObject::Create("p")->AddComponent<Probe>();
  // 0.05 s holds three fixed steps of 1/60 s; inFixed keeps the value from the last one, while
  // Update reads the whole frame's time.
  scene.Tick(0.05);
  EXPECT_FLOAT_EQ(probe->inFixed, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(probe->inUpdate, 0.05f);
  // The count starts from zero here because the fixture resets the engine statics before every
  // test.
  EXPECT_EQ(engine::Time::frameCount(), 1);
  EXPECT_NEAR(engine::Time::time(), 0.05, 1e-6);
}

TEST_F(CoreTest, EachPhaseRunsComponentsInCreationOrder) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  // Components are added in an order that differs from that of their objects, and b and c share
  // one object. The expected b, a, c therefore proves that the order goes by component, not by
  // object.
  AddRecorder(second, "b");
  AddRecorder(first, "a");
  AddRecorder(second, "c");
  Journal().clear();
  scene.Tick(kFrame);
  EXPECT_THAT(Filtered("Update"), ElementsAre("b:FixedUpdate", "a:FixedUpdate", "c:FixedUpdate", "b:Update",
                                               "a:Update", "c:Update", "b:LateUpdate", "a:LateUpdate", "c:LateUpdate"));
}

TEST_F(CoreTest, InactiveObjectsAndDisabledComponentsGetNoCallbacks) {
  GameObject* parent = GameObject::Create("parent");
  // The parent is inactive before the child gets its recorder, so the child does not even awake.
  parent->SetActive(false);
  AddRecorder(GameObject::Create("child", parent->transform()), "child");
  auto* disabled = AddRecorder(GameObject::Create("d"), "d");
  // Added to an active object, this one has already run Awake and OnEnable; the clear below drops
  // those lines along with its OnDisable.
  disabled->enabled(false);
  Journal().clear();
  Frames(3);
  // The disabled one awoke (Awake does not depend on enabled) but nothing else ran.
  EXPECT_TRUE(Journal().empty()) << Journal().front();
  EXPECT_FALSE(disabled->isActiveAndEnabled());
}

TEST_F(CoreTest, FirstActivationRunsAwakeThenOnEnableAndDeactivationRunsOnDisable) {
  GameObject* go = GameObject::Create("go");
  // Deactivated before the recorder is added, which holds Awake back until the first activation.
  // Awake then runs once, while OnEnable runs again on the second activation.
  go->SetActive(false);
  AddRecorder(go, "r");
  EXPECT_TRUE(Journal().empty());

  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable"));
}

TEST_F(CoreTest, ParentActivationReachesTheSubtreeAndDisableThenEnableIsSymmetric) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* r = AddRecorder(child, "c");
  Journal().clear();
  root->SetActive(false);
  // Only the effective state follows the parent; the child's own flag stays true, which is why
  // activating the root is enough to bring it back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  r->enabled(false);  // no second OnDisable while inactive
  r->enabled(true);
  root->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("c:OnDisable", "c:OnEnable"));
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  auto* r = AddRecorder(GameObject::Create("x"), "x");
  Journal().clear();
  // OnDisable runs inside SetParent itself: no frame is ticked before the journal is checked.
  r->transform()->SetParent(hidden->transform());
  EXPECT_THAT(Journal(), ElementsAre("x:OnDisable"));
  EXPECT_FALSE(r->isActiveAndEnabled());
}

// Uses TEST instead of the fixture because it needs a scene with a builder, so it resets the
// statics and the journal by hand.
TEST(SceneLoad, RunsAwakeAndOnEnableForAllInBuildOrderBeforeAnyStartAndSeesDesignerFields) {
  engine::ResetEngineStatics();
  Journal().clear();
  // The builder runs inside Load. Awake is held back until it returns, so a value assigned after
  // AddComponent is already in place when Awake reads it: valueSeenInAwake is 7, not 0.
  engine::Scene scene("built", [](engine::Scene&) {
    auto* a = AddRecorder(GameObject::Create("a"), "a");
    a->designerValue = 7;  // set after AddComponent, as content builders do
    GameObject* b = GameObject::Create("b");
    AddRecorder(b, "b");
    EXPECT_TRUE(Journal().empty()) << "callbacks must wait for the builder";
  });
  scene.Load();
  EXPECT_THAT(Journal(), ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"));
  auto* a = scene.Find("a")->GetComponent<Recorder>();
  EXPECT_EQ(a->valueSeenInAwake, 7);
  scene.Tick(kFrame);
  // Entries 0 to 3 are the load's Awake and OnEnable lines, so the first tick begins at index 4.
  // Both Starts come before any fixed step.
  EXPECT_EQ(Journal()[4], "a:Start");
  EXPECT_EQ(Journal()[5], "b:Start");
  Journal().clear();
}

TEST_F(CoreTest, ComponentAddedDuringAFrameStartsAtTheNextFrame) {
  struct Spawner : engine::Behaviour {
    bool spawned = false;
    void Update() override {
      // Without this flag the second frame would add another recorder and its lines would mix with
      // those of the first.
      if (spawned) return;
      spawned = true;
      AddRecorder(gameObject(), "late");
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  scene.Tick(kFrame);
  // The recorder was added during Update, yet it gets no LateUpdate in that same frame.
  EXPECT_THAT(Journal(), ElementsAre("late:Awake", "late:OnEnable"));
  Journal().clear();
  scene.Tick(kFrame);
  EXPECT_THAT(Journal(), ElementsAre("late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"));
}

TEST_F(CoreTest, ObjectsActivatedOrInstantiatedMidFrameAwakeAtOnceAndStartNextFrame) {
  engine::Prefab prefab("spawned", [](GameObject& root) { AddRecorder(&root, "spawned"); });
  GameObject* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  AddRecorder(sleeper, "sleeper");
  struct Waker : engine::Behaviour {
    GameObject* target = nullptr;
    const engine::Prefab* prefab = nullptr;
    void Update() override {
      // Waits for the second frame, so the first one can show that the sleeper stays silent.
      if (engine::Time::frameCount() != 2) return;
      // The markers in the journal prove that the callbacks run inside SetActive and Instantiate,
      // before either call returns.
      Journal().push_back("wake");
      target->SetActive(true);
      Journal().push_back("instantiate");
      engine::Instantiate(*prefab);
      Journal().push_back("done");
    }
  };
  auto* waker = GameObject::Create("waker")->AddComponent<Waker>();
  waker->target = sleeper;
  waker->prefab = &prefab;
  Frames(1);
  EXPECT_TRUE(Journal().empty());
  Frames(1);
  EXPECT_THAT(Journal(), ElementsAre("wake", "sleeper:Awake", "sleeper:OnEnable", "instantiate", "spawned:Awake",
                                     "spawned:OnEnable", "done"));
  Journal().clear();
  Frames(1);
  // The sleeper's recorder was created before the prefab copy's, so it leads in every phase.
  EXPECT_THAT(Journal(), ElementsAre("sleeper:Start", "spawned:Start", "sleeper:FixedUpdate", "spawned:FixedUpdate",
                                     "sleeper:Update", "spawned:Update", "sleeper:LateUpdate", "spawned:LateUpdate"));
}

TEST_F(CoreTest, DestroyWaitsForTheEndOfTheFrameThenRefsReadNull) {
  struct Killer : engine::Behaviour {
    engine::GameObject* target = nullptr;
    engine::Ref<engine::GameObject>* ref = nullptr;
    bool aliveInLateUpdate = false;
    // Only marks the target: the killer's LateUpdate in the same frame must still find it alive
    // through the Ref.
    void Update() override { engine::Destroy(target); }
    void LateUpdate() override { aliveInLateUpdate = static_cast<bool>(*ref); }
  };
  GameObject* victim = GameObject::Create("victim");
  AddRecorder(victim, "v");
  AddRecorder(GameObject::Create("child", victim->transform()), "vc");
  engine::Ref<GameObject> ref(victim);
  // Destroying the victim takes its child along, so a Ref to a component on that child must read
  // null as well.
  engine::Ref<Recorder> childRef(scene.Find("child")->GetComponent<Recorder>());
  auto* killer = GameObject::Create("k")->AddComponent<Killer>();
  killer->target = victim;
  killer->ref = &ref;
  Journal().clear();

  scene.Tick(kFrame);
  EXPECT_TRUE(killer->aliveInLateUpdate);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(scene.Find("victim"), nullptr);
  // The whole subtree is disabled first, parent before child, and only then do the OnDestroy calls
  // run in the same order.
  EXPECT_THAT(Filtered("On"), ElementsAre("v:OnDisable", "vc:OnDisable", "v:OnDestroy", "vc:OnDestroy"));
  EXPECT_THAT(Filtered("v:LateUpdate"), ElementsAre("v:LateUpdate"));  // it worked to the end of its frame
}

TEST_F(CoreTest, DelayedDestroyAndComponentDestroy) {
  GameObject* go = GameObject::Create("go");
  auto* r = AddRecorder(go, "r");
  engine::Ref<Recorder> recorder(r);
  engine::Ref<GameObject> object(go);
  engine::Destroy(r, 0.5f);
  // 29 frames make about 0.483 s, still short of the 0.5 s delay; the 30th reaches it. Only the
  // component goes, its object stays.
  Frames(29);
  EXPECT_TRUE(recorder);
  Frames(1);
  EXPECT_FALSE(recorder);
  EXPECT_TRUE(object);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);

  // A broken precondition: a debug build stops there, a release build
  // refuses it with an error line.
  EXPECT_DEBUG_DEATH(engine::Destroy(go->transform()), "destroy its GameObject instead");
  // The rest runs only where a failed check does not stop the program. The capture starts after
  // the call above, which such a build runs in this process, so the single error counted comes
  // from the Destroy below.
  if (engine::detail::kStopOnFailedCheck) return;
  engine::LogCapture log;
  engine::Destroy(go->transform());
  Frames(1);
  EXPECT_TRUE(object) << "destroying a Transform alone is refused";
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(CoreTest, DestroyingFromInsideCallbacksIsSafe) {
  struct SelfDestroy : engine::Behaviour {
    void Update() override {
      engine::Destroy(gameObject());
      engine::Destroy(gameObject());  // twice is harmless
    }
    void OnDestroy() override {
      // A destroy callback may destroy others; they go in the same frame.
      if (GameObject* other = engine::Scene::current()->Find("other")) engine::Destroy(other);
    }
  };
  GameObject::Create("self")->AddComponent<SelfDestroy>();
  engine::Ref<GameObject> other(GameObject::Create("other"));
  scene.Tick(kFrame);
  EXPECT_FALSE(other);
  EXPECT_TRUE(scene.rootObjects().empty());
  EXPECT_EQ(scene.behaviourCount(), 0u);
}

TEST_F(CoreTest, ReloadRebuildsAndWhenAskedDuringAFrameWaitsForItsEnd) {
  // Load of a loaded scene reloads it, and waits for the frame's end the same way.
  for (bool viaLoad : {false, true}) {
    int builds = 0;
    engine::Scene built("built", [&](engine::Scene&) {
      ++builds;
      AddRecorder(GameObject::Create("r"), "r");
    });
    built.Load();
    // A local class cannot read the loop variable, so viaLoad inside it is its own member, set
    // from outside after AddComponent.
    struct Reloader : engine::Behaviour {
      bool viaLoad = false;
      void Update() override {
        if (viaLoad) {
          engine::Scene::current()->Load();
        } else {
          engine::Scene::current()->Reload();
        }
      }
    };
    // Added after the load and not by the builder, so the rebuilt "r" has no Reloader and asks for
    // no further reload.
    built.Find("r")->AddComponent<Reloader>()->viaLoad = viaLoad;
    engine::Ref<GameObject> before(built.Find("r"));
    Journal().clear();
    built.Tick(kFrame);
    // One build from Load and one from the reload at the end of the tick.
    EXPECT_EQ(builds, 2) << "Load: " << viaLoad;
    EXPECT_FALSE(before) << "Load: " << viaLoad;
    ASSERT_EQ(built.rootObjects().size(), 1u) << "Load: " << viaLoad;
    // The old object finished its frame before it went.
    EXPECT_THAT(Journal(), ElementsAre("r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnDisable",
                                       "r:OnDestroy", "r:Awake", "r:OnEnable"))
        << "Load: " << viaLoad;
  }
}

TEST_F(CoreTest, SceneLookupsAndTags) {
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = GameObject::Create("target", root->transform());
  hidden->SetActive(false);
  GameObject* shown = GameObject::Create("target");
  shown->tag = "Island";
  // Two objects share the name; the inactive one was created first, but Find passes over it.
  EXPECT_EQ(scene.Find("target"), shown);
  EXPECT_TRUE(shown->CompareTag("Island"));
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  AddRecorder(hidden, "h");
  // The recorder now exists but sits on an inactive object; only passing true makes the search
  // include it.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(hidden->GetComponentInParent<engine::Transform>(true), hidden->transform());
  // The search counts the root's own Transform plus the hidden child's; shown has no parent and is
  // not part of this tree.
  EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>(true).size(), 2u);

  engine::LogCapture log;
  // An out-of-range layer is refused: the old value 0 stays and one error is logged.
  shown->layer(32);
  EXPECT_EQ(shown->layer(), 0);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
