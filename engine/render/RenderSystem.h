#pragma once

#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;

// The registry of what is drawn: every active and enabled renderer, camera
// and particle system, in the order they were enabled. The lists change only
// when a component is enabled, disabled or destroyed, so reading them each
// frame allocates nothing. As a scene system it advances the particle
// systems once per frame.
class RenderSystem : public SceneSystem {
 public:
  static const std::vector<Renderer*>& renderers();
  static const std::vector<Camera*>& cameras();
  static const std::vector<ParticleSystem*>& particleSystems();

  // The one system object that steps the particles; it is added to a scene
  // by AttachTo, which a particle system calls itself when it starts playing.
  static RenderSystem& Instance();
  static void AttachTo(Scene& scene);

  void FrameStep(float dt) override;

  // Registry calls, made by the components' system hooks.
  static void AddRenderer(Renderer* renderer);
  static void RemoveRenderer(Renderer* renderer);
  static void AddCamera(Camera* camera);
  static void RemoveCamera(Camera* camera);
  static void AddParticleSystem(ParticleSystem* system);
  static void RemoveParticleSystem(ParticleSystem* system);
};

}  // namespace engine
