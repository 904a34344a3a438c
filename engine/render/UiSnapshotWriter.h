#pragma once

#include <vector>

#include "engine/render/FrameSnapshot.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Graphic;
class Scene;
class Text;

// Writes the interface part of a frame snapshot: every active root canvas
// of the scene, lowest sorting order first, each as its draw list back to
// front. Images and custom graphics become shapes (their mesh carried into
// canvas units, colours times their tint and their canvas groups' alpha,
// rounded images with their corner radius); labels become glyph runs (each
// run's text, size and final colour) with the label's rect, alignment, font
// and placement, for a renderer to lay out with its fonts. Its scratch
// storage is kept, so a steady frame allocates nothing.
class UiSnapshotWriter {
 public:
  void Write(const Scene& scene, FrameSnapshot& out);

 private:
  void WriteCanvas(Canvas& canvas, FrameSnapshot& out);
  static void AddShape(Graphic& graphic, const Matrix4x4& toCanvas, const CanvasDrawItem& item, FrameSnapshot& out);
  static void AddLabel(const Text& text, const Matrix4x4& toCanvas, const CanvasDrawItem& item, FrameSnapshot& out);

  std::vector<CanvasDrawItem> _items;
};

}  // namespace engine
