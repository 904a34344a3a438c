/*
 * Runs tweens frame by frame in a real scene and checks which callbacks fire, in which order and
 * with which values. Most tests create a target object, start tweens on it, call Frames to tick
 * the scene and then compare the journal that the callbacks wrote through Note. A default frame
 * lasts 0.125 seconds, so a tween of 0.5 seconds takes four frames and the expected numbers are
 * exact fractions. Later groups cover moves, cancelling, and what happens when targets, scenes or
 * callbacks go away or fail while tweens are running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "TweenTestScene.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using testing::kStep;

class TweenValues : public testing::TweenTest {};

TEST_F(TweenValues, AFloatRunsStartUpdatesAndCompleteInOrderAndLandsOnItsEndValue) {
  GameObject* box = GameObject::Create("box");
  Tween::Value(box, 0.1f, 0.3f, 0.5f)
      .OnStart([this] { Note("start"); })
      .OnUpdate([this](float v) { Note("update", v); })
      .OnComplete([this] { Note("complete"); });
  EXPECT_TRUE(Tween::IsTweening(box));
  // The tween needs four frames, each adding a quarter of 0.2: 0.15, 0.2, 0.25, 0.3. The two extra
  // frames would show any callback after completion.
  Frames(6);
  EXPECT_EQ(journal, (Journal{"start", "update 0.15", "update 0.2", "update 0.25", "update 0.3", "complete"}));
  EXPECT_FALSE(Tween::IsTweening(box));
  EXPECT_EQ(World::current()->Get<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenValues, TheLastUpdateIsExactlyTheEndValue) {
  GameObject* box = GameObject::Create("box");
  float last = 0.0f;
  // 0.1 + (0.7 - 0.1) * 1 is not 0.7 in float arithmetic.
  Tween::Value(box, 0.1f, 0.7f, 0.3f).OnUpdate([&last](float v) { last = v; });
  Frames(3, 0.1);
  EXPECT_EQ(last, 0.7f);
}

TEST_F(TweenValues, AVectorFollowsItsEase) {
  GameObject* box = GameObject::Create("box");
  std::vector<Vector2> seen;
  Tween::Value(box, Vector2(0.0f, 0.0f), Vector2(100.0f, -40.0f), 0.25f)
      .SetEase(Ease::OutQuad)
      .OnUpdate([&seen](Vector2 v) { seen.push_back(v); });
  // Half time comes after frame 1 and the end after frame 2; the third frame must add no update,
  // hence two entries.
  Frames(3);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].x, 75.0f, 1e-4f);  // OutQuad is 3/4 of the way at half time
  EXPECT_NEAR(seen[0].y, -30.0f, 1e-4f);
  EXPECT_EQ(seen[1], Vector2(100.0f, -40.0f));
}

TEST_F(TweenValues, TheDefaultEaseIsLinear) {
  GameObject* box = GameObject::Create("box");
  float seen = -1.0f;
  Tween::Value(box, 0.0f, 8.0f, 1.0f).OnUpdate([&seen](float v) { seen = v; });
  Frames(2);
  // Two frames are a quarter of the second, and a quarter of 8 is 2. A quadratic ease would give
  // 0.5 or 3.5 here.
  EXPECT_FLOAT_EQ(seen, 2.0f);
}

TEST_F(TweenValues, ADelayHoldsBackStartAndUpdatesAndIsPartOfIsTweening) {
  GameObject* box = GameObject::Create("box");
  Tween::Value(box, 0.0f, 1.0f, 0.25f)
      .SetDelay(0.25f)
      .OnStart([this] { Note("start", Time::time()); })
      .OnUpdate([this](float v) { Note("update", v); })
      .OnComplete([this] { Note("complete", Time::time()); });
  Frames(1);
  EXPECT_TRUE(journal.empty());
  // A tween still waiting out its delay counts as active.
  EXPECT_TRUE(Tween::IsTweening(box));
  Frames(3);
  // The delay is used up exactly at the end of frame 2, with no time left over, so that frame
  // starts the tween and reports progress 0. Frames 3 and 4 then bring 0.5 and 1.
  EXPECT_EQ(journal, (Journal{"start 0.25", "update 0", "update 0.5", "update 1", "complete 0.5"}));
}

TEST_F(TweenValues, AFrameLongerThanTheTweenRunsEveryCallbackAtOnce) {
  GameObject* box = GameObject::Create("box");
  Tween::Value(box, 0.0f, 1.0f, 0.1f)
      .SetDelay(0.05f)
      .OnStart([this] { Note("start"); })
      .OnUpdate([this](float v) { Note("update", v); })
      .OnComplete([this] { Note("complete"); });
  Tween::Value(box, 5.0f, 6.0f, 0.0f).OnUpdate([this](float v) { Note("instant", v); });
  Frames(1, 0.25);
  // Delay and duration take 0.15 of the 0.25 seconds, so a single update reports the end value
  // without steps in between. A tween of zero duration also ends in its first frame. The two run
  // in the order they were made.
  EXPECT_EQ(journal, (Journal{"start", "update 1", "complete", "instant 6"}));
}

// Makes a tween in Update or LateUpdate of the frame a test picks.
class TweenMaker : public Behaviour {
 public:
  int frame = -1;
  bool inLateUpdate = false;
  // Belongs to the test, which must keep the vector alive while frames run.
  std::vector<float>* seen = nullptr;

 protected:
  void Update() override {
    if (!inLateUpdate) Make();
  }
  void LateUpdate() override {
    if (inLateUpdate) Make();
  }

 private:
  void Make() {
    // The exact match makes one tween per component, although this is called each frame.
    if (Time::frameCount() != frame) return;
    // The callback captures a copy of the pointer and so doesn't depend on this component.
    std::vector<float>* out = seen;
    Tween::Value(gameObject(), 0.0f, 1.0f, 1.0f).OnUpdate([out](float v) { out->push_back(v); });
  }
};

TEST_F(TweenValues, ATweenAdvancesByEachFrameFromTheFrameItIsMadeInBeforeTheTweenStep) {
  std::vector<float> early;
  std::vector<float> late;
  auto* inUpdate = GameObject::Create("early")->AddComponent<TweenMaker>();
  inUpdate->frame = 2;
  inUpdate->seen = &early;
  auto* inLateUpdate = GameObject::Create("late")->AddComponent<TweenMaker>();
  inLateUpdate->frame = 2;
  inLateUpdate->inLateUpdate = true;
  inLateUpdate->seen = &late;
  Frames(3);
  // Update comes before the tween step, so the tween already moves in frame 2. LateUpdate comes
  // after it, so the other one first moves in frame 3.
  EXPECT_EQ(early, (std::vector<float>{0.125f, 0.25f}));  // frames 2 and 3
  EXPECT_EQ(late, (std::vector<float>{0.125f}));          // frame 3 only
}

class TweenMoves : public testing::TweenTest {};

TEST_F(TweenMoves, LocalAndWorldMovesSetTheirPositionAndReportIt) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->position(Vector3(10.0f, 0.0f, 0.0f));
  GameObject* body = GameObject::Create("body", parent->transform());
  Tween::MoveLocal(body, Vector3(0.0f, 2.0f, 0.0f), 0.5f);
  Frames(2);
  EXPECT_EQ(body->transform()->localPosition(), Vector3(0.0f, 1.0f, 0.0f));
  // The local move is halfway at y = 1, and the parent's offset of 10 is added on top in world
  // space.
  EXPECT_EQ(body->transform()->position(), Vector3(10.0f, 1.0f, 0.0f));

  GameObject* coin = GameObject::Create("coin", parent->transform());
  std::vector<Vector3> reported;
  Tween::Move(coin, Vector3(5.0f, 5.0f, 5.0f), 0.5f).SetDelay(0.25f).OnUpdate([&reported](const Vector3& p) {
    reported.push_back(p);
  });
  Frames(1);
  coin->transform()->position(Vector3(3.0f, 3.0f, 3.0f));  // a move starts from where the object is after its delay
  Frames(3);
  // Frame 2 ends the delay and takes the start from the position set by hand, 3. Each later frame
  // covers a quarter of the way to 5: 3.5, then 4. A start taken when the tween was made would
  // have been (10, 0, 0).
  EXPECT_EQ(reported, (std::vector<Vector3>{Vector3(3.0f), Vector3(3.5f), Vector3(4.0f)}));
  EXPECT_EQ(coin->transform()->position(), Vector3(4.0f));
  Frames(2);
  EXPECT_EQ(coin->transform()->position(), Vector3(5.0f));
  // The goal is in world space, so the local x is 5 - 10 = -5.
  EXPECT_EQ(coin->transform()->localPosition(), Vector3(-5.0f, 5.0f, 5.0f));
}

TEST_F(TweenMoves, StoppingAnObjectsTweensAndMovingAgainStartsFromWhereItIs) {
  GameObject* body = GameObject::Create("body");
  Tween::MoveLocal(body, Vector3(0.0f, 4.0f, 0.0f), 1.0f);
  Frames(2);  // y = 1
  EXPECT_EQ(Tween::Cancel(body), 1);
  Tween::MoveLocal(body, Vector3(0.0f, -1.0f, 0.0f), 0.25f);
  Frames(1);
  // The second move starts at y = 1 and goes to -1 in two frames, so it passes 0 after the first.
  EXPECT_EQ(body->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
  Frames(1);
  EXPECT_EQ(body->transform()->localPosition(), Vector3(0.0f, -1.0f, 0.0f));
  // Enough frames for a first move that was still running to pull the object away from -1.
  Frames(4);
  EXPECT_EQ(body->transform()->localPosition(), Vector3(0.0f, -1.0f, 0.0f));  // the first move stays stopped
}

class TweenCancel : public testing::TweenTest {};

TEST_F(TweenCancel, ByNameEndsEveryTweenOfThatNameWithoutCallbacks) {
  GameObject* bar = GameObject::Create("bar");
  Tween::Value(bar, 0.0f, 1.0f, 0.5f).SetName("progressTween").OnUpdate([this](float v) { Note("a", v); }).OnComplete([this] {
    Note("a done");
  });
  Tween::Value(bar, 0.0f, 1.0f, 0.5f).SetName("progressTween").SetDelay(0.5f).OnStart([this] { Note("b start"); });
  Tween::Value(bar, 0.0f, 1.0f, 0.25f).SetName("other").OnComplete([this] { Note("other done"); });
  Frames(1);
  // Counts the delayed tween too, although it hasn't started. The second call finds none left.
  EXPECT_EQ(Tween::CancelByName("progressTween"), 2);
  EXPECT_EQ(Tween::CancelByName("progressTween"), 0);
  // Stop-then-start under the same name in one go: the new one runs.
  Tween::Value(bar, 0.5f, 1.0f, 0.25f).SetName("progressTween").OnComplete([this] { Note("again done"); });
  Frames(8);
  // "other" ends in frame 2. The new tween is made after frame 1 and ends in frame 3, so it comes
  // last.
  EXPECT_EQ(journal, (Journal{"a 0.25", "other done", "again done"}));
}

TEST_F(TweenCancel, ByObjectEndsOnlyThatObjectsTweens) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tween::Value(a, 0.0f, 1.0f, 0.5f).OnComplete([this] { Note("a1"); });
  Tween::MoveLocal(a, Vector3(1.0f), 0.5f).SetDelay(1.0f).OnStart([this] { Note("a2"); });
  Tween::Value(b, 0.0f, 1.0f, 0.5f).OnComplete([this] { Note("b"); });
  EXPECT_EQ(Tween::Cancel(a), 2);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_TRUE(Tween::IsTweening(b));
  // 1.5 seconds, as long as the delayed move would have needed with its delay, so a move that
  // survived would show in the journal and in the position of a.
  Frames(12);
  EXPECT_EQ(journal, (Journal{"b"}));
  EXPECT_EQ(a->transform()->localPosition(), Vector3(0.0f));
  EXPECT_EQ(Tween::Cancel(nullptr), 0);
}

TEST_F(TweenCancel, AHandleMeansItsOwnTweenOnlyEvenAfterItsSlotIsReused) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // With a duration of zero it ends in the next frame, which frees its slot for the second tween.
  TypedTween<float> first = Tween::Value(a, 0.0f, 1.0f, 0.0f);
  EXPECT_TRUE(first.isActive());
  Frames(1);
  EXPECT_FALSE(first.isActive());
  TypedTween<float> second = Tween::Value(b, 0.0f, 1.0f, 1.0f).SetName("second");
  // The ended tween's handle must not reach the new tween in the same slot.
  first.Cancel();
  first.SetName("renamed").SetDelay(5.0f);
  EXPECT_TRUE(second.isActive());
  // Had the old handle still reached the slot, this would find the second tween under its new
  // name.
  EXPECT_EQ(Tween::CancelByName("renamed"), 0);
  second.Cancel();
  EXPECT_FALSE(second.isActive());
  EXPECT_FALSE(Tween::IsTweening(b));
}

class TweenSafety : public testing::TweenTest {};

// What a game callback would touch: freed memory once its object is gone.
class Owner : public Behaviour {};

TEST_F(TweenSafety, CallbacksMayStartAndCancelTweensWhileTweensAdvance) {
  GameObject* obj = GameObject::Create("obj");
  // Declared first so that the killer's callback can refer to it, and assigned below once its
  // tween exists. The killer must be made before the victim, because tweens advance in the order
  // they were made.
  Tween victim;
  Tween::Value(obj, 0.0f, 1.0f, 1.0f).OnUpdate([this, &victim](float v) {
    Note("killer", v);
    if (v >= 0.25f) victim.Cancel();  // a tween later in this frame's list
  });
  victim = Tween::Value(obj, 0.0f, 1.0f, 1.0f).OnUpdate([this](float v) { Note("victim", v); });
  Tween self;
  self = Tween::Value(obj, 0.0f, 1.0f, 1.0f).OnUpdate([this, &self](float v) {
    Note("self", v);
    self.Cancel();  // ends itself from inside its own callback
  });
  GameObject* chain = GameObject::Create("chain");
  // The chain tween is already inactive when its completion runs, hence "chain free". The tween
  // made in that callback waits for the next frame: halfway from 10 to 20 is 15, then 20.
  Tween::Value(chain, 0.0f, 1.0f, 0.125f).OnComplete([this, chain] {
    Note(Tween::IsTweening(chain) ? "chain busy" : "chain free");
    Tween::Value(chain, 10.0f, 20.0f, 0.25f).OnUpdate([this](float v) { Note("next", v); });
  });
  Frames(3);
  // In frame 2 the killer reaches 0.25 and cancels the victim before its turn, so there is no
  // second victim entry. The self tween cancelled itself in frame 1.
  EXPECT_EQ(journal, (Journal{"killer 0.125", "victim 0.125", "self 0.125", "chain free",  // frame 1
                              "killer 0.25", "next 15",                                     // frame 2
                              "killer 0.375", "next 20"}));
}

TEST_F(TweenSafety, ADestroyedTargetEndsItsTweensSilently) {
  GameObject* label = GameObject::Create("label");
  auto* owner = label->AddComponent<Owner>();  // what a game callback would touch
  int updates = 0;
  int completes = 0;
  Tween::Value(label, 0.0f, 1.0f, 1.0f)
      .OnUpdate([owner, &updates](float) {
        ++updates;
        (void)owner->enabled();  // freed memory if this ran after the destroy
      })
      .OnComplete([owner, &completes] {
        ++completes;
        (void)owner->enabled();
      });
  Frames(2);
  // Destroy is deferred, so the next frame still updates the tween once: two updates before plus
  // this one make 3.
  Destroy(label);
  Frames(1);  // the destroy lands at the end of this frame, after its update
  EXPECT_EQ(updates, 3);
  Frames(10);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(World::current()->Get<TweenSystem>().activeCount(), 0);

  // Destroyed from inside its own callback: no further call.
  GameObject* coin = GameObject::Create("coin");
  Tween::Value(coin, 0.0f, 1.0f, 0.5f)
      .OnUpdate([this, coin](float v) {
        Note("update", v);
        // DestroyImmediate removes the target during the tween's first update, at 0.125 / 0.5 =
        // 0.25. The journal must hold that one entry and no completion.
        if (v >= 0.25f) DestroyImmediate(coin);
      })
      .OnComplete([this] { Note("complete"); });
  Frames(4);
  EXPECT_EQ(journal, (Journal{"update 0.25"}));
}

TEST_F(TweenSafety, ADestroyedOrReloadedSceneTakesItsTweensWithIt) {
  int calls = 0;
  auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
  Tween::Value(owner->gameObject(), 0.0f, 1.0f, 1.0f).OnUpdate([owner, &calls](float) {
    ++calls;
    (void)owner->enabled();
  });
  scene->Reload();
  // The tween would report in the first frame after the reload if it had survived, using an owner
  // that is gone.
  Frames(2);
  EXPECT_EQ(calls, 0);

  auto* again = GameObject::Create("again")->AddComponent<Owner>();
  Tween::Value(again->gameObject(), 0.0f, 1.0f, 1.0f).OnComplete([again, &calls] {
    ++calls;
    (void)again->enabled();
  });
  // Assigning the new scene directly would build it while the old one still exists; the reset
  // makes sure that the old one goes first.
  scene.reset();
  scene = std::make_unique<Scene>("next", [](Scene&) {});
  scene->Load();
  GameObject* fresh = GameObject::Create("fresh");
  Tween::Value(fresh, 0.0f, 1.0f, 0.25f).OnComplete([this] { Note("fresh done"); });
  // Ten frames are 1.25 seconds, longer than the one-second tween of the old scene, so a survivor
  // would have completed and raised calls.
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(journal, (Journal{"fresh done"}));
}

TEST_F(TweenSafety, EachSceneAdvancesOnlyItsOwnObjectsTweens) {
  GameObject* here = GameObject::Create("here");
  Scene other("other", [](Scene&) {});
  other.Load();
  GameObject* there = GameObject::Create("there");  // in the newest scene
  Tween::Value(here, 0.0f, 1.0f, 1.0f).OnUpdate([this](float v) { Note("here", v); });
  Tween::Value(there, 0.0f, 1.0f, 1.0f).OnUpdate([this](float v) { Note("there", v); });
  other.Tick(kStep);
  scene->Tick(kStep);
  // One entry for each tick. Tweens advanced by both scenes would give four entries and values of
  // 0.25.
  EXPECT_EQ(journal, (Journal{"there 0.125", "here 0.125"}));
}

TEST_F(TweenSafety, AThrowingCallbackIsLoggedWithItsObjectAndEndsOnlyItsTween) {
  LogCapture log;
  GameObject* bad = GameObject::Create("thrower");
  GameObject* good = GameObject::Create("good");
  Tween broken = Tween::Value(bad, 0.0f, 1.0f, 0.5f)
                     .SetName("shaky")
                     .OnUpdate([](float) { throw std::runtime_error("boom"); })
                     .OnComplete([this] { Note("bad done"); });
  Tween::Value(good, 0.0f, 1.0f, 0.25f).OnComplete([this] { Note("good done"); });
  // Four frames are the full length of the broken tween. If it went on after the throw in frame 1,
  // it would log more errors or note "bad done".
  Frames(4);
  EXPECT_FALSE(broken.isActive());
  EXPECT_EQ(journal, (Journal{"good done"}));
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "Tween \"shaky\" on 'thrower': the update callback failed (boom); the tween ends"}));
}

TEST_F(TweenSafety, NoTargetMeansNoTweenAndAClearError) {
  LogCapture log;
  // The handle returned for a null target is inactive, but the setters can still be chained on it
  // without effect.
  TypedTween<float> none = Tween::Value(nullptr, 0.0f, 1.0f, 1.0f).SetDelay(1.0f).OnComplete([this] { Note("x"); });
  EXPECT_FALSE(none.isActive());
  Frames(10);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween::Value: no target object; nothing is tweened"));
}

TEST_F(TweenSafety, EndedTweensGiveTheirSlotsBack) {
  GameObject* obj = GameObject::Create("obj");
  // Four new tweens a frame, each living two frames; chains restart from
  // their own completion.
  auto makeFrame = [obj] {
    for (int i = 0; i < 4; ++i) Tween::Value(obj, 0.0f, 1.0f, 0.25f).SetName("burst");
  };
  for (int i = 0; i < 10; ++i) {
    // With a life of two frames there are at most eight tweens at once: four new ones and four in
    // their second frame. The ten rounds reach that peak before the capacity is taken as the
    // measure.
    makeFrame();
    Frames(1);
  }
  const size_t warm = World::current()->Get<TweenSystem>().capacity();
  for (int i = 0; i < 2000; ++i) {
    makeFrame();
    // Mixes cancelled tweens with completed ones, so both ways of ending must free their slots.
    // Otherwise 8000 more tweens would push the capacity up.
    if (i % 7 == 0) Tween::CancelByName("burst");
    Frames(1);
  }
  EXPECT_EQ(World::current()->Get<TweenSystem>().capacity(), warm);
}

}  // namespace
}  // namespace engine
