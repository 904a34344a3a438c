/*
 * Builds a clip's events and tracks and poses an object tree from them at a given time. Adding
 * keeps the events sorted and notes for each track whether it can reuse the target of the track
 * before it; Sample needs those flags to stay parallel to the tracks. Sampling resolves a target
 * by path, then writes either one vector gathered from neighbouring axis tracks or a single whole
 * property. Grouping follows the order of adding, so axis tracks of one vector and path cost least
 * when added next to each other.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/animation/AnimationPropertyReceiver.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loops) : loop(loops), _name(std::move(name)) {
  this->length(length);
}

void AnimationClip::length(float seconds) {
  // Written as a negated test so that NaN, which fails every comparison, is caught too. Sample
  // relies on the result: std::clamp needs an upper bound that is not below 0.
  if (!(seconds >= 0.0f) || std::isinf(seconds)) {
    Log::Warning("AnimationClip \"" + _name + "\": length " + std::to_string(seconds) + " is not a duration; 0 is used");
    seconds = 0.0f;
  }
  _length = seconds;
}

void AnimationClip::AddEvent(float time, std::string eventName) {
  // NaN must not get into the list, as it would break the ordering that upper_bound searches by.
  if (!(time >= 0.0f)) time = 0.0f;
  const auto at = std::upper_bound(_events.begin(), _events.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  _events.insert(at, AnimationEvent{time, std::move(eventName)});
}

void AnimationClip::AddTrack(AnimationTrack track) {
  // Worked out before the push, while back() is still the previous track. The first track gets 0,
  // so Sample resolves a target before it uses one.
  const bool shares = !_tracks.empty() && _tracks.back().property != AnimatedProperty::Custom &&
                      _tracks.back().path == track.path;
  _tracks.push_back(std::move(track));
  _sharesPreviousTarget.push_back(shares ? 1 : 0);
}

namespace {

Transform* Resolve(Transform* root, std::string_view path) {
  Transform* at = root;
  while (at != nullptr && !path.empty()) {
    const size_t slash = path.find('/');
    // For "a/b" this finds "a", then "b" below it. Without a slash substr takes the whole rest and
    // the path becomes empty, which ends the loop.
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

// The three axes of a position, rotation or scale: their tracks write one
// vector together.
enum class Vector : int { None = -1, Position = 0, Rotation = 1, Scale = 2 };

Vector VectorOf(AnimatedProperty property) {
  const int index = static_cast<int>(property);
  if (index < static_cast<int>(AnimatedProperty::PositionX) || index > static_cast<int>(AnimatedProperty::ScaleZ)) {
    return Vector::None;
  }
  // Relies on the enum listing three axes per vector from 0: RotationY is 4, so 4 / 3 = 1 is
  // Rotation, and 4 % 3 = 1 in AxisOf is its Y axis.
  return static_cast<Vector>(index / 3);
}

int AxisOf(AnimatedProperty property) { return static_cast<int>(property) % 3; }

Vector3 Read(const Transform& target, Vector vector) {
  switch (vector) {
    case Vector::Position: return target.localPosition();
    case Vector::Rotation: return target.localEulerAngles();
    case Vector::Scale: return target.localScale();
    case Vector::None: break;
  }
  return Vector3(0.0f);
}

void Write(Transform& target, Vector vector, const Vector3& value) {
  switch (vector) {
    case Vector::Position: target.localPosition(value); break;
    case Vector::Rotation: target.localEulerAngles(value); break;
    case Vector::Scale: target.localScale(value); break;
    case Vector::None: break;
  }
}

// A track that is not one axis of a vector.
void ApplyWhole(Transform& target, const AnimationTrack& track, float value) {
  switch (track.property) {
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
    default: break;
  }
}

}  // namespace

void AnimationClip::Sample(GameObject& root, float time) const {
  const float at = std::clamp(time, 0.0f, _length);
  Transform* target = nullptr;
  size_t i = 0;
  while (i < _tracks.size()) {
    if (_sharesPreviousTarget[i] == 0) target = Resolve(root.transform(), _tracks[i].path);
    const Vector vector = VectorOf(_tracks[i].property);
    // A missing target still has to advance i. Following tracks that share the path keep the null
    // target and are skipped without another search.
    if (target == nullptr || vector == Vector::None) {
      if (target != nullptr) ApplyWhole(*target, _tracks[i], _tracks[i].curve.Evaluate(at));
      ++i;
      continue;
    }
    // The axis tracks of one vector on one target that follow each other are
    // read and written once: a rotation written axis by axis would turn the
    // angles into a rotation and back for every axis.
    Vector3 value = Read(*target, vector);
    // Axes without a track keep the value just read. PositionX, PositionY and RotationZ on one
    // path make two writes: a position with its old z, then a rotation with its old x and y.
    do {
      value[AxisOf(_tracks[i].property)] = _tracks[i].curve.Evaluate(at);
      ++i;
    } while (i < _tracks.size() && _sharesPreviousTarget[i] != 0 && VectorOf(_tracks[i].property) == vector);
    Write(*target, vector, value);
  }
}

}  // namespace engine
