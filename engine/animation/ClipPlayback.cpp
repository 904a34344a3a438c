/*
 * Keeps the running time of one clip and reports the span each step covers, from which events are
 * picked. The time is never wrapped here; clipTime folds it into the clip for sampling.
 */
#include "engine/animation/ClipPlayback.h"

namespace engine::detail {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, double time) {
  _clip = std::move(clip);
  _time = time > 0.0 ? time : 0.0;
  _fresh = true;
  _finished = false;
}

void ClipPlayback::Clear() {
  _clip.reset();
  _time = 0.0;
  _fresh = false;
  _finished = false;
}

ClipPlayback::Span ClipPlayback::Advance(double seconds) {
  Span span;
  span.from = _time;
  span.to = _time;
  if (_clip == nullptr) return span;
  if (seconds > 0.0) _time += seconds;  // also past the end: normalizedTime keeps counting
  // The span is still marked empty, so end events do not fire again.
  if (_finished) return span;
  span.includesFrom = _fresh;
  _fresh = false;
  span.to = _time;
  const double length = _clip->length();
  // A looping clip of length 0 has no loop to repeat, so it ends too.
  if ((!_clip->loop || length <= 0.0) && _time + Time::epsilon >= length) {
    _finished = true;
    span.reachesEnd = true;
  }
  span.empty = !(span.to > span.from) && !span.includesFrom;
  return span;
}

float ClipPlayback::clipTime() const {
  if (_clip == nullptr) return 0.0f;
  const double length = _clip->length();
  if (length <= 0.0) return 0.0f;
  if (!_clip->loop) return _finished ? static_cast<float>(length) : static_cast<float>(std::min(_time, length));
  // A 2 s clip at 5 s is sampled at 1 s.
  return static_cast<float>(std::fmod(_time, length));
}

float ClipPlayback::normalizedTime() const {
  if (_clip == nullptr) return 0.0f;
  const double length = _clip->length();
  return length > 0.0 ? static_cast<float>(_time / length) : 1.0f;
}

}  // namespace engine::detail
