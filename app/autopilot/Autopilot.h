#pragma once

#include <cstdint>
#include <random>

#include "app/autopilot/SceneView.h"
#include "app/autopilot/Steering.h"
#include "engine/math/Math.h"

namespace engine {
class FloatingJoystick;
}

namespace OrvikAutopilot {

// Plays the battles as a person would: it looks at the scene, puts its thumb
// on the joystick, drags it the way it wants to run and lifts it when the
// battle is over. Everything it does goes through the interface's event
// system, like a touch; it never writes game state.
//
// `skill` (0 to 1) sets how well it plays: how long it takes to react (a new
// decision every 0.75 s at 0, every 0.1 s at 1), how far its aim strays (up
// to 60 degrees either way at 0, none at 1) and how early it notices a
// stronger character (5 to 12 units). It draws from a random stream of its
// own, so the game's draws stay as they would be without it.
//
// Like a person it loses patience: after eight seconds with nothing it dares
// to fetch, it goes for food a stronger character stands by, until it has a
// safe target again. And when it runs but does not get anywhere, it steps
// aside for a second and gives up what it was running for, for ten seconds.
class Autopilot {
 public:
  static constexpr float defaultSkill = 0.6f;

  Autopilot(float skill, uint32_t seed);

  // Once per frame, before the frame is ticked: the pointer events it queues
  // are handled in that frame's input phase.
  void Act();

  float skill() const { return _skill; }
  // The scene as it looked at the last decision.
  const SceneView& view() const { return _view; }
  // The world direction it last chose to run in (before aim noise).
  const engine::Vector3& heading() const { return _heading; }
  bool thumbDown() const { return _thumbDown; }

  // Where the thumb goes down, in reference-canvas points, and how far it
  // drags from there (less than the stick's radius of 150).
  static constexpr float pressX = 540.0f;
  static constexpr float pressY = 640.0f;
  static constexpr float dragLength = 110.0f;

 private:
  float Uniform();  // 0 .. 1 from the autopilot's own stream
  static bool PlayerInPlay();
  bool CanTouchJoystick(const engine::FloatingJoystick& joystick) const;
  // `framesSinceLast`: how long the previous decision was followed.
  void Decide(int framesSinceLast);
  void LiftThumb();

  float _skill;
  std::mt19937 _random;
  SceneView _view;
  Awareness _awareness;
  int _reactionFrames;
  float _maxAimError;  // radians
  static constexpr int kGlanceFrames = 6;
  static constexpr int kHoldingGlanceFrames = 30;
  int _framesToDecision = 0;
  int _decisionFrames = 0;
  int _framesToGlance = 0;
  static constexpr int kPatienceFrames = 8 * 60;
  int _idleFrames = 0;
  // Running but staying put for this long (under kStuckSpeed units a
  // second) makes it step aside for kSidestepFrames.
  static constexpr float kStuckSpeed = 0.5f;
  static constexpr int kStuckFrames = 90;
  static constexpr int kSidestepFrames = 60;
  static constexpr float kGiveUpReach = 3.0f;
  static constexpr int kGiveUpFrames = 10 * 60;
  int _stuckFrames = 0;
  int _givenUpFrames = 0;
  int _sidestepFrames = 0;
  engine::Vector3 _lastPosition{0.0f};
  engine::Vector3 _sidestep{0.0f};
  engine::Vector3 _heading{0.0f};
  engine::Vector2 _stick{0.0f};
  bool _thumbDown = false;
};

}  // namespace OrvikAutopilot
