/*
 * Turns play requests into a current state and moves its clip on each frame. Enabling registers
 * the animator and enters the default state; Play checks the request, and Enter then replaces
 * controller, state and playback together. Step advances the playback, applies the pose and only
 * then raises the events passed, so receivers see the new pose. Each entry changes _playSerial,
 * which tells a step in progress that an event has replaced its clip.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/animation/AnimationSystem.h"

namespace engine {

struct Animator::Hooks {
  static const SystemHooks table;
  static void Enabled(Behaviour& b) {
    auto& animator = static_cast<Animator&>(b);
    if (AnimationSystem* system = AnimationSystem::Of(animator)) system->Add(&animator);
    animator.EnterDefaultState();
  }
  static void Disabled(Behaviour& b) {
    auto& animator = static_cast<Animator&>(b);
    // Existing is used instead of Of so that leaving does not create a system just to be removed
    // from it.
    if (AnimationSystem* system = AnimationSystem::Existing(animator)) system->Remove(&animator);
  }
};

const SystemHooks Animator::Hooks::table{Enabled, Disabled, Disabled};

Animator::Animator() { SetSystemHooks(Hooks::table); }

Animator::~Animator() {
  // The registry holds a raw pointer, so it must be gone by now. If a hook has removed it already,
  // this finds nothing and does no harm.
  if (AnimationSystem* system = AnimationSystem::Existing(*this)) system->Remove(this);
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return _state != nullptr ? _state->name : none;
}

const std::vector<std::shared_ptr<const AnimationClip>>& Animator::runtimeClips() const {
  static const std::vector<std::shared_ptr<const AnimationClip>> none;
  return runtimeAnimatorController != nullptr ? runtimeAnimatorController->animationClips() : none;
}

bool Animator::CanPlay(std::string_view stateName, const AnimatorState*& state) const {
  // Messages are built only when something is wrong: playing allocates nothing.
  const auto warn = [this](const std::string& what) { Log::Warning("Animator on '" + name() + "': " + what); };
  if (!isActiveAndEnabled()) {
    warn("not active, \"" + std::string(stateName) + "\" not played");
    return false;
  }
  if (runtimeAnimatorController == nullptr) {
    warn("no controller, \"" + std::string(stateName) + "\" not played");
    return false;
  }
  state = runtimeAnimatorController->FindState(stateName);
  if (state == nullptr) {
    warn("no state named \"" + std::string(stateName) + "\"");
    return false;
  }
  return true;
}

void Animator::Play(std::string_view stateName) {
  const AnimatorState* state = nullptr;
  if (!CanPlay(stateName, state)) return;
  // A clip that has ended but holds its last pose still counts as playing, so this does not replay
  // it; the overload with a time of 0 does. After StopPlayback the state starts again from 0.
  if (state == _state && !_stopped && _playingController == runtimeAnimatorController) return;
  Enter(*state, 0.0f);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorState* state = nullptr;
  if (CanPlay(stateName, state)) Enter(*state, normalizedTime);
}

void Animator::StopPlayback() { _stopped = true; }

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
  // _state points into the controller's own list, so holding the controller keeps it valid when
  // runtimeAnimatorController is swapped.
  _playingController = runtimeAnimatorController;
  _state = &state;
  _stopped = false;
  ++_playSerial;
  // Half of a 2 s clip starts at 1 s. Negative values and NaN start at 0.
  const double start = normalizedTime > 0.0f ? static_cast<double>(normalizedTime) * state.clip->length() : 0.0;
  _playback.Start(state.clip, start);
}

void Animator::EnterDefaultState() {
  // Recorded even when null or without a default state; otherwise Step would see a change and come
  // back here every frame.
  _playingController = runtimeAnimatorController;
  _state = nullptr;
  _playback.Clear();
  _stopped = false;
  ++_playSerial;
  if (_playingController == nullptr) return;
  if (const AnimatorState* state = _playingController->defaultState()) Enter(*state, 0.0f);
}

void Animator::Step(float dt) {
  // A controller given (or swapped) after the animator woke starts afresh.
  if (runtimeAnimatorController != _playingController) EnterDefaultState();
  if (_state == nullptr || _stopped) return;
  // Negative and NaN speeds count as 0. At rate 0 the pose is still applied, and the first step
  // still raises events at the start time.
  const float rate = (speed > 0.0f ? speed : 0.0f) * (_state->speed > 0.0f ? _state->speed : 0.0f);
  const detail::ClipPlayback::Span span = _playback.Advance(static_cast<double>(dt) * static_cast<double>(rate));
  // Held here: an event may play another clip in its place.
  const std::shared_ptr<const AnimationClip> clip = _playback.sharedClip();
  if (!clip->tracks().empty()) clip->Sample(*gameObject(), _playback.clipTime());

  // An event may play another state, stop this animator or destroy it:
  // the rest of this clip's events are then dropped.
  const Ref<Animator> self(this);
  const uint32_t serial = _playSerial;
  detail::ClipPlayback::RaiseEvents(*clip, span, [&](const AnimationEvent& event) {
    AnimationSystem::RaiseEvent(*gameObject(), event.name);
    // self is tested first, because the other tests read members that are gone once an event has
    // destroyed the animator.
    return self && _playSerial == serial && !_stopped && isActiveAndEnabled();
  });
}

}  // namespace engine
