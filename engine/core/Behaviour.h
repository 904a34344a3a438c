#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/BehaviourList.h"
#include "engine/core/CallbackProbe.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SystemHooks.h"

namespace engine {

class Collider;
namespace detail {
class InvokeQueue;
}  // namespace detail

// A component with an enabled flag, lifecycle callbacks, routines and
// delayed calls. Callbacks reach only enabled behaviours on objects active in
// the hierarchy; within a phase behaviours run in creation order. Start,
// FixedUpdate, Update and LateUpdate are called only on behaviours whose
// class overrides them (AddComponent checks at compile time; a private
// override counts as one, and a final class as overriding all four), so a
// behaviour that defines none costs a frame nothing.
//
// Lifecycle: Awake once, when the object is first active in the hierarchy
// (whether or not the behaviour is enabled); OnEnable after it and on every
// re-enable / re-activation; Start once, at the next frame's start phase,
// before its first FixedUpdate / Update; OnDisable when disabled, deactivated
// or destroyed while enabled; OnDestroy on destruction if Awake ran.
class Behaviour : public Component {
 public:
  bool enabled() const { return _enabled; }
  void enabled(bool value);
  // Enabled, on an object active in the hierarchy, and OnEnable has run.
  bool isActiveAndEnabled() const { return _live; }

  // Runs the routine synchronously to its first wait and returns its handle.
  // The routine belongs to this behaviour: it stops when the object is
  // deactivated or destroyed (disabling the behaviour does not stop it).
  // On an object that is not active in the hierarchy nothing runs and the
  // handle is empty (warning line).
  RoutineHandle StartRoutine(Routine routine);
  // Stopping the routine that is running right now takes effect at its next
  // wait; stopping another one ends it at once. Empty or ended handles are
  // ignored.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Calls `call` once, `delaySeconds` of game time from now, in the routine
  // phase of a frame (a delay of 0 called before that phase fires in this
  // frame). Pending calls survive deactivation and disabling but are dropped
  // when the behaviour is destroyed.
  void Invoke(std::string name, std::function<void()> call, float delaySeconds);
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;
  void CancelInvoke(std::string_view name);
  void CancelInvoke();

 protected:
  Behaviour() = default;
  ~Behaviour() override;

  // For engine components only: the registry calls of their system. The
  // table must outlive the behaviour (a static of the component's class).
  void SetSystemHooks(const SystemHooks& hooks) { _systemHooks = &hooks; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(Collider* other) { (void)other; }
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }

 public:
  // For the physics system: forwards a contact or trigger event (an
  // exception the callback throws is logged, like any other callback's).
  void SendCollisionEnter(Collider* other);
  void SendTriggerEnter(Collider* other);
  void SendTriggerExit(Collider* other);

 private:
  friend class Scene;
  friend class GameObject;
  friend class detail::RoutineScheduler;
  friend class detail::InvokeQueue;
  friend class detail::BehaviourList;

  Behaviour* AsBehaviour() override { return this; }

  // Awake if due (object active in the hierarchy, not awoken yet).
  void WakeIfDue();
  // Runs OnEnable / OnDisable so that _live matches the current state.
  void RefreshLive();
  bool ShouldBeLive() const;
  // Runs OnDestroy (if awoken) and then the system's destroyed hook, once.
  void RunDestroyCallbacks();

  const SystemHooks* _systemHooks = nullptr;

  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;
  bool _destroying = false;
  bool _destroyCallbacksRun = false;
  bool _pendingAwake = false;
  bool _registered = false;      // with its scene's lists
  bool _queuedForStart = false;  // live, Start not run yet
  uint8_t _phases = detail::kAllPhases;  // the frame callbacks its class defines
  int _routineCount = 0;  // routines still running that belong to this
  int _invokeCount = 0;   // pending Invoke calls
  uint32_t _order = 0;    // registration order in its scene
  uint32_t _listIndex[detail::kBehaviourListSlots] = {};
};

}  // namespace engine
