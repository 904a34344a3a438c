/*
 * Builds clips of one track each in code: a scale swell, which Pulse plays once and Bounce loops,
 * and a straight ramp of a named custom property. Each builder creates the clip first and reads
 * the length back from it, so the last key and the end event sit on the length the clip itself
 * reports.
 */
#include "engine/animation/StandardClips.h"

namespace engine {
namespace {

std::shared_ptr<AnimationClip> Swell(std::string name, float length, float peakScale, bool loop) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
  const float end = clip->length();
  AnimationTrack track;
  track.property = AnimatedProperty::Scale;
  // With length 0.5 and peak 1.2 the keys are (0, 1), (0.25, 1.2) and (0.5, 1). First and last
  // values match, so a looping clip wraps without a jump in scale.
  track.curve = AnimationCurve::Smooth({Vector2(0.0f, 1.0f), Vector2(end * 0.5f, peakScale), Vector2(end, 1.0f)});
  clip->AddTrack(std::move(track));
  return clip;
}

}  // namespace

std::shared_ptr<AnimationClip> StandardClips::Pulse(std::string name, float length, float peakScale) {
  return Swell(std::move(name), length, peakScale, false);
}

std::shared_ptr<AnimationClip> StandardClips::Bounce(std::string name, float length, float peakScale) {
  return Swell(std::move(name), length, peakScale, true);
}

std::shared_ptr<AnimationClip> StandardClips::Fade(std::string name, float length, float from, float to,
                                                   std::string property, std::string endEvent) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), length, false);
  AnimationTrack track;
  track.property = AnimatedProperty::Custom;
  track.customProperty = std::move(property);
  track.curve = AnimationCurve::Linear({Vector2(0.0f, from), Vector2(clip->length(), to)});
  clip->AddTrack(std::move(track));
  if (!endEvent.empty()) clip->AddEvent(clip->length(), std::move(endEvent));
  return clip;
}

}  // namespace engine
