#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
uint32_t NextWorldId() {
  static std::atomic<uint32_t> last{0};
  return ++last;
}
}  // namespace

World* World::Of(const Component& component) {
  Scene* scene = component.gameObject()->scene();
  return scene != nullptr ? &scene->world() : nullptr;
}

World::World(Scene& scene, WorldServices services)
    : _scene(scene), _id(NextWorldId()), _services(std::move(services)) {
  _live.push_back(this);
}

World::~World() {
  std::erase(_live, this);
  // Later stages may hold what earlier ones made (the snapshot reads the
  // render registry): the last goes first.
  for (size_t i = kStageCount; i-- > 0;) _systems[i].reset();
  _locals.clear();
}

World* World::WithId(uint32_t id) {
  World* now = current();
  if (now != nullptr && now->_id == id) return now;
  for (World* world : _live) {
    if (world->_id == id) return world;
  }
  return nullptr;
}

void World::AddSystem(SceneSystem* system) {
  if (system == nullptr || std::find(_extras.begin(), _extras.end(), system) != _extras.end()) return;
  _extras.push_back(system);
}

void World::RemoveSystem(SceneSystem* system) {
  auto it = std::find(_extras.begin(), _extras.end(), system);
  if (it == _extras.end()) return;
  *it = nullptr;  // compacted at the next frame's start
  _extrasRemoved = true;
}

template <class Step>
void World::Each(uint8_t phase, const char* what, Step step) {
  // By index: a step may make a later stage's system (it steps this frame)
  // or add an extra one (it steps from the next phase on).
  if ((_anyPhases & phase) != 0) {
    for (size_t i = 0; i < kStageCount; ++i) {
      if ((_phases[i] & phase) == 0) continue;
      SceneSystem* system = _systems[i].get();
      detail::Guarded(what, nullptr, [system, &step] { step(*system); });
    }
  }
  for (size_t i = 0; i < _extras.size(); ++i) {
    SceneSystem* system = _extras[i];
    if (system != nullptr) detail::Guarded(what, nullptr, [system, &step] { step(*system); });
  }
}

void World::BeginTick() {
  ++_tickSerial;
  if (_extrasRemoved) {
    std::erase(_extras, nullptr);
    _extrasRemoved = false;
  }
}

void World::FixedStep(float dt) {
  Each(kFixedStep, "Scene system FixedStep", [dt](SceneSystem& system) { system.FixedStep(dt); });
}

void World::ProcessInput() {
  Each(kProcessInput, "Scene system ProcessInput", [](SceneSystem& system) { system.ProcessInput(); });
}

void World::FrameStep(float dt) {
  Each(kFrameStep, "Scene system FrameStep", [dt](SceneSystem& system) { system.FrameStep(dt); });
}

void World::EndOfTick() {
  Each(kEndOfTick, "Scene system EndOfTick", [](SceneSystem& system) { system.EndOfTick(); });
}

}  // namespace engine
