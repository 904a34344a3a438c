/*
 * Draws evenly spaced vertical divider lines as quads inside the graphic's rect. SetSections,
 * Refresh and a change of the rect's size mark the graphic dirty, and OnPopulateMesh later
 * rebuilds all lines from the current fields.
 */
#include "game/ui/UIDividersGraphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Orvik {

// Visibility is settled before the early return: going from 1 to 2 sections leaves the stored
// count at 2, yet the object must be shown again. A value of 25 is stored as 20 and draws 19
// lines.
void UIDividersGraphic::SetSections(int value) {
  int used = value;
  if (value < 2) {
    gameObject()->SetActive(false);
    used = 2;
  } else {
    gameObject()->SetActive(true);
    used = std::min(value, maxSections);
  }
  if (used == sections) return;
  sections = used;
  SetAllDirty();
}

void UIDividersGraphic::Refresh() { SetAllDirty(); }

void UIDividersGraphic::OnRectTransformDimensionsChange() {
  Graphic::OnRectTransformDimensionsChange();
  SetAllDirty();
}

void UIDividersGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
  // Cleared first, so each early return below leaves an empty mesh rather than old lines.
  vh.Clear();
  if (sections < 2 || rectTransform() == nullptr) return;

  const engine::Rect area = rectTransform()->rect();
  const float verticalInset = std::max(0.0f, verticalInsetPx);
  const float horizontalInset = std::max(0.0f, horizontalInsetPx);
  const float top = area.yMax() - verticalInset;
  const float bottom = area.yMin() + verticalInset;
  if (top <= bottom) return;
  const float left = area.xMin() + horizontalInset;
  const float width = (area.xMax() - horizontalInset) - left;
  if (width <= 0.0f) return;

  const engine::Canvas* owner = canvas();
  const float scale = owner != nullptr ? std::max(owner->scaleFactor(), 0.0001f) : 1.0f;
  // Dividing by the canvas scale turns screen pixels into canvas units: 1 pixel at scale 2 is 0.5
  // units, half of it on either side of x. The lower bound on the scale prevents a division by
  // zero.
  const float halfWidth = std::max(1.0f, lineWidthPx) / scale * 0.5f;
  // A named sprite covers its whole texture.
  const engine::Vector4 uv(0.0f, 0.0f, 1.0f, 1.0f);
  const engine::Color32 col = color().ToColor32();

  // Starts at 1 and stops before the count, which leaves the ends free: a width of 500 in 5
  // sections puts lines at 100, 200, 300 and 400 from the left.
  for (int i = 1; i < sections; ++i) {
    const float x = left + width * static_cast<float>(i) / static_cast<float>(sections);
    AddQuad(vh, engine::Vector2(x - halfWidth, bottom), engine::Vector2(x + halfWidth, top), col, uv);
  }
}

void UIDividersGraphic::AddQuad(engine::VertexHelper& vh, engine::Vector2 bl, engine::Vector2 tr, engine::Color32 col,
                                engine::Vector4 uv) {
  // Read before any vertex is added, since both triangles index relative to it.
  const int k = vh.currentVertCount();
  vh.AddVert(engine::Vector3(bl.x, bl.y, 0.0f), col, engine::Vector2(uv.x, uv.y));
  vh.AddVert(engine::Vector3(bl.x, tr.y, 0.0f), col, engine::Vector2(uv.x, uv.w));
  vh.AddVert(engine::Vector3(tr.x, tr.y, 0.0f), col, engine::Vector2(uv.z, uv.w));
  vh.AddVert(engine::Vector3(tr.x, bl.y, 0.0f), col, engine::Vector2(uv.z, uv.y));
  vh.AddTriangle(k, k + 1, k + 2);
  vh.AddTriangle(k + 2, k + 3, k);
}

}  // namespace Orvik
