#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The fixed step in double: subtracting the float 1/60 from sums of a
// double 1/60 would drift and drop a step every other frame.
constexpr double kFixedStep = 1.0 / 60.0;
// Destroy callbacks may destroy more; this bounds a runaway chain.
constexpr int kMaxDestroyPasses = 64;
}  // namespace

Scene::Scene(std::string sceneName, std::function<void(Scene&)> builder, WorldServices services)
    : _world(*this, std::move(services)),
      _name(std::move(sceneName)),
      _builder(std::move(builder)),
      _routines(std::make_unique<detail::RoutineScheduler>()),
      _invokes(std::make_unique<detail::InvokeQueue>()) {
  MakeCurrent(this);
}

Scene::~Scene() {
  DestroyAll();
  if (_current == this) MakeCurrent(nullptr);
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (Transform* t : _roots) out.push_back(t->gameObject());
  return out;
}

namespace {
GameObject* FindActive(GameObject* go, std::string_view objectName) {
  if (!go->activeInHierarchy() || go->isDying()) return nullptr;
  if (go->name() == objectName) return go;
  for (int i = 0; i < go->childObjectCount(); ++i) {
    if (GameObject* found = FindActive(go->childObject(i), objectName)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view objectName) const {
  for (Transform* root : _roots) {
    if (GameObject* found = FindActive(root->gameObject(), objectName)) return found;
  }
  return nullptr;
}

// ---- loading ----

void Scene::Load() {
  _threadOwner.Check(_name, "Scene::Load");
  // Freeing the objects under the running frame, or under an activation
  // walk further up the stack, would not do.
  if (_ticking) {
    _reloadRequested = true;
    return;
  }
  if (GameObject::_busyObjects > 0) {
    Log::Warning("Scene " + _name + ": loaded from inside activation callbacks; it loads at the end of the next frame");
    _reloadRequested = true;
    return;
  }
  _reloadRequested = false;
  if (_loaded) DestroyAll();
  MakeCurrent(this);
  _loaded = true;
  BeginDeferral();
  if (_builder) {
    try {
      _builder(*this);
    } catch (...) {
      // What was built so far stays and wakes; the scene keeps running.
      detail::ReportCallbackException("Scene " + _name + ": building");
    }
  }
  EndDeferral();
}

void Scene::Reload() { Load(); }

void Scene::EndDeferral() {
  if (--_deferral > 0) return;
  // Awake + OnEnable in build order. A builder run from one of these
  // callbacks (Instantiate) flushes its own batch, hence the swap.
  while (!_pendingAwake.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(_pendingAwake);
    for (const Ref<Behaviour>& ref : batch) {
      Behaviour* b = ref.get();
      if (b == nullptr || !b->_pendingAwake) continue;
      b->_pendingAwake = false;
      b->WakeIfDue();
      b->RefreshLive();
    }
  }
}

void Scene::DeferAwake(Behaviour* behaviour) {
  if (behaviour->_pendingAwake) return;
  behaviour->_pendingAwake = true;
  _pendingAwake.emplace_back(behaviour);
}

// ---- behaviour registry ----

void Scene::Register(Behaviour* behaviour) {
  behaviour->_registered = true;
  behaviour->_order = _nextOrder++;
  ++_behaviourCount;
  const uint8_t phases = behaviour->_phases;
  if ((phases & detail::kFixedUpdatePhase) != 0) _fixedUpdates.Add(behaviour);
  if ((phases & detail::kUpdatePhase) != 0) _updates.Add(behaviour);
  if ((phases & detail::kLateUpdatePhase) != 0) _lateUpdates.Add(behaviour);
}

void Scene::Unregister(Behaviour* behaviour) {
  if (!behaviour->_registered) return;
  behaviour->_registered = false;
  --_behaviourCount;
  const uint8_t phases = behaviour->_phases;
  if ((phases & detail::kFixedUpdatePhase) != 0) _fixedUpdates.Remove(behaviour);
  if ((phases & detail::kUpdatePhase) != 0) _updates.Remove(behaviour);
  if ((phases & detail::kLateUpdatePhase) != 0) _lateUpdates.Remove(behaviour);
  UnqueueStart(behaviour);
}

void Scene::RefreshRunnable(Behaviour* behaviour) {
  if (!behaviour->_registered) return;
  const bool runnable = behaviour->_started && behaviour->_live;
  const uint8_t phases = behaviour->_phases;
  if ((phases & detail::kFixedUpdatePhase) != 0) _fixedUpdates.SetRunnable(behaviour, runnable);
  if ((phases & detail::kUpdatePhase) != 0) _updates.SetRunnable(behaviour, runnable);
  if ((phases & detail::kLateUpdatePhase) != 0) _lateUpdates.SetRunnable(behaviour, runnable);
}

void Scene::QueueStart(Behaviour* behaviour) {
  behaviour->_queuedForStart = true;
  _startQueue.Add(behaviour);
}

void Scene::UnqueueStart(Behaviour* behaviour) {
  if (!behaviour->_queuedForStart) return;
  behaviour->_queuedForStart = false;
  _startQueue.Remove(behaviour);
}

void Scene::CompactLists(bool always) {
  _fixedUpdates.Compact(always);
  _updates.Compact(always);
  _lateUpdates.Compact(always);
  _startQueue.Compact(always);
}

// ---- the frame ----

namespace {
// As detail::Guarded, without holding a Ref to the behaviour over the call
// (that would touch its token, a separate cache line, for every call of every
// frame): destroying a behaviour takes it off the list first, so one still at
// its index when its callback throws is alive and is named.
template <class Call>
void GuardedPhaseCall(const char* callback, const detail::BehaviourList& list, Behaviour* b, size_t index,
                      Call& call) noexcept {
  try {
    call(b);
  } catch (...) {
    detail::ReportCallbackException(callback, list.at(index) == b ? b : nullptr);
  }
}
}  // namespace

template <class Call>
void Scene::ForEachStarted(detail::BehaviourList& list, const char* callback, Call call) {
  list.Compact();
  list.ForEachRunnable([callback, &list, &call](Behaviour* b, size_t index) {
    GuardedPhaseCall(callback, list, b, index, call);
  });
}

void Scene::RunStart() {
  if (_startQueue.empty()) {
    _startQueue.Compact(true);
    return;
  }
  // In creation order, as the other phases; behaviours queued by these
  // Start calls wait for the next frame.
  _startQueue.SortByRegistration();
  _startQueue.ForEach([this](Behaviour* b) {
    UnqueueStart(b);
    b->_started = true;
    RefreshRunnable(b);
    if ((b->_phases & detail::kStartPhase) != 0) detail::Guarded("Start", b, [b] { b->Start(); });
  });
  _startQueue.Compact(true);
}

void Scene::RunFixedSteps(double deltaSeconds) {
  _fixedAccumulator += deltaSeconds;
  const double frameTime = Time::timeAsDouble();
  while (_fixedAccumulator + Time::epsilon >= kFixedStep) {
    _fixedAccumulator -= kFixedStep;
    // What the accumulator still holds is the time between this step and the
    // frame's time.
    Time::BeginFixedStep(std::min(frameTime, frameTime - _fixedAccumulator));
    ForEachStarted(_fixedUpdates, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
    _world.FixedStep(Time::fixedDeltaTime());
    Time::EndFixedStep();
  }
}

void Scene::Tick(double deltaSeconds) {
  _threadOwner.Check(_name, "Scene::Tick");
  if (_ticking) {
    Log::Error("Scene::Tick called from inside a frame; ignored");
    return;
  }
  if (!(deltaSeconds > 0.0)) deltaSeconds = 0.0;  // also catches NaN
  deltaSeconds = std::min(deltaSeconds, static_cast<double>(Time::maximumDeltaTime()));
  MakeCurrent(this);
  {
    // Whatever escapes the frame, it ends: the next Tick runs.
    struct FrameScope {
      Scene& scene;
      ~FrameScope() {
        Time::EndFixedStep();
        scene._ticking = false;
      }
    } frame{*this};
    _ticking = true;
    RunFrame(deltaSeconds);
  }
  if (_reloadRequested) Reload();
}

void Scene::RunFrame(double deltaSeconds) {
  ++_tickSerial;
  Time::BeginFrame(deltaSeconds);
  _world.BeginTick();

  RunStart();
  RunFixedSteps(deltaSeconds);

  _world.ProcessInput();

  ForEachStarted(_updates, "Update", [](Behaviour* b) { b->Update(); });

  const double now = Time::timeAsDouble();
  _routines->ResumeDue(_tickSerial, now);
  _invokes->FireDue(now);
  _world.FrameStep(static_cast<float>(deltaSeconds));

  ForEachStarted(_lateUpdates, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });

  RunDueDestroys();
  _world.EndOfTick();
}

// ---- destruction ----

void Scene::QueueDestroy(Object* obj, float delay) {
  obj->_destroyRequested = true;
  const double due = Time::timeAsDouble() + std::max(0.0, static_cast<double>(delay));
  _destroyQueue.push_back(PendingDestroy{Ref<Object>(obj), due});
}

void Scene::RunDueDestroys() {
  const double now = Time::timeAsDouble();
  for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
    _dueDestroys.clear();
    for (PendingDestroy& entry : _destroyQueue) {
      if (!entry.target) continue;
      if (now + Time::epsilon >= entry.dueTime) _dueDestroys.push_back(std::move(entry));
    }
    std::erase_if(_destroyQueue, [](const PendingDestroy& e) { return !e.target; });
    if (_dueDestroys.empty()) return;
    for (PendingDestroy& entry : _dueDestroys) DestroyImmediate(entry.target.get());
  }
  Log::Error("Destroy: destroy callbacks kept destroying more objects; the rest waits for the next frame");
}

namespace {
template <class Visit>
void VisitSubtree(GameObject* go, Visit& visit) {
  visit(go);
  for (int i = 0; i < go->childObjectCount(); ++i) VisitSubtree(go->childObject(i), visit);
}
}  // namespace

void Scene::DestroyObject(GameObject* root) {
  if (root == nullptr || root->_destroyed) return;
  Scene* scene = root->_scene;
  if (root->IsSubtreeBusy()) {
    // A callback of a walk over this subtree asked for it; the walk is on
    // the stack and needs its objects until it returns.
    Log::Warning("DestroyImmediate(" + root->name() + "): its callbacks are running; destroyed at the end of the frame");
    if (scene != nullptr) scene->QueueDestroy(root, 0.0f);
    return;
  }
  {
    // Marked as walked while its callbacks run; freed only after.
    const GameObject::BusyScope busy(*root);

    // Mark first: from here no object joins or leaves the subtree and none of
    // it wakes, so the walks below see it whole and unchanged.
    auto mark = [](GameObject* go) {
      go->_destroyed = true;
      for (Component* c : go->_components) {
        if (Behaviour* b = c->AsBehaviour()) b->_destroying = true;
      }
    };
    VisitSubtree(root, mark);

    // Components may still be added by the callbacks; they are walked too.
    auto disable = [scene](GameObject* go) {
      for (size_t i = 0; i < go->_components.size(); ++i) {
        Behaviour* b = go->_components[i]->AsBehaviour();
        if (b == nullptr) continue;
        b->RefreshLive();
        if (scene != nullptr && b->_routineCount > 0) scene->routines().StopAll(b);
        if (scene != nullptr && b->_invokeCount > 0) scene->invokes().Cancel(b, {}, true);
      }
    };
    VisitSubtree(root, disable);

    auto destroyCallbacks = [](GameObject* go) {
      for (size_t i = 0; i < go->_components.size(); ++i) {
        Behaviour* b = go->_components[i]->AsBehaviour();
        if (b != nullptr) b->RunDestroyCallbacks();
      }
    };
    VisitSubtree(root, destroyCallbacks);
  }

  // Unlink from the parent or the scene's roots, then free.
  Transform* t = root->_transform;
  std::vector<Transform*>* siblings = nullptr;
  if (t->_parent != nullptr) {
    siblings = &t->_parent->_children;
  } else if (scene != nullptr) {
    siblings = &scene->_roots;
  }
  if (siblings != nullptr) {
    auto it = std::find(siblings->begin(), siblings->end(), t);
    if (it != siblings->end()) siblings->erase(it);
  }
  t->_parent = nullptr;
  DeleteSubtree(root);
}

void Scene::DeleteSubtree(GameObject* go) {
  for (Transform* child : go->_transform->_children) DeleteSubtree(child->gameObject());
  go->_transform->_children.clear();
  // A component added by a callback after its object's destroy pass gets
  // its system's destroyed hook here (it never woke).
  for (Component* c : go->_components) {
    if (Behaviour* b = c->AsBehaviour()) b->RunDestroyCallbacks();
  }
  delete go;
}

void Scene::DestroyComponent(Component* component) {
  GameObject* go = component->gameObject();
  if (go->_destroyed) return;  // goes with its object
  if (Behaviour* b = component->AsBehaviour()) {
    if (b->_destroying) return;
    // Its object must outlive the callbacks below.
    const GameObject::BusyScope busy(*go);
    b->_destroying = true;
    b->RefreshLive();
    Scene* scene = go->_scene;
    if (scene != nullptr && b->_routineCount > 0) scene->routines().StopAll(b);
    if (scene != nullptr && b->_invokeCount > 0) scene->invokes().Cancel(b, {}, true);
    b->RunDestroyCallbacks();
  }
  go->RemoveComponent(component);
  delete component;
}

void Scene::DestroyAll() {
  // Nothing can be created in the scene meanwhile, and every pass frees at
  // least its roots, so this ends with the scene empty.
  _tearingDown = true;
  while (!_roots.empty()) {
    const std::vector<Transform*> roots = _roots;
    for (Transform* root : roots) {
      // An earlier root's callbacks may have destroyed this one already.
      if (std::find(_roots.begin(), _roots.end(), root) != _roots.end()) DestroyObject(root->gameObject());
    }
    if (_roots == roots) {
      // Only when the scene is freed from inside its own callbacks.
      Log::Error("Scene " + _name + ": objects whose callbacks are running cannot be destroyed");
      break;
    }
  }
  _tearingDown = false;
  _destroyQueue.clear();
  _pendingAwake.clear();
  _routines->StopEverything();
  _invokes->Clear();
  _fixedAccumulator = 0.0;
  CompactLists(true);
}

}  // namespace engine
