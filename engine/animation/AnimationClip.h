#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace engine {

class GameObject;

// A named event at a time of a clip, raised to the AnimationEventReceiver
// components of the animated object when playback passes that time.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip (clamped to its length)
  std::string name;   // what the receivers get, e.g. "DidCompleteAttack"
};

// What a track moves on its object. Positions, rotations (Euler degrees)
// and scales are the local ones; Scale sets all three axes at once; Custom
// hands the value to the object's AnimationPropertyReceiver components.
enum class AnimatedProperty : int32_t {
  PositionX = 0,
  PositionY = 1,
  PositionZ = 2,
  RotationX = 3,
  RotationY = 4,
  RotationZ = 5,
  ScaleX = 6,
  ScaleY = 7,
  ScaleZ = 8,
  Scale = 9,
  Custom = 10,
};

struct AnimationTrack {
  // The animated object's descendant the track moves: child names joined
  // by '/' ("" is the object itself). A missing child skips the track.
  std::string path;
  AnimatedProperty property = AnimatedProperty::Scale;
  std::string customProperty;  // the property name for Custom
  AnimationCurve curve;
};

// A named piece of animation with a real length: tracks that move
// properties over time, and named events. Built once, then shared (as
// std::shared_ptr<const AnimationClip>) by every Animator or Animation that
// plays it. A looping clip starts again at its end; a clip that does not
// loop holds its last pose.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);

  const std::string& name() const { return _name; }
  // Seconds, never negative. Set explicitly: keys after it are never reached.
  float length() const { return _length; }
  void length(float seconds);
  bool loop = false;

  // Kept in time order (after events at the same time).
  void AddEvent(float time, std::string eventName);
  const std::vector<AnimationEvent>& events() const { return _events; }

  void AddTrack(AnimationTrack track);
  const std::vector<AnimationTrack>& tracks() const { return _tracks; }

  // Applies every track at `time` seconds into the clip to `root` and its
  // descendants.
  void Sample(GameObject& root, float time) const;

 private:
  std::string _name;
  float _length = 0.0f;
  std::vector<AnimationEvent> _events;
  std::vector<AnimationTrack> _tracks;
  // By track: its path is the previous track's, and that one moves a
  // transform (no Custom receiver could have changed the tree in between),
  // so Sample reuses the previous track's target instead of finding it again.
  std::vector<uint8_t> _sharesPreviousTarget;
};

}  // namespace engine
