#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// One state of an animator: a name to play it by and the clip it plays.
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;  // times the animator's speed
};

// The states an Animator plays by name. Built once and shared, as
// std::shared_ptr<const AnimatorController>, by every copy of a model.
class AnimatorController {
 public:
  // The first state added is the default one, entered whenever the animator
  // becomes active. A state without a clip or with a name already used is
  // refused with an error line.
  bool AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  // Error line and no change for an unknown name.
  void SetDefaultState(std::string_view name);

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* defaultState() const;
  const std::vector<AnimatorState>& states() const { return _states; }
  // Every clip the states play, each once, in the order first added.
  const std::vector<std::shared_ptr<const AnimationClip>>& animationClips() const { return _clips; }

 private:
  std::vector<AnimatorState> _states;
  std::vector<std::shared_ptr<const AnimationClip>> _clips;
  size_t _default = 0;
};

}  // namespace engine
