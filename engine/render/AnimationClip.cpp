/*
 * Holds an animation's tracks and timed events and poses an object from them. Sample clamps the
 * time, follows each track's path down from the root, and writes the curve's value to the
 * transform or to the property receivers found there. Tracks apply in the order added, so a later
 * one overwrites an earlier one on the same property.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationPropertyReceiver.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loops) : loop(loops), _name(std::move(name)) {
  // Goes through the setter for its check; the parameter hides the method, hence this->.
  this->length(length);
}

void AnimationClip::length(float seconds) {
  // Written as a negation so that NaN is caught too. Sample's clamp needs a length of at least 0.
  if (!(seconds >= 0.0f) || std::isinf(seconds)) {
    Log::Warning("AnimationClip \"" + _name + "\": length " + std::to_string(seconds) + " is not a duration; 0 is used");
    seconds = 0.0f;
  }
  _length = seconds;
}

void AnimationClip::AddEvent(float time, std::string eventName) {
  if (!(time >= 0.0f)) time = 0.0f;
  // Keeps the events sorted by time; upper_bound puts a new event after those with an equal time.
  const auto at = std::upper_bound(_events.begin(), _events.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  _events.insert(at, AnimationEvent{time, std::move(eventName)});
}

void AnimationClip::AddTrack(AnimationTrack track) {
  // Read before the push, which moves the track away. Paths a, a, b give 0, 1, 0; a track after a
  // Custom one gets 0 even on the same path.
  const bool shares = !_tracks.empty() && _tracks.back().property != AnimatedProperty::Custom &&
                      _tracks.back().path == track.path;
  _tracks.push_back(std::move(track));
  _sharesPreviousTarget.push_back(shares ? 1 : 0);
}

namespace {

// "arm/hand" finds arm, then hand below it. An empty path is the root; a missing step gives null,
// which Sample skips.
Transform* Resolve(Transform* root, std::string_view path) {
  Transform* at = root;
  while (at != nullptr && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

void SetAxis(Vector3& v, int axis, float value) { v[axis] = value; }

void Apply(Transform& target, const AnimationTrack& track, float value) {
  switch (track.property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ: {
      Vector3 p = target.localPosition();
      // Relies on X, Y and Z being consecutive in the enum: PositionY minus PositionX is axis 1.
      SetAxis(p, static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::PositionX), value);
      target.localPosition(p);
      break;
    }
    case AnimatedProperty::RotationX:
    case AnimatedProperty::RotationY:
    case AnimatedProperty::RotationZ: {
      Vector3 e = target.localEulerAngles();
      SetAxis(e, static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::RotationX), value);
      target.localEulerAngles(e);
      break;
    }
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ: {
      Vector3 s = target.localScale();
      SetAxis(s, static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::ScaleX), value);
      target.localScale(s);
      break;
    }
    case AnimatedProperty::Scale: target.localScale(Vector3(value)); break;
    case AnimatedProperty::Custom: {
      GameObject* go = target.gameObject();
      for (size_t i = 0; i < go->components().size(); ++i) {
        if (auto* receiver = dynamic_cast<AnimationPropertyReceiver*>(go->components()[i])) {
          receiver->SetAnimatedProperty(track.customProperty, value);
        }
      }
      break;
    }
  }
}

}  // namespace

void AnimationClip::Sample(GameObject& root, float time) const {
  // In a 2 s clip, 3 samples the end and -1 the start; looping is not applied here.
  const float at = std::clamp(time, 0.0f, _length);
  for (const AnimationTrack& track : _tracks) {
    if (Transform* target = Resolve(root.transform(), track.path)) Apply(*target, track, track.curve.Evaluate(at));
  }
}

}  // namespace engine
