/*
 * Empties a frame's snapshot lists and gathers label text in one string. Clearing the interface
 * leaves one full-size clip, so an item's default clip index 0 stays valid.
 */
#include "engine/render/FrameSnapshot.h"

namespace engine {

void FrameSnapshot::ClearWorld() {
  cameras.clear();
  meshDraws.clear();
  lines.clear();
  linePoints.clear();
  particles.clear();
}

void FrameSnapshot::ClearInterface() {
  uiCanvases.clear();
  uiItems.clear();
  uiClips.clear();
  // Clip 0: nothing is cut away.
  uiClips.push_back(UiClip{Vector2(-1e30f), Vector2(1e30f)});
  uiShapes.clear();
  uiVertices.clear();
  uiIndices.clear();
  uiLabels.clear();
  uiRuns.clear();
  uiText.clear();
}

void FrameSnapshot::Clear() {
  time = 0.0f;
  frame = 0;
  ClearWorld();
  ClearInterface();
}

SnapshotRange FrameSnapshot::AddText(std::string_view text) {
  // Taken before the append: "abc" added to five bytes gives first 5, count 3.
  const SnapshotRange range{SnapshotIndex(uiText.size()), SnapshotIndex(text.size())};
  uiText.append(text);
  return range;
}

}  // namespace engine
