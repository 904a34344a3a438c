#pragma once

#include <vector>

#include "engine/render/FrameSnapshot.h"

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;
class Scene;

// Writes the world part of a frame snapshot from a scene: its enabled
// cameras in depth order (ties keep the order they were enabled in), and
// for each what it sees: the mesh renderers, lines and particle systems on
// the layers of its culling mask whose bounds touch its view, in the order
// they were enabled. The writer keeps its scratch storage, so a steady
// frame allocates nothing.
class WorldSnapshotWriter {
 public:
  void Write(const Scene& scene, FrameSnapshot& out);

 private:
  void WriteCamera(const Scene& scene, const Camera& camera, FrameSnapshot& out);
  static void AddLine(const LineRenderer& line, FrameSnapshot& out);
  static void AddParticles(const ParticleSystem& system, FrameSnapshot& out);

  std::vector<const Camera*> _cameras;
};

}  // namespace engine
