/*
 * Runs fades frame by frame and checks when the fader sends its two events and how the canvas
 * group's alpha moves around them. SetUp loads the interface without a battle and connects a
 * listener that stamps game events with the engine clock, while RunToEnd records time, alpha and
 * activity after each tick. The tests compare these records with 0.5 s of covering, a 0.2 s
 * covered pause and 0.5 s of uncovering. Config::fadeActionCompleted is the shared flag by which a
 * listener keeps the screen covered for longer.
 */
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Config.h"
#include "tests/game/ui/flow/UiFlowTestScene.h"

namespace {

using Orvik::Config;
using Orvik::GameEventType;

// Frame-exact comparisons of waits would restate the clock; two frames of
// slack still tell a missing 0.2 s pause or a doubled fade apart.
constexpr double kSlack = 2.0 / 60.0;

class FaderTest : public OrvikTest::UiFlowTestScene {
 protected:
  struct Sample {
    double time;
    float alpha;
    bool active;
  };

  void SetUp() override {
    LoadUi();
    Tick();
    // Connected after loading and the first tick, so sentAt holds no events from the scene's
    // start.
    timings = Orvik::EventManager::gameEvent.Connect([this](GameEventType type) {
      sentAt.push_back({type, engine::Time::timeAsDouble()});
    });
  }

  float alpha() const { return fader->GetComponent<engine::CanvasGroup>()->alpha(); }
  bool faderActive() const { return fader->gameObject()->activeSelf(); }

  // Ticks until the fader's object goes inactive, sampling every frame.
  std::vector<Sample> RunToEnd(int maxFrames = 600) {
    // The frame limit turns a fade that never finishes into a failed check instead of a hang. For
    // a finished fade the last sample follows the tick that switched the object off, so its active
    // is false.
    std::vector<Sample> samples;
    for (int i = 0; i < maxFrames && faderActive(); ++i) {
      Tick();
      samples.push_back({engine::Time::timeAsDouble(), alpha(), faderActive()});
    }
    return samples;
  }

  // Gives the time of the first sending. A type that was not sent records a failure and yields -1,
  // and the calling test carries on.
  double SentAt(GameEventType type) const {
    for (const auto& [sent, time] : sentAt) {
      if (sent == type) return time;
    }
    ADD_FAILURE() << "not sent: " << Orvik::ToString(type);
    return -1.0;
  }

  struct Sent {
    GameEventType type;
    double time;
  };
  std::vector<Sent> sentAt;
  Orvik::EventConnection timings;
};

TEST_F(FaderTest, WithoutAListenerTheScreenStaysCoveredForAFifthOfASecond) {
  const double start = engine::Time::timeAsDouble();
  fader->FadeWithEvents(GameEventType::ShallStartBattle, GameEventType::ShowMainBackground);
  EXPECT_TRUE(faderActive());
  EXPECT_LT(alpha(), 0.1f);

  const std::vector<Sample> samples = RunToEnd();
  ASSERT_FALSE(faderActive());
  const double covered = SentAt(GameEventType::ShallStartBattle);
  const double uncovered = SentAt(GameEventType::ShowMainBackground);
  EXPECT_NEAR(covered - start, 0.5, kSlack);
  // The second event goes out when the uncovering ends, so the pause and the fade add up to 0.7 s.
  EXPECT_NEAR(uncovered - covered, 0.2 + 0.5, kSlack);

  // A value of -1 means that no uncovering has been seen yet. Alpha may not fall up to the first
  // event, nor rise from the first later sample below 1; what lies between is the pause.
  double fadeOutBegins = -1.0;
  float previous = 0.0f;
  for (const Sample& s : samples) {
    if (s.time <= covered) {
      EXPECT_GE(s.alpha, previous) << "covering at " << s.time;
      if (s.time == covered) {
        EXPECT_FLOAT_EQ(s.alpha, 1.0f);
      }
    } else if (s.alpha < 1.0f && fadeOutBegins < 0.0) {
      fadeOutBegins = s.time;
    }
    if (fadeOutBegins > 0.0) {
      EXPECT_LE(s.alpha, previous) << "uncovering at " << s.time;
    }
    previous = s.alpha;
  }
  EXPECT_NEAR(fadeOutBegins - covered, 0.2, kSlack);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  EXPECT_EQ(CountEvents(GameEventType::ShallStartBattle), 1);
  EXPECT_EQ(CountEvents(GameEventType::ShowMainBackground), 1);
  EXPECT_TRUE(Config::fadeActionCompleted);
}

TEST_F(FaderTest, AListenerWorkingBehindTheCoverHoldsItUntilItSetsTheFlag) {
  Orvik::EventConnection worker = Orvik::EventManager::gameEvent.Connect([](GameEventType type) {
    // Clearing the flag while the covering event is delivered makes the fader wait for the test to
    // set it again, instead of for its own 0.2 s.
    if (type == GameEventType::PrepareForBattle) Config::fadeActionCompleted = false;
  });
  fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
  ASSERT_TRUE(TickUntil([&] { return CountEvents(GameEventType::PrepareForBattle) == 1; }));

  for (int frame = 0; frame < 180; ++frame) {
    Tick();
    ASSERT_FLOAT_EQ(alpha(), 1.0f) << "frame " << frame << " of the 3 s of work";
  }
  Config::fadeActionCompleted = true;
  const double released = engine::Time::timeAsDouble();
  Tick();
  EXPECT_LT(alpha(), 1.0f) << "the fade-out starts the frame after the flag is set";

  RunToEnd();
  EXPECT_FALSE(faderActive());
  // Just the 0.5 s of uncovering is left after the release; the usual pause is not added.
  EXPECT_NEAR(engine::Time::timeAsDouble() - released, 0.5, kSlack);
  EXPECT_EQ(gameEvents, (std::vector<GameEventType>{GameEventType::PrepareForBattle})) << "None is never sent";
}

TEST_F(FaderTest, AFadeAskedForWhileOneRunsReplacesItsEventsButStartsNoSecondSequence) {
  const double start = engine::Time::timeAsDouble();
  fader->FadeWithEvents(GameEventType::ShallStartBattle, GameEventType::None);
  // Ten frames are about 0.17 s, a third of the covering, so the second request meets a
  // half-finished fade.
  Tick(10);
  const float before = alpha();

  fader->FadeWithEvents(GameEventType::ShowBattleObjects, GameEventType::HideBattleObjects);
  // The request resets alpha at once, but the running sequence writes its own value on the next
  // tick. That is why alpha then passes its earlier value instead of climbing from 0.
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  Tick();
  EXPECT_GT(alpha(), before) << "the running fade goes on from where it was";

  RunToEnd();
  EXPECT_EQ(gameEvents,
            (std::vector<GameEventType>{GameEventType::ShowBattleObjects, GameEventType::HideBattleObjects}));
  EXPECT_NEAR(SentAt(GameEventType::HideBattleObjects) - start, 0.5 + 0.2 + 0.5, kSlack);
}

TEST_F(FaderTest, ZeroLengthHalvesCoverAndUncoverInOneFrameEach) {
  fader->fadeDuration = 0.0f;
  fader->FadeWithEvent(GameEventType::ShallStartBattle);
  // With no duration the covering ends inside the call, so alpha and the event are checked before
  // any tick.
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_EQ(CountEvents(GameEventType::ShallStartBattle), 1);
  RunToEnd();
  EXPECT_FALSE(faderActive());
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

}  // namespace
