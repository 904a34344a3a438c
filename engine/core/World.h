#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/WorldServices.h"

namespace engine {

class Component;
class Scene;

// The engine of one scene: it owns every engine system the scene's
// components use (physics, input and the interface's event system, tweens,
// animation, particles and the render registry, audio, the device services)
// and steps them in one fixed order. Every Scene is created with its World
// and frees it last, so a new scene is a new engine: nothing a system knew
// (bodies, tweens, canvases, sounds, pointers held down) carries over.
//
// Components reach their system through their object's scene
// (`scene->world().Get<PhysicsSystem>()`); the engine's static front doors
// (Physics::Raycast, EventSystem::Tap, Tween::CancelByName, Canvas::canvases,
// ...) act on the current scene's World, the one being ticked or the last one
// made or loaded.
//
// The frame, as Scene::Tick runs it (the lifecycle of the engine's design):
//   1 Start                        behaviours not started yet
//   2 fixed steps, each:           FixedUpdate, then FixedStep of the systems
//                                    Physics: step, contacts and triggers
//   3 input:                       ProcessInput of the systems
//                                    Input: pointer and key events to the
//                                    event system and the joysticks
//   4 Update
//   5 routines, Invoke calls, then FrameStep of the systems:
//                                    Tweens, then Animation (animators, then
//                                    UI clips), then Particles
//   6 LateUpdate
//   7 deferred destroys, then EndOfTick of the systems:
//                                    Snapshot: the frame snapshot the
//                                    renderers draw from (the last step of
//                                    a tick; a program that draws may also
//                                    write it itself right after Tick)
// Within each phase the systems run in the order of `Stage` below, whatever
// order they were first needed in; systems added with AddSystem (tests,
// tools) run after the engine's own, in the order they were added.
//
// A system is made on first use, in its stage's place, and lives as long as
// the World. A system type names its place with
// `static constexpr World::Stage kStage`, the phases it steps in with
// `static constexpr uint8_t kPhases` (World::kFixedStep | ...), and is
// constructible from `World&`.
class World {
 public:
  // The phases a system steps in.
  static constexpr uint8_t kFixedStep = 1;
  static constexpr uint8_t kProcessInput = 2;
  static constexpr uint8_t kFrameStep = 4;
  static constexpr uint8_t kEndOfTick = 8;

  enum class Stage : uint8_t {
    Physics,    // PhysicsSystem
    Input,      // EventSystem (with the root canvases and the joysticks)
    Tweens,     // TweenSystem
    Animation,  // AnimationSystem
    Particles,  // RenderSystem (what is drawn, and the particle step)
    Audio,      // AudioSystem (the audio backend)
    Snapshot,   // the frame snapshot's writer, last in the tick
    Count
  };

  // `services` are the device services the program chose (defaults: the
  // ones that need no device).
  explicit World(Scene& scene, WorldServices services = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Scene& scene() const { return _scene; }
  // Unique in the process, never reused: tells apart handles made by
  // different worlds.
  uint32_t id() const { return _id; }

  // The current scene's World, or null when there is no current scene.
  static World* current() { return _current; }
  // The live World of that id, or null once it is gone (for handles that
  // remember their World by id, such as a tween's).
  static World* WithId(uint32_t id);

  // The world's system of that type, made now if it was never needed.
  template <class System>
  System& Get();
  // The same without making it: null when it was never needed.
  template <class System>
  System* Find() const;

  // The World of the component's scene, or null when its object is in no scene.
  static World* Of(const Component& component);
  // A system reached without a World at hand, null when there is none: the
  // current World's, or the component's World's (made now, or only if it
  // already exists).
  template <class System>
  static System* CurrentSystem();
  template <class System>
  static System* SystemOf(const Component& component);
  template <class System>
  static System* ExistingSystemOf(const Component& component);

  WorldServices& services() { return _services; }

  // This World's frames so far; unlike Time::frameCount it is never reset,
  // so a per-frame cache keyed on it cannot mistake one frame for another.
  uint64_t tickSerial() const { return _tickSerial; }

  // State that components keep per World (a per-frame cache, say), made on
  // first use and freed with the World, never shared with another World.
  template <class T>
  T& Local();

  // Extra systems, not owned; they step after the engine's own.
  void AddSystem(SceneSystem* system);
  void RemoveSystem(SceneSystem* system);

  // The phases, called by the scene's frame.
  void BeginTick();
  void FixedStep(float dt);
  void ProcessInput();
  void FrameStep(float dt);
  void EndOfTick();

 private:
  friend class Scene;
  static constexpr size_t kStageCount = static_cast<size_t>(Stage::Count);
  // Every World alive, in creation order (a few at most).
  static inline std::vector<World*> _live;
  static inline World* _current = nullptr;  // set with Scene::current

  // Steps the systems that step in `phase`, then the extra ones.
  template <class Step>
  void Each(uint8_t phase, const char* what, Step step);

  Scene& _scene;
  uint32_t _id;
  uint64_t _tickSerial = 0;
  WorldServices _services;
  std::array<std::unique_ptr<SceneSystem>, kStageCount> _systems;
  std::array<uint8_t, kStageCount> _phases{};  // each made system's kPhases
  uint8_t _anyPhases = 0;                       // their union
  std::vector<SceneSystem*> _extras;  // null = removed
  bool _extrasRemoved = false;
  // Local state by type, at the index the type was given in the process
  // (the same in every World); null until used.
  static inline size_t _localTypes = 0;
  template <class T>
  static inline const size_t kLocalIndex = _localTypes++;
  std::vector<std::shared_ptr<void>> _locals;
};

template <class T>
T& World::Local() {
  const size_t index = kLocalIndex<T>;
  if (index < _locals.size() && _locals[index] != nullptr) return *static_cast<T*>(_locals[index].get());
  if (index >= _locals.size()) _locals.resize(index + 1);
  auto made = std::make_shared<T>();
  T& reference = *made;
  _locals[index] = std::move(made);
  return reference;
}

template <class System>
System& World::Get() {
  constexpr auto index = static_cast<size_t>(System::kStage);
  static_assert(index < kStageCount);
  std::unique_ptr<SceneSystem>& slot = _systems[index];
  if (!slot) {
    slot = std::make_unique<System>(*this);
    _phases[index] = System::kPhases;
    _anyPhases |= System::kPhases;
  }
  return static_cast<System&>(*slot);
}

template <class System>
System* World::Find() const {
  constexpr auto index = static_cast<size_t>(System::kStage);
  static_assert(index < kStageCount);
  return static_cast<System*>(_systems[index].get());
}

template <class System>
System* World::CurrentSystem() {
  World* world = current();
  return world != nullptr ? &world->Get<System>() : nullptr;
}

template <class System>
System* World::SystemOf(const Component& component) {
  World* world = Of(component);
  return world != nullptr ? &world->Get<System>() : nullptr;
}

template <class System>
System* World::ExistingSystemOf(const Component& component) {
  World* world = Of(component);
  return world != nullptr ? world->Find<System>() : nullptr;
}

}  // namespace engine
