/*
 * Checks the battle countdown: what its label shows, when it pulses and makes sounds, and when it
 * sends the time-out. The fixture builds a timer by hand under the UI controller and hands it to
 * the manager, so tests can drive it directly or through StartBattleTimer. Show sets the end time,
 * ticking the scene then lets the timer count down by itself, and Hide stops it. Sounds and the
 * result call are observed as debug log lines, so a LogCapture has to exist before the action
 * whose lines are counted.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/StandardClips.h"
#include "engine/ui/Text.h"
#include "game/core/GameEventType.h"
#include "game/ui/BattleTimer.h"
#include "tests/game/ui/bars/BarsTestScene.h"

namespace {

using Orvik::BattleTimer;
using Orvik::GameEventType;

// Well under one second, so each pulse ends before the next second drops. The long count relies on
// this gap, as it counts changes from not playing to playing.
constexpr float kPulseLength = 0.3f;

class BattleTimerTest : public OrvikTest::BarsTestScene {
 protected:
  void SetUp() override {
    LoadBars();
    Tick();
    engine::GameObject* go = engine::GameObject::Create("BattleTimer", uiController->transform());
    timer = go->AddComponent<BattleTimer>();
    timer->countdownTxt = MakeText("CountdownTxt", go);
    // Black is neither of the colours the tests expect later, so a white or red label must have
    // been set by the timer.
    timer->countdownTxt->color(engine::Color::black);
    pulse = timer->countdownTxt->gameObject()->AddComponent<engine::Animation>();
    pulse->playAutomatically = false;
    pulse->clip = engine::StandardClips::Pulse("Pulse", kPulseLength, 1.2f);
    timer->countdownAnim = pulse;
    // The timer starts hidden, which lets the tests see that Show activates it.
    go->SetActive(false);
    manager->battleTimer = timer;
  }

  static int CountSounds(const engine::LogCapture& log, Orvik::UISfx::Type type) {
    // The trailing space ends the number, so type 1 does not also match a line for type 12. The
    // rfind call with position 0 accepts the text only at the start of a line.
    const std::string wanted = "SoundManager: UI sound " + std::to_string(static_cast<int>(type)) + " ";
    int count = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Debug)) count += line.rfind(wanted, 0) == 0 ? 1 : 0;
    return count;
  }
  static int CountTicks(const engine::LogCapture& log) { return CountSounds(log, Orvik::UISfx::Type::TimerTick); }
  static int CountResultCalls(const engine::LogCapture& log) {
    int count = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Debug)) {
      count += line == "CharacterManager.BattleTimeOutResultHandler" ? 1 : 0;
    }
    return count;
  }

  BattleTimer* timer = nullptr;
  engine::Animation* pulse = nullptr;
};

TEST_F(BattleTimerTest, ShowStartsTheCountWhiteWithTheStartSound) {
  engine::LogCapture log;
  const float now = engine::Time::time();
  timer->Show(30.0f);
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(timer->gameObject()->activeSelf());
  EXPECT_EQ(timer->countdownTxt->color(), engine::Color::white);
  // The end time lies 0.1 s beyond the requested length, so the first frame still has a little
  // over 30 s left and shows 00:30 rather than 00:29.
  EXPECT_FLOAT_EQ(timer->endTime, now + 30.0f + 0.1f);
  EXPECT_EQ(timer->currentMinutes, 0);
  EXPECT_EQ(timer->currentSeconds, 30);
  EXPECT_EQ(CountSounds(log, Orvik::UISfx::Type::TimeStart), 1);

  // Show may be called again on a running timer and replaces the count. The fraction is dropped:
  // 95.5 s is 1 minute and 35 whole seconds.
  timer->Show(95.5f);
  EXPECT_EQ(timer->currentMinutes, 1);
  EXPECT_EQ(timer->currentSeconds, 35);
}

TEST_F(BattleTimerTest, TimeHandlerWritesMinutesAndSecondsAndPulsesWhenTheSecondDrops) {
  struct Case {
    int lowestSoFar;
    int minutes;
    int seconds;
    const char* text;
    bool pulses;
    bool ticks;
  };
  // A pulse needs a second lower than the lowest so far, so 9 after 9 and 59 after 0 give none. A
  // tick also needs no minutes left and at most 10 seconds: 00:10 ticks, while 00:11 and 01:05
  // only pulse.
  const std::vector<Case> cases = {
      {12, 0, 11, "00:11", true, false}, {11, 0, 10, "00:10", true, true},  {10, 0, 9, "00:09", true, true},
      {1, 0, 0, "00:00", true, true},    {9, 0, 9, "00:09", false, false},  {6, 1, 5, "01:05", true, false},
      {0, 0, 59, "00:59", false, false}, {40, 12, 30, "12:30", true, false},
  };
  timer->gameObject()->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    // Ends the pulse of the previous case, so isPlaying reports on this case alone.
    pulse->Stop();
    timer->currentSeconds = c.lowestSoFar;
    timer->TimeHandler(c.minutes, c.seconds);
    EXPECT_EQ(timer->countdownTxt->text(), c.text);
    EXPECT_EQ(timer->currentMinutes, c.minutes);
    EXPECT_EQ(pulse->isPlaying(), c.pulses);
    // The lowest second moves only together with a pulse, while the minutes are written in both
    // cases.
    EXPECT_EQ(timer->currentSeconds, c.pulses ? c.seconds : c.lowestSoFar);
    EXPECT_EQ(CountTicks(log), c.ticks ? 1 : 0);
  }
}

TEST_F(BattleTimerTest, AThirtySecondCountPulsesEachSecondTicksTheLastTenAndTimesOutOnce) {
  // The level end that the time-out starts hides the timer after its pause;
  // a long pause keeps it on screen for the whole of this test.
  settings.postBattleTime = 60.0f;
  engine::LogCapture log;
  timer->Show(30.0f);
  // Copied now because the timer sets its own endTime to 0 once it has timed out.
  const float endTime = timer->endTime;
  Tick();
  EXPECT_EQ(timer->countdownTxt->text(), "00:30");
  EXPECT_FALSE(pulse->isPlaying()) << "the first frame shows 00:30 without a pulse";

  int pulses = 0;
  bool wasPlaying = false;
  bool timedOutLate = false;
  std::vector<std::string> shown;
  // At 60 frames a second this is 40 s, about 10 s past the end, so a second time-out would be
  // caught.
  for (int frame = 0; frame < 40 * 60; ++frame) {
    Tick();
    const bool due = engine::Time::time() >= endTime;
    if (CountEvents(GameEventType::BattleTimeout) != (due ? 1 : 0)) timedOutLate = true;
    if (pulse->isPlaying() && !wasPlaying) ++pulses;
    wasPlaying = pulse->isPlaying();
    if (shown.empty() || shown.back() != timer->countdownTxt->text()) shown.push_back(timer->countdownTxt->text());
  }
  EXPECT_FALSE(timedOutLate) << "sent on the first frame at or after the end time, and only then";
  EXPECT_EQ(CountEvents(GameEventType::BattleTimeout), 1);
  EXPECT_EQ(CountResultCalls(log), 1);
  EXPECT_EQ(pulses, 30) << "29 down to 0";
  EXPECT_EQ(CountTicks(log), 11) << "10 down to 0";
  // One text for each second from 30 down to 0 makes 31, so index 21 holds 30 - 21 = 9.
  ASSERT_EQ(shown.size(), 31u);
  EXPECT_EQ(shown.front(), "00:30");
  EXPECT_EQ(shown[21], "00:09");
  EXPECT_EQ(shown.back(), "00:00");

  // Counting has stopped; the timer stays on a red 00:00 until hidden.
  EXPECT_FLOAT_EQ(timer->endTime, 0.0f);
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(timer->gameObject()->activeSelf());
  EXPECT_EQ(timer->countdownTxt->color(), engine::Color::red);
  timer->Hide();
  EXPECT_FALSE(timer->isActive());
  EXPECT_FALSE(timer->gameObject()->activeSelf());
}

TEST_F(BattleTimerTest, HidingDuringTheCountStopsItWithoutATimeOut) {
  timer->Show(2.0f);
  TickSeconds(1.0);
  timer->Hide();
  const float endTime = timer->endTime;
  // With the second before Hide this makes 4 s, well past the end of a 2 s count.
  TickSeconds(3.0);
  EXPECT_EQ(CountEvents(GameEventType::BattleTimeout), 0);
  EXPECT_FLOAT_EQ(timer->endTime, endTime) << "kept until a later Show";
}

TEST_F(BattleTimerTest, ARunningCountdownIsNeverRestartedOrExtended) {
  gamification->battleStartTime = 1.0f;  // a countdown starts only while the battle runs
  manager->StartBattleTimer(30.0f);
  ASSERT_TRUE(timer->isActive());
  const float endTime = timer->endTime;
  TickSeconds(5.0);
  // Five seconds in, a restart would move the end time about 5 s later, so an unchanged value
  // shows that the call was ignored.
  manager->StartBattleTimer(30.0f);
  EXPECT_FLOAT_EQ(timer->endTime, endTime);
}

}  // namespace
