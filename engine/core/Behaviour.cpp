/*
 * Drives a behaviour through its life and ties its routines and delayed calls to the scene.
 * Activity, the enabled flag and destruction combine into one live state; RefreshLive compares it
 * with the last known one and runs the enable or disable callbacks only on a change. WakeIfDue has
 * to come first, since a behaviour that has not awoken is never live.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Uses the game object, which must therefore still exist here. Outside a scene there is nothing to
// take back.
Behaviour::~Behaviour() {
  // Normally done by the destroy path before the object is freed.
  Scene* scene = gameObject()->scene();
  if (scene == nullptr) return;
  if (_routineCount > 0) scene->routines().StopAll(this);
  if (_invokeCount > 0) scene->invokes().Cancel(this, {}, true);
  scene->Unregister(this);
}

void Behaviour::enabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  RefreshLive();
}

bool Behaviour::ShouldBeLive() const {
  return _awoken && _enabled && !_destroying && gameObject()->activeInHierarchy();
}

// Does not look at the enabled flag, so a disabled behaviour on an active object still awakes. The
// flag is set before Awake runs, so a nested call cannot run it twice.
void Behaviour::WakeIfDue() {
  if (_awoken || _destroying || !gameObject()->activeInHierarchy()) return;
  _awoken = true;
  _pendingAwake = false;
  detail::Guarded("Awake", this, [this] { Awake(); });
}

void Behaviour::RefreshLive() {
  const bool desired = ShouldBeLive();
  if (desired == _live) return;
  // Stored before the callbacks: if OnEnable disables this behaviour, the nested call sees a
  // change and runs OnDisable at once.
  _live = desired;
  if (_registered) gameObject()->scene()->RefreshRunnable(this);
  // The start queue holds exactly the live behaviours not started yet.
  if (desired) {
    if (_registered && !_started && !_queuedForStart) gameObject()->scene()->QueueStart(this);
    if (_systemHooks != nullptr && _systemHooks->enabled != nullptr) {
      detail::Guarded("System enabled hook", this, [this] { _systemHooks->enabled(*this); });
    }
    detail::Guarded("OnEnable", this, [this] { OnEnable(); });
  } else {
    // A behaviour disabled before its start leaves the queue and joins it again when next enabled;
    // one already started is not queued again.
    if (_queuedForStart) gameObject()->scene()->UnqueueStart(this);
    detail::Guarded("OnDisable", this, [this] { OnDisable(); });
    // Mirrors the enable order: the system hook comes before OnEnable and after OnDisable, so both
    // callbacks run while the system side is attached.
    if (_systemHooks != nullptr && _systemHooks->disabled != nullptr) {
      detail::Guarded("System disabled hook", this, [this] { _systemHooks->disabled(*this); });
    }
  }
}

void Behaviour::RunDestroyCallbacks() {
  if (_destroyCallbacksRun) return;
  _destroyCallbacksRun = true;
  // OnDestroy is only for behaviours that awoke, but the system hook below runs either way.
  if (_awoken) detail::Guarded("OnDestroy", this, [this] { OnDestroy(); });
  if (_systemHooks != nullptr && _systemHooks->destroyed != nullptr) {
    detail::Guarded("System destroyed hook", this, [this] { _systemHooks->destroyed(*this); });
  }
}

void Behaviour::SendCollisionEnter(Collider* other) {
  detail::Guarded("OnCollisionEnter", this, [this, other] { OnCollisionEnter(other); });
}

void Behaviour::SendTriggerEnter(Collider* other) {
  detail::Guarded("OnTriggerEnter", this, [this, other] { OnTriggerEnter(other); });
}

void Behaviour::SendTriggerExit(Collider* other) {
  detail::Guarded("OnTriggerExit", this, [this, other] { OnTriggerExit(other); });
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!routine.valid()) return {};
  Scene* scene = gameObject()->scene();
  // Only the object's activity counts here, so a disabled behaviour on an active object can still
  // start routines.
  if (scene == nullptr || _destroying || !gameObject()->activeInHierarchy()) {
    Log::Warning("Routine not started: " + name() + " is not active");
    return {};
  }
  return scene->routines().Start(this, std::move(routine), scene->_tickSerial);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  Scene* scene = gameObject()->scene();
  if (scene != nullptr) scene->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  Scene* scene = gameObject()->scene();
  if (scene != nullptr && _routineCount > 0) scene->routines().StopAll(this);
}

void Behaviour::Invoke(std::string callName, std::function<void()> call, float delaySeconds) {
  Scene* scene = gameObject()->scene();
  if (scene == nullptr || _destroying) {
    Log::Warning("Invoke(" + callName + ") ignored: " + name() + " is not in a scene");
    return;
  }
  // At time 10 a delay of 1.5 is due at 11.5; a negative or NaN delay becomes 0. Unlike routines,
  // calls are also accepted while the object is inactive.
  const double delay = std::max(0.0, static_cast<double>(delaySeconds));
  scene->invokes().Add(this, std::move(callName), std::move(call), Time::timeAsDouble() + delay);
}

bool Behaviour::IsInvoking(std::string_view callName) const {
  Scene* scene = gameObject()->scene();
  return scene != nullptr && scene->invokes().IsInvoking(this, callName);
}

// Reads the behaviour's own count, so it needs no scene, unlike the lookup by name.
bool Behaviour::IsInvoking() const { return _invokeCount > 0; }

void Behaviour::CancelInvoke(std::string_view callName) {
  Scene* scene = gameObject()->scene();
  if (scene != nullptr) scene->invokes().Cancel(this, callName, false);
}

void Behaviour::CancelInvoke() {
  Scene* scene = gameObject()->scene();
  // The final flag asks for all calls, so the empty name is not used as a filter.
  if (scene != nullptr) scene->invokes().Cancel(this, {}, true);
}

}  // namespace engine
