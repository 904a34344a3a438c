/*
 * Keeps three lists of raw pointers to components it does not own, so a component must be removed
 * before it is destroyed. The static getters look up the current World's system on every call and
 * hand out a reference to its live list, which adding or removing an entry while walking it would
 * invalidate. FrameStep passes one dt to each listed particle system.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  // The linear search makes a repeated add harmless: a second entry would make FrameStep simulate
  // a particle system twice in one frame.
  if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveIfListed(std::vector<T*>& list, T* item) {
  // Order is kept: the frontend draws in the order renderers were enabled.
  const auto found = std::find(list.begin(), list.end(), item);
  // An absent item is ignored, which Renderer relies on: its hooks and its destructor may each
  // remove the same pointer.
  if (found != list.end()) list.erase(found);
}

const RenderSystem* Current() {
  World* world = World::current();
  return world != nullptr ? world->Find<RenderSystem>() : nullptr;
}

template <class T>
const std::vector<T*>& NoneOf() {
  // Static, so the reference that the getters return stays valid after the call.
  static const std::vector<T*> none;
  return none;
}

}  // namespace

const std::vector<Renderer*>& RenderSystem::renderers() {
  const RenderSystem* system = Current();
  return system != nullptr ? system->_renderers : NoneOf<Renderer>();
}
const std::vector<Camera*>& RenderSystem::cameras() {
  const RenderSystem* system = Current();
  return system != nullptr ? system->_cameras : NoneOf<Camera>();
}
const std::vector<ParticleSystem*>& RenderSystem::particleSystems() {
  const RenderSystem* system = Current();
  return system != nullptr ? system->_particleSystems : NoneOf<ParticleSystem>();
}

RenderSystem* RenderSystem::Of(const Component& component) { return World::SystemOf<RenderSystem>(component); }

RenderSystem* RenderSystem::Existing(const Component& component) {
  return World::ExistingSystemOf<RenderSystem>(component);
}

void RenderSystem::AddRenderer(Renderer* renderer) { AddOnce(_renderers, renderer); }
void RenderSystem::RemoveRenderer(Renderer* renderer) { RemoveIfListed(_renderers, renderer); }
void RenderSystem::AddCamera(Camera* camera) { AddOnce(_cameras, camera); }
void RenderSystem::RemoveCamera(Camera* camera) { RemoveIfListed(_cameras, camera); }
void RenderSystem::AddParticleSystem(ParticleSystem* system) { AddOnce(_particleSystems, system); }
void RenderSystem::RemoveParticleSystem(ParticleSystem* system) { RemoveIfListed(_particleSystems, system); }

void RenderSystem::FrameStep(float dt) {
  // Simulating never enables or disables a component, so the list holds
  // still while it is walked.
  for (ParticleSystem* system : _particleSystems) system->Simulate(dt);
}

}  // namespace engine
