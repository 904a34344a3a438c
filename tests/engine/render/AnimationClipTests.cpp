/*
 * Checks animation curves, the clock that plays a clip, and the sampling of clips onto objects.
 * Timing tests drive ClipPlayback by hand: Start fixes the clip, Advance moves the time by one
 * frame, and RaiseEvents walks the events of the step that Advance returned. Sampling tests skip
 * the clock and call Sample with a time, then read the transforms and the values a PropertySink
 * was handed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "RenderTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/animation/StandardClips.h"

namespace engine {
namespace {

using detail::ClipPlayback;

TEST(AnimationCurve, LinearAndSmoothCurvesPassTheirKeysAndHoldOutsideThem) {
  const AnimationCurve line = AnimationCurve::Linear({Vector2(0.0f, 0.0f), Vector2(1.0f, 2.0f), Vector2(2.0f, 0.0f)});
  // The first segment climbs from 0 to 2 over one second, so 0.25 gives 0.5. The second falls back
  // to 0, so 1.5 lies halfway down and gives 1.
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 0.0f);
  EXPECT_FLOAT_EQ(line.duration(), 2.0f);

  const AnimationCurve swell = AnimationCurve::Smooth({Vector2(0.0f, 1.0f), Vector2(0.5f, 1.2f), Vector2(1.0f, 1.0f)});
  EXPECT_FLOAT_EQ(swell.Evaluate(0.5f), 1.2f);
  EXPECT_FLOAT_EQ(swell.Evaluate(0.25f), 1.1f);  // halfway between level keys
  EXPECT_LT(swell.Evaluate(0.05f), 1.01f);       // eases out of the first key
  // A curve without keys evaluates to 0 instead of failing.
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

// The frame (1-based) in which a playback stepped by dt first reaches `at`.
int FrameReaching(double at, double dt) {
  // Rounding up finds the first frame whose end is at or past the event: 0.5 s in steps of 0.4 s
  // is 1.25 steps, so frame 2. The small slack keeps a quotient that lands a hair above a whole
  // number from counting one frame too many. An event at 0 gives zero steps, which the max turns
  // into frame 1.
  return std::max(1, static_cast<int>(std::ceil(at / dt - 1e-9)));
}

// The parameter is the frame length in seconds.
class EventTiming : public ::testing::TestWithParam<double> {};

TEST_P(EventTiming, EachEventOfAOneShotClipFiresOnceInTheFrameThatReachesIt) {
  const double dt = GetParam();
  const auto clip = testing::ClipWithEvents("Attack", 0.5f, false, {{0.0f, "Begin"}, {0.2f, "Hit"}, {0.5f, "End"}});
  ClipPlayback playback;
  playback.Start(clip, 0.0);
  std::vector<std::pair<std::string, int>> fired;
  // Even at the shortest step, 60 frames cover a full second, twice the clip's length, so an event
  // that fired again after the end would show up in the list.
  for (int frame = 1; frame <= 60; ++frame) {
    ClipPlayback::RaiseEvents(*clip, playback.Advance(dt), [&](const AnimationEvent& e) {
      fired.emplace_back(e.name, frame);
      return true;
    });
  }
  // The list is compared in order, which matters when one step passes several events: with a step
  // of 0.6 s all three are due in frame 1, still sorted by time.
  const std::vector<std::pair<std::string, int>> expected = {
      {"Begin", 1}, {"Hit", FrameReaching(0.2, dt)}, {"End", FrameReaching(0.5, dt)}};
  EXPECT_EQ(fired, expected);
  EXPECT_TRUE(playback.finished());
  EXPECT_FLOAT_EQ(playback.clipTime(), 0.5f);  // holds its last pose
}

TEST_P(EventTiming, ALoopingClipFiresItsEventsInEveryLoop) {
  const double dt = GetParam();
  const auto clip = testing::ClipWithEvents("Run", 0.3f, true, {{0.1f, "Step"}, {0.3f, "Loop"}});
  ClipPlayback playback;
  playback.Start(clip, 0.0);
  int steps = 0;
  int loops = 0;
  // Rounded to the nearest whole number, because the division may fall just short of it and a
  // plain cast would lose a frame. The steps give 72, 36, 24, 4, 3 and 2 frames; in the last case
  // each step spans two loops and has to raise both events twice.
  const int frames = static_cast<int>(std::lround(1.2 / dt));  // 4 whole loops
  for (int frame = 1; frame <= frames; ++frame) {
    ClipPlayback::RaiseEvents(*clip, playback.Advance(dt), [&](const AnimationEvent& e) {
      (e.name == "Step" ? steps : loops)++;
      return true;
    });
  }
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(loops, 4);
  EXPECT_FALSE(playback.finished());
  // Normalized time counts whole loops instead of wrapping: 1.2 s over a length of 0.3 s is 4.
  EXPECT_NEAR(playback.normalizedTime(), 4.0f, 1e-4f);
}

// Frames of 1/60 and 1/30 s (sums that never land exactly), exact quarter
// frames, and steps longer than the events' spacing or a whole loop.
INSTANTIATE_TEST_SUITE_P(FrameLengths, EventTiming, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.05, 0.3, 0.4, 0.6));

TEST(ClipPlayback, AStepStopsAtTheFirstEventThatSaysSoAndAZeroLengthClipFiresOnce) {
  const auto clip = testing::ClipWithEvents("Hop", 0.0f, false, {{0.0f, "A"}, {0.0f, "B"}});
  ClipPlayback playback;
  playback.Start(clip, 0.0);
  std::vector<std::string> fired;
  // The callback's false ends the walk after A, and RaiseEvents passes that on as its own false
  // result. B, due at the same moment, is dropped and does not come back in the next step.
  const bool whole = ClipPlayback::RaiseEvents(*clip, playback.Advance(1.0 / 60.0), [&](const AnimationEvent& e) {
    fired.push_back(e.name);
    return false;
  });
  EXPECT_FALSE(whole);
  EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
  ClipPlayback::RaiseEvents(*clip, playback.Advance(1.0 / 60.0), [&](const AnimationEvent& e) {
    fired.push_back(e.name);
    return true;
  });
  EXPECT_EQ(fired.size(), 1u);  // finished: nothing after the end
}

class ClipSampling : public ::testing::Test {
 protected:
  testing::RenderTestScene world;
};

TEST_F(ClipSampling, TracksMoveTheObjectAndItsNamedChildrenAndFeedCustomProperties) {
  GameObject* root = GameObject::Create("coin");
  // The inner call makes the frame first, so the icon sits two levels down and is reached by the
  // path "frame/icon" from the root.
  GameObject* icon = GameObject::Create("icon", GameObject::Create("frame", root->transform())->transform());
  auto* sink = root->AddComponent<testing::PropertySink>();

  AnimationClip clip("Spin", 1.0f);
  clip.AddTrack({"", AnimatedProperty::PositionY, "", AnimationCurve::Linear({Vector2(0, 0), Vector2(1, 2)})});
  clip.AddTrack({"frame/icon", AnimatedProperty::RotationZ, "", AnimationCurve::Linear({Vector2(0, 0), Vector2(1, 90)})});
  // This path leads to no object. The track has to be passed over without keeping the ones after
  // it from being applied.
  clip.AddTrack({"frame/missing", AnimatedProperty::Scale, "", AnimationCurve::Linear({Vector2(0, 1), Vector2(1, 3)})});
  clip.AddTrack({"", AnimatedProperty::Custom, "alpha", AnimationCurve::Linear({Vector2(0, 0), Vector2(1, 1)})});
  // Half of each ramp is expected: a height of 1, a turn of 45 degrees and an alpha of 0.5. The
  // empty path stands for the sampled object itself, where the custom value reaches the sink.
  clip.Sample(*root, 0.5f);
  EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 1.0f);
  EXPECT_NEAR(icon->transform()->localEulerAngles().z, 45.0f, 1e-3f);
  ASSERT_EQ(sink->values.size(), 1u);
  EXPECT_EQ(sink->values[0].first, "alpha");
  EXPECT_FLOAT_EQ(sink->values[0].second, 0.5f);
  clip.Sample(*root, 7.0f);  // past the length: the pose at the end
  EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 2.0f);
}

TEST_F(ClipSampling, AxisTracksOfOneVectorSetTheirAxesAndKeepTheOthers) {
  GameObject* root = GameObject::Create("rig");
  Transform* body = GameObject::Create("body", root->transform())->transform();
  body->localPosition(Vector3(1.0f, 2.0f, 3.0f));
  body->localScale(Vector3(2.0f));
  body->localEulerAngles(Vector3(0.0f, 30.0f, 0.0f));

  // Two keys of equal value make a flat curve, so the sampling time has no influence on the
  // result.
  const auto constant = [](float value) { return AnimationCurve::Linear({Vector2(0, value), Vector2(1, value)}); };
  AnimationClip clip("Lean", 1.0f);
  clip.AddTrack({"body", AnimatedProperty::RotationX, "", constant(8.0f)});
  clip.AddTrack({"body", AnimatedProperty::RotationZ, "", constant(-4.0f)});
  clip.AddTrack({"body", AnimatedProperty::PositionY, "", constant(0.5f)});
  clip.AddTrack({"body", AnimatedProperty::ScaleY, "", constant(1.5f)});
  clip.Sample(*root, 0.5f);

  EXPECT_EQ(body->localPosition(), Vector3(1.0f, 0.5f, 3.0f));
  EXPECT_EQ(body->localScale(), Vector3(2.0f, 1.5f, 2.0f));
  // The 30 degrees about y come from the pose set beforehand, as no track drives that axis. The
  // two rotation tracks must be merged with it into one rotation.
  const Quaternion expected = Quaternions::Euler(Vector3(8.0f, 30.0f, -4.0f));
  // A quaternion and its negation describe the same rotation, so the absolute dot product is
  // compared with 1 rather than the components with each other.
  EXPECT_GT(std::fabs(glm::dot(body->localRotation(), expected)), 1.0f - 1e-6f);
}

TEST_F(ClipSampling, TracksOfOnePathMoveTheChildCarryingThatNameWhenTheirTurnComes) {
  // A receiver fed by one track renames its object: the later tracks of the
  // same path move the child that carries the name by then.
  struct Renamer : Behaviour, AnimationPropertyReceiver {
    // Runs in the middle of Sample, when the custom track is applied, so the name changes between
    // two tracks of the same path.
    void SetAnimatedProperty(std::string_view, float) override { gameObject()->name("retired"); }
  };
  GameObject* root = GameObject::Create("rig");
  GameObject* first = GameObject::Create("arm", root->transform());
  first->AddComponent<Renamer>();
  GameObject* second = GameObject::Create("arm", root->transform());

  const AnimationCurve ramp = AnimationCurve::Linear({Vector2(0, 0), Vector2(1, 2)});
  AnimationClip clip("Swap", 1.0f);
  clip.AddTrack({"arm", AnimatedProperty::PositionX, "", ramp});
  clip.AddTrack({"arm", AnimatedProperty::PositionY, "", ramp});
  clip.AddTrack({"arm", AnimatedProperty::Custom, "flag", ramp});
  clip.AddTrack({"arm", AnimatedProperty::PositionX, "", ramp});
  clip.AddTrack({"arm", AnimatedProperty::PositionZ, "", ramp});
  clip.Sample(*root, 0.5f);
  EXPECT_EQ(first->name(), "retired");
  // At 0.5 s the ramp is 1. The first arm got the x and y tracks before its renaming; the x and z
  // tracks after it went to the second arm.
  EXPECT_EQ(first->transform()->localPosition(), Vector3(1.0f, 1.0f, 0.0f));
  EXPECT_EQ(second->transform()->localPosition(), Vector3(1.0f, 0.0f, 1.0f));
}

TEST_F(ClipSampling, ALengthThatIsNoDurationBecomesZeroWithAWarning) {
  LogCapture log;
  AnimationClip clip("Broken", -1.0f);
  EXPECT_EQ(clip.length(), 0.0f);
  // NaN is turned into zero like a negative length, and each of the two bad lengths costs one
  // warning.
  clip.length(NAN);
  EXPECT_EQ(clip.length(), 0.0f);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
  const auto pulse = StandardClips::Pulse("Pulse", 0.4f, 1.25f);
  EXPECT_EQ(pulse->name(), "Pulse");
  EXPECT_FLOAT_EQ(pulse->length(), 0.4f);
  // A pulse plays once, while a bounce loops.
  EXPECT_FALSE(pulse->loop);
  EXPECT_TRUE(StandardClips::Bounce("Bounce", 0.6f, 1.1f)->loop);
}

}  // namespace
}  // namespace engine
