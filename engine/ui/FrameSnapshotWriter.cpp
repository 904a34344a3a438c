/*
 * Writes a scene into one snapshot, the world writer before the UI writer.
 */
#include "engine/ui/FrameSnapshotWriter.h"

namespace engine {

void FrameSnapshotWriter::Write(const Scene& scene, FrameSnapshot& out) {
  _world.Write(scene, out);
  _ui.Write(scene, out);
}

}  // namespace engine
