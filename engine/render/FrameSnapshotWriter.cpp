/*
 * Fills one snapshot from one scene, world then interface, once the calling thread has been
 * checked.
 */
#include "engine/render/FrameSnapshotWriter.h"

#include "engine/core/Scene.h"

namespace engine {

void FrameSnapshotWriter::Write(const Scene& scene, FrameSnapshot& out) {
  scene.threadOwner().Check(scene.name(), "FrameSnapshotWriter::Write");
  _world.Write(scene, out);
  _ui.Write(scene, out);
}

}  // namespace engine
