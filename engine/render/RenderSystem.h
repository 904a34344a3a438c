#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

class Camera;
class Component;
class ParticleSystem;
class Renderer;

// The registry of what one World draws: every active and enabled renderer,
// camera and particle system of its scene, in the order they were enabled.
// The lists change only when a component is enabled, disabled or destroyed,
// so reading them each frame allocates nothing. In the World's frame step it
// advances the particle systems, after the tweens and animators.
class RenderSystem : public SceneSystem {
 public:
  static constexpr World::Stage kStage = World::Stage::Particles;
  static constexpr uint8_t kPhases = World::kFrameStep;

  explicit RenderSystem(World& /*world*/) {}

  // The current World's lists (empty when there is no current scene).
  static const std::vector<Renderer*>& renderers();
  static const std::vector<Camera*>& cameras();
  static const std::vector<ParticleSystem*>& particleSystems();

  // The system of the component's scene (made if needed), or null outside
  // any scene; Existing does not make it.
  static RenderSystem* Of(const Component& component);
  static RenderSystem* Existing(const Component& component);

  void FrameStep(float dt) override;

  const std::vector<Renderer*>& rendererList() const { return _renderers; }
  const std::vector<Camera*>& cameraList() const { return _cameras; }
  const std::vector<ParticleSystem*>& particleSystemList() const { return _particleSystems; }

  // Registry calls, made by the components' system hooks.
  void AddRenderer(Renderer* renderer);
  void RemoveRenderer(Renderer* renderer);
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddParticleSystem(ParticleSystem* system);
  void RemoveParticleSystem(ParticleSystem* system);

 private:
  std::vector<Renderer*> _renderers;
  std::vector<Camera*> _cameras;
  std::vector<ParticleSystem*> _particleSystems;
};

}  // namespace engine
