/*
 * Checks that an exception thrown by game code is logged and contained, both in callbacks during a
 * frame and while a prefab or scene is being built. For each callback name a new scene runs a
 * Thrower and a ThrowingSystem beside recorders, whose entries in the shared Journal show whether
 * everything else still ran. The name must be in NextThrowIn before the Thrower is added, because
 * the component copies it while it is constructed. The builder test then checks that later objects
 * and frames work as usual.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"

using namespace coretest;
using engine::GameObject;

namespace {

// The callback the next Thrower throws from (its Awake may run inside
// AddComponent).
std::string& NextThrowIn() {
  static std::string where;
  return where;
}

// Throws from the one callback it is told to, every time it runs.
class Thrower : public engine::Behaviour {
 public:
  std::string throwIn = NextThrowIn();

  // The condition never becomes true, so the routine stays waiting until the condition itself
  // throws.
  engine::Routine WaitForever() {
    co_await engine::Until([this] {
      MaybeThrow("Until");
      return false;
    });
  }

 protected:
  void Awake() override {
    MaybeThrow("Awake");
    // The exception comes from the scheduled call, not from Awake, so it is logged under the name
    // "later".
    if (throwIn == "Invoke") Invoke("later", [] { throw std::runtime_error("boom"); }, 0.0f);
  }
  void OnEnable() override { MaybeThrow("OnEnable"); }
  void Start() override {
    MaybeThrow("Start");
    if (throwIn == "Until") StartRoutine(WaitForever());
  }
  void FixedUpdate() override { MaybeThrow("FixedUpdate"); }
  void Update() override { MaybeThrow("Update"); }
  void LateUpdate() override { MaybeThrow("LateUpdate"); }
  void OnDisable() override { MaybeThrow("OnDisable"); }
  void OnDestroy() override { MaybeThrow("OnDestroy"); }

 private:
  void MaybeThrow(const char* where) const {
    // Compares the text, so a name meant for the scene system matches nothing here and the
    // component stays quiet.
    if (throwIn == where) throw std::runtime_error("boom");
  }
};

class ThrowingSystem : public engine::SceneSystem {
 public:
  // Set after construction, but before AddSystem lets the scene call the system.
  std::string throwIn;
  void FixedStep(float) override { MaybeThrow("FixedStep"); }
  void ProcessInput() override { MaybeThrow("ProcessInput"); }
  void FrameStep(float) override { MaybeThrow("FrameStep"); }

 private:
  void MaybeThrow(const char* where) const {
    if (throwIn == where) throw std::runtime_error("boom");
  }
};

// Counts journal entries equal to the whole line; a part of an entry does not match.
size_t Count(const std::string& line) {
  size_t n = 0;
  for (const std::string& entry : Journal()) n += entry == line ? 1 : 0;
  return n;
}

TEST_F(CoreTest, ACallbackThatThrowsIsLoggedWithItsObjectAndTheFrameGoesOn) {
  // The callback name goes to both throwers, and just the one that has such a callback throws. The
  // logged text names the object for a component and the step for a system.
  struct Case {
    const char* callback;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"Awake", "Awake of bad stopped by an exception: boom"},
      {"OnEnable", "OnEnable of bad stopped by an exception: boom"},
      {"Start", "Start of bad stopped by an exception: boom"},
      {"FixedUpdate", "FixedUpdate of bad stopped by an exception: boom"},
      {"Update", "Update of bad stopped by an exception: boom"},
      {"LateUpdate", "LateUpdate of bad stopped by an exception: boom"},
      {"OnDisable", "OnDisable of bad stopped by an exception: boom"},
      {"OnDestroy", "OnDestroy of bad stopped by an exception: boom"},
      {"Invoke", "Invoke(later) of bad stopped by an exception: boom"},
      {"Until", "Routine of bad stopped by an exception: boom"},
      {"FixedStep", "Scene system FixedStep stopped by an exception: boom"},
      {"ProcessInput", "Scene system ProcessInput stopped by an exception: boom"},
      {"FrameStep", "Scene system FrameStep stopped by an exception: boom"},
  };
  for (const Case& c : cases) {
    engine::Scene fresh("fresh", nullptr);
    fresh.Load();
    ThrowingSystem system;
    system.throwIn = c.callback;
    fresh.AddSystem(&system);
    // The journal is shared between cases, so counts would add up without this.
    Journal().clear();
    engine::LogCapture log;

    NextThrowIn() = c.callback;
    GameObject* bad = GameObject::Create("bad");
    bad->AddComponent<Thrower>();
    AddRecorder(bad, "after");  // the same object's next behaviour
    AddRecorder(GameObject::Create("good"), "good");
    // Watches the object without relying on the raw pointer, which must not be used once the
    // object is destroyed.
    engine::Ref<GameObject> badRef(bad);
    // Three frames with both objects active and one after the destruction below give "good" four
    // updates and "after" three.
    for (int i = 0; i < 3; ++i) fresh.Tick(kFrame);
    bad->SetActive(false);
    engine::Destroy(bad);
    fresh.Tick(kFrame);

    // A ticking mark left set by the exception would make the scene ignore its next Tick, which
    // the last log check also rules out.
    EXPECT_FALSE(fresh.isTicking()) << c.callback;
    EXPECT_FALSE(badRef) << c.callback << ": the failing object is still destroyed";
    EXPECT_EQ(Count("good:Update"), 4u) << c.callback << ": every frame ran to its end";
    EXPECT_EQ(Count("after:Update"), 3u) << c.callback;
    EXPECT_EQ(Count("after:OnDisable"), 1u) << c.callback;
    EXPECT_EQ(Count("after:OnDestroy"), 1u) << c.callback;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.callback;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Scene::Tick called from inside a frame; ignored")) << c.callback;
    // The system is declared after the scene and is destroyed first, so it has to be taken out
    // before the case ends.
    fresh.RemoveSystem(&system);
  }
}

TEST_F(CoreTest, ABuilderThatThrowsLeavesTheSceneUsable) {
  engine::Prefab broken("broken", [](GameObject& root) {
    // Adds a component before throwing, so there is a half-built object to clean up.
    AddRecorder(&root, "part");
    throw std::runtime_error("bad prefab");
  });
  engine::LogCapture log;
  EXPECT_EQ(engine::Instantiate(broken), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Instantiate(broken) stopped by an exception: bad prefab"));
  EXPECT_TRUE(scene.rootObjects().empty()) << "the half-built copy is removed";

  // Later objects wake at once again: the failed build left no deferral open.
  Journal().clear();
  AddRecorder(GameObject::Create("next"), "next");
  EXPECT_THAT(Journal(), ::testing::ElementsAre("next:Awake", "next:OnEnable"));

  engine::Scene failing("failing", [](engine::Scene&) {
    AddRecorder(GameObject::Create("first"), "first");
    throw std::runtime_error("bad scene");
  });
  // Cleared before Load, so the sequence checked below covers waking as well as the first frame.
  Journal().clear();
  failing.Load();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene failing: building stopped by an exception: bad scene"));
  // What was built before the failure runs; the scene keeps ticking.
  failing.Tick(kFrame);
  EXPECT_THAT(Journal(), ::testing::ElementsAre("first:Awake", "first:OnEnable", "first:Start", "first:FixedUpdate",
                                                "first:Update", "first:LateUpdate"));
}

}  // namespace
