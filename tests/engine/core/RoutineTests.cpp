/*
 * Runs routines in a test scene one frame at a time and checks in which frame each step happens
 * and when a routine is over. The behaviours write their steps as text of the form step@frame, and
 * the tests compare the whole list, so a late, extra or missing step fails. The cases about
 * stopping and destruction count live coroutine frames in a struct on the test's stack, which can
 * still be read once the behaviour is gone. The last test times Invoke calls by the same frame
 * count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace coretest;
using engine::GameObject;
using engine::Routine;
using ::testing::ElementsAre;

namespace {

// Notes each step of its routines with the frame it ran in.
class Runner : public engine::Behaviour {
 public:
  std::vector<std::string> steps;
  // Polled by the condition in WaitReady; the test flips it between frames.
  bool ready = false;
  // Set from the result of StartRoutine. A routine may read it only after its first wait, because
  // the part before that wait runs while StartRoutine has not yet returned.
  engine::RoutineHandle self;

  void Note(const std::string& what) { steps.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }

  // Waits once per turn, so count frames pass. With 2 the notes are begin, frame, frame, end, and
  // end shares the frame of the last step since no wait lies between them. With 0 there is no wait
  // at all.
  Routine Frames(int count) {
    Note("begin");
    for (int i = 0; i < count; ++i) {
      co_await engine::NextFrame{};
      Note("frame");
    }
    Note("end");
  }
  Routine Wait(float seconds) {
    co_await engine::Seconds(seconds);
    Note("waited");
  }
  Routine WaitReady() {
    // The lambda captures this, not the value of ready, so each check sees what the test has set
    // since the last one.
    co_await engine::Until([this] { return ready; });
    Note("ready");
  }
  Routine Child() {
    Note("child");
    co_await engine::NextFrame{};
    Note("child done");
  }
  Routine Parent() {
    co_await Child();
    Note("parent resumed");
    co_await Child();  // a nested routine with no wait at the end still returns at once
    Note("parent end");
  }
  Routine StopsItself() {
    co_await engine::NextFrame{};
    Note("before");
    // Stopping from inside only takes hold at the next co_await: the code up to there still runs,
    // and the handle still reports a running routine.
    StopRoutine(self);
    EXPECT_TRUE(self.isRunning());  // still on the stack
    co_await engine::NextFrame{};
    Note("after stop");  // never reached
  }
  Routine Forever() {
    // Has no end of its own, so a handle that stops running proves that something outside ended
    // it.
    for (;;) {
      co_await engine::NextFrame{};
      Note("tick");
    }
  }
  Routine DestroysOwner() {
    co_await engine::NextFrame{};
    // Destroy leaves the object in place until later in the frame, so the Note that follows still
    // writes to a live behaviour.
    engine::Destroy(gameObject());
    Note("asked");
    co_await engine::NextFrame{};
    Note("after owner gone");
  }
};

class RoutineTest : public CoreTest {
 protected:
  // The CoreTest base is built before this initializer runs, and each test gets a fresh fixture,
  // so steps always starts out empty.
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitAndNotAgainInTheStartingFrame) {
  auto handle = runner->StartRoutine(runner->Frames(2));
  // No frame has run yet: StartRoutine itself carried the body as far as its first co_await.
  EXPECT_THAT(runner->steps, ElementsAre("begin@0"));
  EXPECT_TRUE(handle.isRunning());
  // One frame more than the routine needs, so that a step too many would show in the list.
  Frames(3);
  EXPECT_THAT(runner->steps, ElementsAre("begin@0", "frame@1", "frame@2", "end@2"));
  EXPECT_FALSE(handle.isRunning());

  // Started inside a frame (from Update): the first resume is the next frame.
  struct Starter : Runner {
    // Three frames have passed already, so the two below are numbers 4 and 5. The routine begins
    // in 4 and must not be resumed later in that same frame.
    void Update() override {
      if (engine::Time::frameCount() == 4) StartRoutine(Frames(1));
    }
  };
  auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
  Frames(2);
  EXPECT_THAT(starter->steps, ElementsAre("begin@4", "frame@5", "end@5"));
}

TEST_F(RoutineTest, SecondsCountGameTimeExactlyWithSixtiethSteps) {
  runner->StartRoutine(runner->Wait(1.0f));
  // 59 steps of a sixtieth fall just short of one second and the 60th completes it. Rounding that
  // left the sum slightly under 1 would push the wait to frame 61.
  Frames(59);
  EXPECT_TRUE(runner->steps.empty());
  Frames(1);
  EXPECT_THAT(runner->steps, ElementsAre("waited@60"));

  runner->steps.clear();
  runner->StartRoutine(runner->Wait(0.0f));  // zero waits one frame
  EXPECT_TRUE(runner->steps.empty());
  Frames(1);
  EXPECT_THAT(runner->steps, ElementsAre("waited@61"));
}

TEST_F(RoutineTest, UntilChecksAtOnceThenEveryFrame) {
  runner->ready = true;
  runner->StartRoutine(runner->WaitReady());
  // The condition holds at the start, so the routine goes straight on without giving up a frame.
  EXPECT_THAT(runner->steps, ElementsAre("ready@0"));
  runner->steps.clear();
  runner->ready = false;
  runner->StartRoutine(runner->WaitReady());
  // Checks in frames 1 to 3 find the flag false; it is set before frame 4, which is where the note
  // appears.
  Frames(3);
  EXPECT_TRUE(runner->steps.empty());
  runner->ready = true;
  Frames(1);
  EXPECT_THAT(runner->steps, ElementsAre("ready@4"));
}

TEST_F(RoutineTest, NestedRoutinesHandBackInTheSameFrame) {
  // One handle covers the whole nest. Only the two waits inside Child cost a frame: in frame 1 the
  // first child ends, the parent goes on and the second child starts, all without a pause.
  auto handle = runner->StartRoutine(runner->Parent());
  Frames(2);
  EXPECT_THAT(runner->steps,
              ElementsAre("child@0", "child done@1", "parent resumed@1", "child@1", "child done@2", "parent end@2"));
  EXPECT_FALSE(handle.isRunning());
}

TEST_F(RoutineTest, AnotherKindOfAwaitableAfterANestedRoutineWaitsOneFrame) {
  // The nested frame is gone by then: resuming it would be a use after free.
  struct Plain : Runner {
    Routine Run() {
      co_await Child();
      // This awaitable carries no word on when to resume, and the routine is taken up again one
      // frame later: the child ends in frame 1, the note comes in frame 2.
      co_await std::suspend_always{};
      Note("plain resumed");
    }
  };
  auto* plain = GameObject::Create("plain")->AddComponent<Plain>();
  auto handle = plain->StartRoutine(plain->Run());
  Frames(2);
  EXPECT_THAT(plain->steps, ElementsAre("child@0", "child done@1", "plain resumed@2"));
  EXPECT_FALSE(handle.isRunning());
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextWait) {
  // The handle is stored before the first frame runs, so it is valid when the routine reads it in
  // frame 1.
  runner->self = runner->StartRoutine(runner->StopsItself());
  Frames(3);
  EXPECT_THAT(runner->steps, ElementsAre("before@1"));
  EXPECT_FALSE(runner->self.isRunning());
}

TEST_F(RoutineTest, StopRoutineStopAllAndDeactivationEndRoutines) {
  // Two runs of the same function: a handle stands for one run, so stopping a must leave b alone.
  auto a = runner->StartRoutine(runner->Forever());
  auto b = runner->StartRoutine(runner->Forever());
  runner->StopRoutine(a);
  EXPECT_FALSE(a.isRunning());
  EXPECT_TRUE(b.isRunning());
  runner->StopRoutine(a);                  // twice: ignored
  runner->StopRoutine(engine::RoutineHandle{});  // none: ignored
  Frames(1);
  // Two ticks here would mean that the stopped routine was resumed too.
  EXPECT_THAT(runner->steps, ElementsAre("tick@1"));

  runner->StopAllRoutines();
  EXPECT_FALSE(b.isRunning());

  // Disabling keeps a routine; deactivating the object (or a parent) ends it.
  auto c = runner->StartRoutine(runner->Forever());
  runner->enabled(false);
  EXPECT_TRUE(c.isRunning());
  GameObject* parent = GameObject::Create("parent");
  // Puts the runner below another object, so that the deactivation reaches it through the
  // hierarchy and not through a call on the runner itself.
  runner->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  EXPECT_FALSE(c.isRunning());

  // Opened only now, so the single warning counted below belongs to the refused start.
  engine::LogCapture log;
  auto d = runner->StartRoutine(runner->Forever());
  EXPECT_FALSE(d.isRunning()) << "an inactive object starts nothing";
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(RoutineTest, OwnerDestroyedFromInsideItsRoutine) {
  // The raw pointer dangles once the object is destroyed; the Ref turns false instead and can
  // still be asked.
  engine::Ref<Runner> ref(runner);
  auto handle = runner->StartRoutine(runner->DestroysOwner());
  // The routine asks for the destruction in frame 1. Were it resumed in frame 2, it would write to
  // the steps of a freed behaviour.
  Frames(3);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(handle.isRunning());
}

// Counts the routine frames still alive and the code that ran past a stop;
// kept outside the behaviour, which some cases free.
struct FrameCount {
  int alive = 0;
  int ranAfterStop = 0;
};

// Parent waits for Child, and each holds a Guard, so a running nest counts 2 alive. The child's
// ten-second wait is far longer than the test runs, so any code past it means that a stop did not
// hold.
class Nester : public engine::Behaviour {
 public:
  FrameCount* count = nullptr;
  engine::RoutineHandle self;
  bool stopInChild = false;

  // A local of a coroutine lives in its frame, so the destructor runs when the body finishes or
  // when the suspended frame is destroyed. Copying is deleted because a copy would lower the count
  // without having raised it.
  struct Guard {
    FrameCount* count;
    explicit Guard(FrameCount* c) : count(c) { ++count->alive; }
    ~Guard() { --count->alive; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  };

  // The counter comes as a parameter, which is kept in the coroutine frame, so counting does not
  // go through a behaviour that may be gone.
  Routine Child(FrameCount* c) {
    Guard guard(c);
    co_await engine::NextFrame{};
    // Read after the first wait, so the test can still set the flag once the routine has started.
    // The handle is that of the outer routine: the child stops the nest it is part of.
    if (stopInChild) StopRoutine(self);
    co_await engine::Seconds(10.0f);
    ++c->ranAfterStop;
  }
  Routine Parent(FrameCount* c) {
    Guard guard(c);
    co_await Child(c);
    ++c->ranAfterStop;
  }
};

TEST_F(RoutineTest, NestedFramesAreFreedHoweverTheRoutineEnds) {
  struct Case {
    const char* how;
    std::function<void(Nester*)> end;
  };
  // Each entry ends the routine from outside, except the last, which sets a flag and leaves the
  // stop to the child in frame 1.
  const std::vector<Case> cases = {
      {"StopRoutine", [](Nester* n) { n->StopRoutine(n->self); }},
      {"StopAllRoutines", [](Nester* n) { n->StopAllRoutines(); }},
      {"deactivation", [](Nester* n) { n->gameObject()->SetActive(false); }},
      {"Destroy", [](Nester* n) { engine::Destroy(n->gameObject()); }},
      {"DestroyImmediate", [](Nester* n) { engine::DestroyImmediate(n->gameObject()); }},
      {"component DestroyImmediate", [](Nester* n) { engine::DestroyImmediate(n); }},
      {"stop from inside the child", [](Nester* n) { n->stopInChild = true; }},
  };
  for (const Case& c : cases) {
    FrameCount count;
    auto* nester = GameObject::Create("nester")->AddComponent<Nester>();
    nester->count = &count;
    nester->self = nester->StartRoutine(nester->Parent(&count));
    // Both bodies have run to their first wait by the time StartRoutine returns, so both guards
    // exist.
    EXPECT_EQ(count.alive, 2) << c.how;
    // Copied out because several of the endings free the behaviour that holds the original.
    engine::RoutineHandle handle = nester->self;
    c.end(nester);
    // Leaves time for a Destroy that waits for the end of the frame and for the child that stops
    // itself.
    Frames(3);
    EXPECT_EQ(count.alive, 0) << c.how;
    EXPECT_EQ(count.ranAfterStop, 0) << c.how;
    EXPECT_FALSE(handle.isRunning()) << c.how;
  }
}

// A condition that ends its own routine (deactivating or destroying its
// object, stopping it) runs to its end before the routine's frames go.
class SelfEndingWaiter : public engine::Behaviour {
 public:
  FrameCount* count = nullptr;
  // Called from within the condition; the test sets it before it starts the routine.
  std::function<void(SelfEndingWaiter*)> end;
  engine::RoutineHandle self;

  Routine Watch(FrameCount* c) {
    Nester::Guard guard(c);
    // Until checks once at the start, before StartRoutine has returned and self is set.
    // Remembering that frame lets the condition put off the action until a later one.
    const int firstCheck = engine::Time::frameCount();
    co_await engine::Until([this, c, firstCheck] {
      if (engine::Time::frameCount() == firstCheck) return false;  // the first check runs inside the routine
      // Copied to the stack: the condition object itself lives in the frame.
      FrameCount* frames = c;
      SelfEndingWaiter* owner = this;
      // The member goes away with the waiter if the action destroys it, so the call runs on a copy
      // held on the stack.
      auto action = end;
      action(owner);
      // Only locals are used after the action. The guard of Watch keeps alive at 1 while the frame
      // exists, so 0 means it was freed too early.
      frames->ranAfterStop += frames->alive == 0 ? 1 : 0;  // freed under the running condition
      return true;
    });
  }
};

TEST_F(RoutineTest, AnUntilConditionThatEndsItsOwnRoutineFinishesBeforeTheFrameIsFreed) {
  struct Case {
    const char* how;
    std::function<void(SelfEndingWaiter*)> end;
  };
  const std::vector<Case> cases = {
      {"deactivation", [](SelfEndingWaiter* w) { w->gameObject()->SetActive(false); }},
      {"DestroyImmediate", [](SelfEndingWaiter* w) { engine::DestroyImmediate(w->gameObject()); }},
      {"StopAllRoutines", [](SelfEndingWaiter* w) { w->StopAllRoutines(); }},
      {"StopRoutine", [](SelfEndingWaiter* w) { w->StopRoutine(w->self); }},
  };
  for (const Case& c : cases) {
    FrameCount count;
    auto* waiter = GameObject::Create("waiter")->AddComponent<SelfEndingWaiter>();
    waiter->end = c.end;
    waiter->self = waiter->StartRoutine(waiter->Watch(&count));
    engine::RoutineHandle handle = waiter->self;
    Frames(3);
    EXPECT_EQ(count.ranAfterStop, 0) << c.how << ": the frame was freed while its condition ran";
    // Checked next to ranAfterStop: the frame must outlast the condition, but it still has to go
    // afterwards.
    EXPECT_EQ(count.alive, 0) << c.how;
    EXPECT_FALSE(handle.isRunning()) << c.how;
  }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithAnErrorLine) {
  struct Thrower : engine::Behaviour {
    bool after = false;
    Routine Boom() {
      co_await engine::NextFrame{};
      throw std::runtime_error("bad content");
    }
    Routine Outer() {
      // The exception from Boom comes out of this await and ends Outer as well, so the assignment
      // below is not reached.
      co_await Boom();
      after = true;
    }
  };
  auto* thrower = GameObject::Create("t")->AddComponent<Thrower>();
  engine::LogCapture log;
  auto handle = thrower->StartRoutine(thrower->Outer());
  Frames(2);
  EXPECT_FALSE(handle.isRunning());
  EXPECT_FALSE(thrower->after);
  // The log line names the owning object and carries the text of the exception.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Routine of t stopped by an exception: bad content"));
}

TEST_F(RoutineTest, InvokeFiresAfterItsDelayAndCanBeCancelled) {
  std::vector<std::string> fired;
  // Half a second at sixty frames a second is 30 frames, hence a@30.
  runner->Invoke("a", [&] { fired.push_back("a@" + std::to_string(engine::Time::frameCount())); }, 0.5f);
  runner->Invoke("b", [&] { fired.push_back("b"); }, 0.1f);
  EXPECT_TRUE(runner->IsInvoking("a"));
  runner->CancelInvoke("b");
  EXPECT_FALSE(runner->IsInvoking("b"));
  // Covers 29/60 s, short of the delay of a but well past the 0.1 s of b, which would have fired
  // around frame 6 had it not been cancelled.
  Frames(29);
  EXPECT_TRUE(fired.empty());
  Frames(1);
  EXPECT_THAT(fired, ElementsAre("a@30"));
  // Without a name it asks whether anything at all is still pending.
  EXPECT_FALSE(runner->IsInvoking());

  // Kept across deactivation, dropped with the component.
  runner->Invoke("c", [&] { fired.push_back("c"); }, 0.0f);
  // The call is already waiting when the object goes inactive, and it must fire all the same.
  runner->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_THAT(fired, ElementsAre("a@30", "c"));
  runner->Invoke("d", [&] { fired.push_back("d"); }, 0.1f);
  engine::Destroy(runner);
  Frames(2);
  EXPECT_THAT(fired, ElementsAre("a@30", "c"));
}

}  // namespace
