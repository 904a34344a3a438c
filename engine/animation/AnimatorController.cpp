/*
 * Collects named states and finds them by name. AddState refuses null clips and repeated names, so
 * a name has at most one match and a state's clip can be used unchecked. Found states are pointers
 * into the vector, which a later AddState may invalidate, so add them all before playing.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  if (clip == nullptr) {
    Log::Error("AnimatorController: state \"" + name + "\" has no clip; not added");
    return false;
  }
  if (FindState(name) != nullptr) {
    Log::Error("AnimatorController: a state named \"" + name + "\" exists already; not added");
    return false;
  }
  // Compared by pointer, and done before clip is moved into the state.
  if (std::find(_clips.begin(), _clips.end(), clip) == _clips.end()) _clips.push_back(clip);
  _states.push_back(AnimatorState{std::move(name), std::move(clip), speed});
  return true;
}

void AnimatorController::SetDefaultState(std::string_view name) {
  for (size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].name == name) {
      _default = i;
      return;
    }
  }
  Log::Error("AnimatorController: no state named \"" + std::string(name) + "\" to make the default");
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& state : _states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

const AnimatorState* AnimatorController::defaultState() const {
  // With no states, index 0 is out of range and the result is null.
  return _default < _states.size() ? &_states[_default] : nullptr;
}

}  // namespace engine
