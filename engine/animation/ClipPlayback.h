#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/animation/AnimationClip.h"

namespace engine::detail {

// Where one playing clip is, and which of its events a step of time passes.
// Shared by Animator and Animation.
//
// An event fires in the step in which the clip's time reaches it: a step
// from t0 to t1 raises the events after t0 up to and including t1, and the
// first step after a start also those at the start time itself (an event at
// 0 fires in the first frame). However the frames fall, each event fires
// once per pass: none twice, none skipped at a big step. A clip that does not
// loop stops at its end, so events at its very end fire once, in the step
// that reaches it. A looping clip raises its events again in every loop the
// step covers (at most kMaxLoopsPerStep loops).
class ClipPlayback {
 public:
  static constexpr int kMaxLoopsPerStep = 64;

  struct Span {
    double from = 0.0;
    double to = 0.0;
    bool includesFrom = false;  // the first step after a start
    bool reachesEnd = false;    // a clip that does not loop ended in this step
    bool empty = true;          // nothing to raise
  };

  void Start(std::shared_ptr<const AnimationClip> clip, double time);
  void Clear();

  // Moves on by `seconds` (negative counts as 0) and returns the span passed.
  Span Advance(double seconds);

  // Calls raise(event) for each event of the span in time order; stops when
  // raise returns false. Returns false if it stopped early.
  template <class Raise>
  static bool RaiseEvents(const AnimationClip& clip, const Span& span, Raise&& raise);

  const AnimationClip* clip() const { return _clip.get(); }
  const std::shared_ptr<const AnimationClip>& sharedClip() const { return _clip; }
  // Seconds since the clip started, not wrapped.
  double time() const { return _time; }
  // The time inside the clip: wrapped for a looping clip, held at the end
  // for one that does not loop.
  float clipTime() const;
  // time / length: past 1 once a clip that does not loop has ended, and
  // counting whole loops for one that loops; 1 for a clip of length 0.
  float normalizedTime() const;
  // A clip that does not loop has reached its end.
  bool finished() const { return _finished; }

 private:
  std::shared_ptr<const AnimationClip> _clip;
  double _time = 0.0;
  bool _fresh = false;
  bool _finished = false;
};

template <class Raise>
bool ClipPlayback::RaiseEvents(const AnimationClip& clip, const Span& span, Raise&& raise) {
  const std::vector<AnimationEvent>& events = clip.events();
  if (span.empty || events.empty()) return true;
  // Times are compared with the clock's tolerance, so 30 frames of 1/60 s
  // reach an event at 0.5 s in the 30th frame.
  constexpr double eps = Time::epsilon;
  const auto inSpan = [&span](double at) {
    return at <= span.to + eps && (at > span.from + eps || (span.includesFrom && at >= span.from - eps));
  };
  const double length = clip.length();
  if (!clip.loop || length <= 0.0) {
    for (const AnimationEvent& event : events) {
      if (inSpan(std::min(static_cast<double>(event.time), length)) && !raise(event)) return false;
    }
    return true;
  }
  const auto lastLoop = static_cast<long long>(std::floor((span.to + eps) / length));
  auto firstLoop = std::max(0LL, static_cast<long long>(std::floor(span.from / length)) - 1);
  firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep);
  for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEvent& event : events) {
      const double at = static_cast<double>(loop) * length + std::min(static_cast<double>(event.time), length);
      if (inSpan(at) && !raise(event)) return false;
    }
  }
  return true;
}

}  // namespace engine::detail
