#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<ParticleSystem*> particleSystems;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveIfListed(std::vector<T*>& list, T* item) {
  // Order is kept: the frontend draws in the order renderers were enabled.
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

const std::vector<Renderer*>& RenderSystem::renderers() { return registry().renderers; }
const std::vector<Camera*>& RenderSystem::cameras() { return registry().cameras; }
const std::vector<ParticleSystem*>& RenderSystem::particleSystems() { return registry().particleSystems; }

RenderSystem& RenderSystem::Instance() {
  static RenderSystem instance;
  return instance;
}

void RenderSystem::AttachTo(Scene& scene) { scene.AddSystem(&Instance()); }

void RenderSystem::AddRenderer(Renderer* renderer) { AddOnce(registry().renderers, renderer); }
void RenderSystem::RemoveRenderer(Renderer* renderer) { RemoveIfListed(registry().renderers, renderer); }
void RenderSystem::AddCamera(Camera* camera) { AddOnce(registry().cameras, camera); }
void RenderSystem::RemoveCamera(Camera* camera) { RemoveIfListed(registry().cameras, camera); }
void RenderSystem::AddParticleSystem(ParticleSystem* system) { AddOnce(registry().particleSystems, system); }
void RenderSystem::RemoveParticleSystem(ParticleSystem* system) {
  RemoveIfListed(registry().particleSystems, system);
}

void RenderSystem::FrameStep(float dt) {
  // Simulating never enables or disables a component, so the list holds
  // still while it is walked.
  for (ParticleSystem* system : registry().particleSystems) system->Simulate(dt);
}

}  // namespace engine
