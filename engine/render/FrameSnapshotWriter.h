#pragma once

#include "engine/render/FrameSnapshot.h"
#include "engine/render/WorldSnapshotWriter.h"
#include "engine/render/UiSnapshotWriter.h"

namespace engine {

class Scene;

// Writes a whole frame snapshot from a scene at the end of its frame: the
// world (cameras and what each sees) and the interface. Run it on the
// thread that owns the scene, after the frame's last phase; the renderers
// then draw from the snapshot alone.
class FrameSnapshotWriter {
 public:
  void Write(const Scene& scene, FrameSnapshot& out);

 private:
  WorldSnapshotWriter _world;
  UiSnapshotWriter _ui;
};

}  // namespace engine
