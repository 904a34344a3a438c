#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/ThreadOwner.h"
#include "engine/core/World.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

namespace detail {
class RoutineScheduler;
class InvokeQueue;
}  // namespace detail

// The tree of objects and the frame loop. One scene is current per process:
// the most recently constructed or loaded one, or the one ticking. Each scene
// is created with its World, the engine its components use (see World.h);
// tests make a fresh Scene each, and with it a fresh engine.
//
// A frame (Tick) runs, in order:
//   1 Start for enabled behaviours on active objects not started yet;
//   2 fixed steps while the accumulator holds 1/60 s: FixedUpdate on every
//     started behaviour, then the World's FixedStep (Time::time reads the
//     step's own time);
//   3 the World's ProcessInput;
//   4 Update;
//   5 routines resume, Invoke calls fire, the World's FrameStep;
//   6 LateUpdate;
//   7 deferred destroys (due Destroy calls), then the World's EndOfTick.
// Behaviours added during a frame get their Start at the next frame's phase 1
// and no FixedUpdate / Update / LateUpdate before it. Each phase walks only
// the behaviours whose class defines its callback (one list per phase, in
// creation order), so behaviours that define none cost a frame nothing.
//
// A callback that throws (lifecycle, phase, routine, Invoke, a system's step,
// a builder) is logged as an error with its object's name and the frame goes
// on: the other callbacks run and the frame finishes its bookkeeping.
//
// Destruction of an object runs OnDisable over its subtree (parents before
// children, components in order), then OnDestroy in the same order, then
// frees the objects; Refs read null from then on. Meanwhile the subtree is
// dying and keeps its shape: moves into, out of or within it and objects
// created under it are refused with an error line, so each Awake gets its
// OnDestroy and each OnEnable its OnDisable whatever the callbacks do.
class Scene {
 public:
  // `services`: the device services the program chose for this scene's
  // World (see WorldServices).
  Scene(std::string name, std::function<void(Scene&)> builder, WorldServices services = {});
  // Destroys every object (OnDisable / OnDestroy run) and stops being current.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* current() { return _current; }

  const std::string& name() const { return _name; }
  World& world() { return _world; }
  const World& world() const { return _world; }

  // Makes this scene current and runs the builder; Awake and OnEnable are
  // held back until it returns, then run for every object in build order,
  // before any Start. Loading a loaded scene first destroys its objects.
  // Called during this scene's Tick, it happens at the end of that frame.
  void Load();
  // Destroys every object and builds the scene again (as Load). Called
  // during a Tick, it happens at the end of that frame. Systems stay
  // registered.
  void Reload();
  bool isLoaded() const { return _loaded; }

  // One frame of deltaSeconds (cut to Time::maximumDeltaTime, negative = 0).
  void Tick(double deltaSeconds);
  bool isTicking() const { return _ticking; }

  const std::vector<Transform*>& rootTransforms() const { return _roots; }
  std::vector<GameObject*> rootObjects() const;
  // The first object active in the hierarchy with that name, depth first
  // over the roots in order; null if none.
  GameObject* Find(std::string_view objectName) const;

  // Steps a system of the caller's after the World's own (not owned).
  void AddSystem(SceneSystem* system) { _world.AddSystem(system); }
  void RemoveSystem(SceneSystem* system) { _world.RemoveSystem(system); }

  // The thread the scene and its objects belong to: the one that made it,
  // until it hands them over (threadOwner().Release()). Load, Reload and
  // Tick check it in debug builds.
  ThreadOwner& threadOwner() { return _threadOwner; }
  const ThreadOwner& threadOwner() const { return _threadOwner; }

  // Number of behaviours in the scene (for tests and diagnostics).
  size_t behaviourCount() const { return _behaviourCount; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);
  friend GameObject* Instantiate(const Prefab&, Transform*);
  friend class Prefab;

  // Awake / OnEnable deferral while a builder runs (Load, Instantiate).
  void BeginDeferral() { ++_deferral; }
  void EndDeferral();
  bool isDeferring() const { return _deferral > 0; }
  void DeferAwake(Behaviour* behaviour);

  void Register(Behaviour* behaviour);
  void Unregister(Behaviour* behaviour);
  // Tells the phase lists whether the behaviour's callbacks run now (it has
  // started and is live); called whenever either changes.
  void RefreshRunnable(Behaviour* behaviour);
  // The start queue: live behaviours whose Start has not run yet.
  void QueueStart(Behaviour* behaviour);
  void UnqueueStart(Behaviour* behaviour);
  // Drops the phase lists' holes where worth it.
  void CompactLists(bool always = false);

  // Destruction proper, also for objects outside any scene (templates).
  static void DestroyObject(GameObject* root);
  static void DestroyComponent(Component* component);
  static void DeleteSubtree(GameObject* go);
  void QueueDestroy(Object* obj, float delay);
  void RunDueDestroys();
  void DestroyAll();

  void RunFrame(double deltaSeconds);
  void RunStart();
  void RunFixedSteps(double deltaSeconds);
  template <class Call>
  void ForEachStarted(detail::BehaviourList& list, const char* callback, Call call);

  detail::RoutineScheduler& routines() { return *_routines; }
  detail::InvokeQueue& invokes() { return *_invokes; }

  // The current scene and its World, set together.
  static void MakeCurrent(Scene* scene) {
    _current = scene;
    World::_current = scene != nullptr ? &scene->_world : nullptr;
  }

  static inline Scene* _current = nullptr;

  // First, so it is freed last: the objects' destroy hooks reach it.
  World _world;
  std::string _name;
  ThreadOwner _threadOwner;
  std::function<void(Scene&)> _builder;
  std::vector<Transform*> _roots;
  detail::BehaviourList _fixedUpdates{detail::kFixedUpdateList};
  detail::BehaviourList _updates{detail::kUpdateList};
  detail::BehaviourList _lateUpdates{detail::kLateUpdateList};
  detail::BehaviourList _startQueue{detail::kStartQueue};
  size_t _behaviourCount = 0;
  uint32_t _nextOrder = 0;
  std::vector<Ref<Behaviour>> _pendingAwake;
  int _deferral = 0;

  struct PendingDestroy {
    Ref<Object> target;
    double dueTime = 0.0;
  };
  std::vector<PendingDestroy> _destroyQueue;
  std::vector<PendingDestroy> _dueDestroys;  // scratch, reused

  std::unique_ptr<detail::RoutineScheduler> _routines;
  std::unique_ptr<detail::InvokeQueue> _invokes;
  double _fixedAccumulator = 0.0;
  uint64_t _tickSerial = 0;
  bool _loaded = false;
  bool _ticking = false;
  bool _reloadRequested = false;
  bool _tearingDown = false;  // DestroyAll running: no object may be created
};

}  // namespace engine
