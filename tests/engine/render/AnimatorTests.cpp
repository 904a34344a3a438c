/*
 * Runs the Animator, which plays the named states of a controller, inside a ticking scene.
 * MakeModel wakes an object with an animator and an event receiver, Frames steps the scene at 60
 * frames per second, and each step moves the current clip and passes its events to receivers on
 * the same object. Those write to the shared journal as "what@frame", so most tests compare frame
 * numbers worked out from clip lengths. Several receivers act back on the animator or its object
 * in the middle of a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "RenderTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using testing::AnimationJournal;
using testing::ClipWithEvents;
using testing::EventNotes;

constexpr double kFrame = 1.0 / 60.0;

// A character model's states: a looping idle and run, and an attack that
// says when it is done.
std::shared_ptr<AnimatorController> ModelController() {
  auto controller = std::make_shared<AnimatorController>();
  // Added first, and the state the tests expect after activation.
  controller->AddState("Idle", ClipWithEvents("Idle", 1.0f, true, {}));
  controller->AddState("Run", ClipWithEvents("Run", 0.5f, true, {{0.25f, "Step"}}));
  // The state and its clip have different names: Play takes "Attack", while the clip list shows
  // "Bite Attack".
  controller->AddState("Attack", ClipWithEvents("Bite Attack", 0.5f, false, {{0.5f, "DidCompleteAttack"}}));
  return controller;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Clears what earlier tests wrote, since the journal outlives the fixture.
  AnimatorTest() { AnimationJournal().clear(); }

  // Made inactive and activated, the way a prefab copy wakes.
  Animator* MakeModel(const char* name = "model", std::shared_ptr<AnimatorController> controller = ModelController()) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    animator->runtimeAnimatorController = std::move(controller);
    // Kept in the fixture so that a test can set the prefix or reaction after the model has woken.
    notes = go->AddComponent<EventNotes>();
    go->SetActive(true);
    return animator;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.scene->Tick(kFrame);
  }

  testing::RenderTestScene world;
  EventNotes* notes = nullptr;
};

TEST_F(AnimatorTest, ListsItsClipsWithTheirNamesAndLengths) {
  auto controller = ModelController();
  // Four states now use three clips, and the list below must name the shared clip once.
  controller->AddState("Attack2", controller->FindState("Attack")->clip);  // a clip two states share
  Animator* animator = MakeModel("model", controller);
  std::vector<std::string> names;
  float attackLength = -1.0f;
  for (const auto& clip : animator->runtimeClips()) {
    names.push_back(clip->name());
    const bool isAttack = clip->name().find("Attack") != std::string::npos || clip->name().find("Bite") != std::string::npos;
    if (isAttack && attackLength < 0.0f) attackLength = clip->length();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Run", "Bite Attack"}));
  EXPECT_FLOAT_EQ(attackLength, 0.5f);
  // Without a controller the list is empty.
  EXPECT_TRUE(GameObject::Create("bare")->AddComponent<Animator>()->runtimeClips().empty());
}

TEST_F(AnimatorTest, EntersTheDefaultStateWhenActivatedAndPlaysStatesByName) {
  Animator* animator = MakeModel();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->Play("Run");
  // 15 frames are 0.25 s, half of the 0.5 s run clip.
  Frames(15);
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  animator->Play("Run");  // already playing: carries on
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  animator->Play("Run", 0.0f);  // an explicit time restarts it
  EXPECT_EQ(animator->normalizedTime(), 0.0f);

  LogCapture log;
  animator->Play("Fly");
  // An unknown name costs a warning and leaves the current state playing.
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Animator on 'model': no state named \"Fly\""}));

  // A controller given to an animator that is awake already starts at the next step.
  auto* late = GameObject::Create("late")->AddComponent<Animator>();
  // The animator woke without a controller, so it has no state and reports an empty name.
  EXPECT_EQ(late->currentStateName(), "");
  late->runtimeAnimatorController = ModelController();
  Frames(1);
  EXPECT_EQ(late->currentStateName(), "Idle");
}

// Plays the attack and waits its clip's length, as the characters do.
class Attacker : public Behaviour {
 public:
  Animator* animator = nullptr;
  int frame = 0;

 protected:
  void Update() override {
    // Compares for equality, so the routine starts in one chosen frame and not again in later
    // ones.
    if (Time::frameCount() == frame) StartRoutine(Attack());
  }

 private:
  Routine Attack() {
    animator->Play("Attack");
    // Reads the length right after Play, which works because Play switches the state at once.
    // Otherwise this would wait for the idle clip's full second.
    co_await Seconds(animator->currentClip()->length());
    testing::NoteFrame("waited");
  }
};

TEST_F(AnimatorTest, TheAttackEndEventFiresOnceAtTheClipsEndBeforeAWaitOfItsLengthEnds) {
  Animator* animator = MakeModel();
  auto* attacker = animator->gameObject()->AddComponent<Attacker>();
  attacker->animator = animator;
  attacker->frame = 3;
  Frames(80);
  // Played in frame 3's Update, the 0.5 s clip ends in the step of frame 32;
  // the wait of 0.5 s from frame 3's time resumes in frame 33.
  EXPECT_EQ(AnimationJournal(), (Journal{"DidCompleteAttack@32", "waited@33"}));
  EXPECT_TRUE(animator->IsInState("Attack"));  // holds its last pose
  // Normalized time runs on past 1 after a clip that does not loop has ended, so a value above 1
  // tells that the attack is over.
  EXPECT_GT(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateDropsTheRestOfTheOldClipsEvents) {
  auto controller = ModelController();
  // Both events are due at the same time, so they belong to one step. The first switches the
  // state, and "Late" must then not be raised for a clip that is no longer playing.
  controller->AddState("Combo", ClipWithEvents("Combo", 0.25f, false, {{0.25f, "DidCompleteAttack"}, {0.25f, "Late"}}));
  Animator* animator = MakeModel("model", controller);
  // The reaction is a plain function pointer, so the lambda cannot capture anything and finds the
  // animator through the receiver it is given.
  notes->react = [](EventNotes& self, const std::string& eventName) {
    if (eventName == "DidCompleteAttack") self.GetComponent<Animator>()->Play("Run");
  };
  animator->Play("Combo");
  Frames(40);
  // Run starts in frame 15's step and moves on from frame 16: its step at 0.25 s comes in frame 30.
  EXPECT_EQ(AnimationJournal(), (Journal{"DidCompleteAttack@15", "Step@30"}));
}

TEST_F(AnimatorTest, LoopingStatesRaiseTheirEventsEveryLoopAtTheAnimatorsSpeed) {
  Animator* animator = MakeModel();
  animator->Play("Run");
  Frames(120);
  // 120 frames are 2 s, or four loops of the 0.5 s run with one step each. Double speed adds eight
  // in the same time, making 12, and speed 0 adds none.
  EXPECT_EQ(AnimationJournal().size(), 4u);
  animator->speed = 2.0f;
  Frames(120);
  EXPECT_EQ(AnimationJournal().size(), 12u);
  animator->speed = 0.0f;
  Frames(120);
  EXPECT_EQ(AnimationJournal().size(), 12u);
}

TEST_F(AnimatorTest, InactiveOrStoppedAnimatorsRaiseNothingAndWakeInTheirDefaultState) {
  Animator* animator = MakeModel();
  animator->Play("Run");
  animator->gameObject()->SetActive(false);
  LogCapture log;
  animator->Play("Attack");  // refused while inactive
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  Frames(60);
  EXPECT_TRUE(AnimationJournal().empty());
  animator->gameObject()->SetActive(true);
  // Reactivation enters the default state from its start; the run that was playing before is
  // forgotten.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->normalizedTime(), 0.0f);

  animator->Play("Run");
  animator->StopPlayback();
  EXPECT_FALSE(animator->isPlaying());
  Frames(60);
  EXPECT_TRUE(AnimationJournal().empty());
  animator->Play("Run");  // plays again from its start
  Frames(15);
  // 60 inactive frames, 60 stopped ones and 15 of running make 135, which puts the step 0.25 s
  // after the last Play.
  EXPECT_EQ(AnimationJournal(), (Journal{"Step@135"}));
}

TEST_F(AnimatorTest, EventsReachOnlyTheEnabledReceiversOnTheAnimatorsOwnObject) {
  Animator* animator = MakeModel();
  notes->prefix = "first:";
  auto* disabled = animator->gameObject()->AddComponent<EventNotes>();
  disabled->prefix = "disabled:";
  disabled->enabled(false);
  animator->gameObject()->AddComponent<EventNotes>()->prefix = "second:";
  GameObject::Create("child", animator->transform())->AddComponent<EventNotes>()->prefix = "child:";
  animator->Play("Run");
  Frames(15);
  // Enabled receivers are called in the order they were added. The disabled one and the one on the
  // child object hear nothing.
  EXPECT_EQ(AnimationJournal(), (Journal{"first:Step@15", "second:Step@15"}));
}

TEST_F(AnimatorTest, AFailingReceiverIsLoggedAndAReceiverMayDestroyTheObject) {
  Animator* animator = MakeModel("wolf");
  // EventNotes writes its journal line before it reacts, so this receiver still leaves "Step@15"
  // although it throws.
  notes->react = [](EventNotes&, const std::string&) { throw std::runtime_error("no bite"); };
  auto* destroyer = animator->gameObject()->AddComponent<EventNotes>();
  destroyer->prefix = "last:";
  // Destroys the object while its own event is being delivered. The step has to end cleanly, and
  // the run's next event, due in frame 45, must not come.
  destroyer->react = [](EventNotes& self, const std::string&) { DestroyImmediate(self.gameObject()); };
  LogCapture log;
  animator->Play("Run");
  Frames(60);
  EXPECT_EQ(AnimationJournal(), (Journal{"Step@15", "last:Step@15"}));
  // The exception is caught per receiver and logged with the event, the object and its message,
  // which is why the second receiver was still called.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Animation event \"Step\" on 'wolf': a receiver failed (no bite)"}));
}

TEST_F(AnimatorTest, ClipTracksMoveTheModel) {
  auto controller = std::make_shared<AnimatorController>();
  auto hop = std::make_shared<AnimationClip>("Hop", 0.5f, true);
  hop->AddTrack({"", AnimatedProperty::PositionY, "", AnimationCurve::Linear({Vector2(0, 0), Vector2(0.5f, 1)})});
  controller->AddState("Hop", hop);
  Animator* animator = MakeModel("hopper", controller);
  Frames(15);
  // 15 frames are half of the 0.5 s ramp from 0 to 1.
  EXPECT_NEAR(animator->transform()->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TweensAdvanceBeforeAnimatorsInAFrame) {
  auto controller = std::make_shared<AnimatorController>();
  // An event at time 0 is raised by the first step, which puts it in the same frame as the tween's
  // first update.
  controller->AddState("Pose", ClipWithEvents("Pose", 1.0f, false, {{0.0f, "Begin"}}));
  MakeModel("first", controller);  // the animation step is attached before any tween
  Tween::Value(GameObject::Create("bar"), 0.0f, 1.0f, 1.0f).OnUpdate([](float) {
    if (Time::frameCount() == 1) testing::NoteFrame("tween");
  });
  Frames(1);
  // The tween comes first although it was made last, so the order does not depend on which system
  // was attached earlier.
  EXPECT_EQ(AnimationJournal(), (Journal{"tween@1", "Begin@1"}));
}

}  // namespace
}  // namespace engine
