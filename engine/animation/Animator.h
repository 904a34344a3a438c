#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayback.h"

namespace engine {

// Plays the states of a controller by name. Each frame, in the animation
// step after the tweens, the current state's clip moves on by the frame's
// game time times `speed` (and the state's speed): its tracks are applied to
// this object and its named events are raised, at their time, to the
// AnimationEventReceiver components on this object (see
// AnimationEventReceiver.h). A clip that does not loop holds its last pose
// once it has ended and raises its events once; a looping clip raises them
// in every loop.
//
// Whenever the animator becomes active and enabled it enters the
// controller's default state from the start (a controller given or swapped
// later: at the next animation step). A state played in the middle of a
// frame, before the animation step, moves on by that whole frame, so a clip
// of length L played in a frame's Update ends, and raises its end events,
// one frame before a `co_await Seconds(L)` started with it resumes.
class Animator : public Behaviour {
 public:
  // The states this animator plays; designer-set, usually shared by every
  // copy of a model.
  std::shared_ptr<const AnimatorController> runtimeAnimatorController;
  float speed = 1.0f;  // negative counts as 0

  // Plays the state from its start; if that state is playing already it
  // carries on. An unknown state, a missing controller or an animator that
  // is not active and enabled gives a warning and changes nothing.
  void Play(std::string_view stateName);
  // Plays the state from normalizedTime (0 = start, 1 = end), even if it is
  // playing already.
  void Play(std::string_view stateName, float normalizedTime);
  // Stops moving: no pose change and no event until the next Play.
  void StopPlayback();

  // A state is playing (one whose clip has ended still counts: it holds).
  bool isPlaying() const { return _state != nullptr && !_stopped; }
  // The current state's name, or empty.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return _state != nullptr && _state->name == stateName; }
  // Seconds into the current state over its clip's length (see
  // detail::ClipPlayback::normalizedTime); 0 without a state.
  float normalizedTime() const { return _playback.normalizedTime(); }
  const AnimationClip* currentClip() const { return _state != nullptr ? _state->clip.get() : nullptr; }
  // The clips of the controller's states, each once: their names and
  // lengths (an empty list without a controller).
  const std::vector<std::shared_ptr<const AnimationClip>>& runtimeClips() const;

  Animator();
  ~Animator() override;

 private:
  friend class AnimationSystem;
  struct Hooks;

  bool CanPlay(std::string_view stateName, const AnimatorState*& state) const;
  void Enter(const AnimatorState& state, float normalizedTime);
  void EnterDefaultState();
  void Step(float dt);

  // The controller the current state belongs to, held while it plays.
  std::shared_ptr<const AnimatorController> _playingController;
  const AnimatorState* _state = nullptr;
  detail::ClipPlayback _playback;
  uint32_t _playSerial = 0;  // changes with every Play, so a step notices one made by an event
  bool _stopped = false;
};

}  // namespace engine
