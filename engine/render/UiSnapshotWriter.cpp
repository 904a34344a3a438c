/*
 * Turns the canvases of one scene into flat arrays in a frame snapshot. Write clears the interface
 * part, then WriteCanvas collects each canvas' draw list and sends its items to AddLabel or
 * AddShape. Both append their data to shared arrays and record where it lies as a first index and
 * a count, so each first index must be taken before its data is appended. Items keep the order of
 * the draw list, whichever kind they are.
 */
#include "engine/render/UiSnapshotWriter.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The fourth component of 1 lets the matrix's translation apply; the resulting depth is dropped,
// as canvas points are flat.
Vector2 Carry(const Matrix4x4& m, const Vector2& p) {
  const Vector4 out = m * Vector4(p.x, p.y, 0.0f, 1.0f);
  return {out.x, out.y};
}

}  // namespace

void UiSnapshotWriter::Write(const Scene& scene, FrameSnapshot& out) {
  out.ClearInterface();
  for (Canvas* canvas : Canvas::canvases()) {
    if (canvas->gameObject()->scene() == &scene) WriteCanvas(*canvas, out);
  }
}

void UiSnapshotWriter::WriteCanvas(Canvas& canvas, FrameSnapshot& out) {
  Canvas& root = *canvas.rootCanvas();
  // Refreshed before its size and transform are read, since both feed the matrix below.
  root.Refresh();
  const Vector2 size = root.size();
  // A canvas without area leaves no record at all, not an empty one.
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // World to canvas points: the origin at the canvas' lower-left corner.
  const Matrix4x4 worldToCanvas =
      glm::translate(Matrix4x4(1.0f), Vector3(size * 0.5f, 0.0f)) * root.transform()->worldToLocalMatrix();

  FrameSnapshot::UiCanvas record;
  record.size = size;
  record.items.first = SnapshotIndex(out.uiItems.size());
  canvas.CollectDrawList(_items);
  for (const CanvasDrawItem& item : _items) {
    Graphic& graphic = *item.graphic;
    // Comes before the matrix is read on the next line, so that whatever the layout moves is
    // already in it.
    if (const RectTransform* rect = graphic.rectTransform()) rect->SyncLayout();
    const Matrix4x4 toCanvas = worldToCanvas * graphic.transform()->localToWorldMatrix();
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
      AddLabel(*text, toCanvas, item, out);
    } else {
      AddShape(graphic, toCanvas, item, out);
    }
  }
  // Taken as a difference because AddShape and AddLabel may skip an item: with 12 items before and
  // 15 now, the count is 3 however long the draw list was.
  record.items.count = SnapshotIndex(out.uiItems.size()) - record.items.first;
  out.uiCanvases.push_back(record);
}

void UiSnapshotWriter::AddShape(Graphic& graphic, const Matrix4x4& toCanvas, const CanvasDrawItem& item,
                                FrameSnapshot& out) {
  // The mesh's vertices carry the graphic's own colour (or the custom
  // graphic's); the tint and the groups' alpha come on top.
  Color multiplier = graphic.tintColor();
  // Only alpha takes the group's factor: a tint alpha of 0.5 in a group at 0.5 gives 0.25, and the
  // colour channels stay as they are.
  multiplier.a *= item.groupAlpha;
  if (multiplier.a <= 0.0f) return;
  const VertexHelper& mesh = graphic.mesh();
  const std::vector<UIVertex>& vertices = mesh.vertices();
  const std::vector<int32_t>& indices = mesh.indices();
  if (vertices.empty() || indices.empty()) return;

  // A rounded image is one quad; its corners are cut by the signed distance
  // to the rectangle its vertices span (a filled bar's filled part).
  const auto* image = dynamic_cast<const Image*>(&graphic);
  float radius = image != nullptr ? image->cornerRadius() : 0.0f;
  Vector2 lo(vertices[0].position);
  Vector2 hi = lo;
  for (const UIVertex& v : vertices) {
    lo = glm::min(lo, Vector2(v.position));
    hi = glm::max(hi, Vector2(v.position));
  }
  const Vector2 centre = (lo + hi) * 0.5f;
  const Vector2 half = (hi - lo) * 0.5f;
  // A corner can't be larger than half the shorter side: a 100 by 20 quad asking for radius 30
  // gets min(30, 50, 10) = 10.
  radius = std::min({radius, half.x, half.y});

  FrameSnapshot::UiShape shape;
  shape.halfSize = half;
  // Meshes with any other vertex count are drawn with square corners, as the distance test needs a
  // single quad.
  shape.cornerRadius = radius > 0.0f && vertices.size() == 4 ? radius : 0.0f;
  shape.vertices.first = SnapshotIndex(out.uiVertices.size());
  shape.indices.first = SnapshotIndex(out.uiIndices.size());
  for (const UIVertex& v : vertices) {
    const Vector2 local(v.position);
    // The position is carried to canvas units, but the last field stays in the graphic's own
    // units, measured from the rectangle's centre. halfSize and cornerRadius use those units too,
    // so the three stay comparable when the transform scales or turns the graphic.
    out.uiVertices.push_back(FrameSnapshot::UiVertex{Carry(toCanvas, local), (Color(v.color) * multiplier).ToColor32(),
                                                     Vector2(v.uv0), local - centre});
  }
  // Indices still count from the shape's own first vertex, not from the start of uiVertices; a
  // reader has to add vertices.first.
  for (const int32_t index : indices) out.uiIndices.push_back(static_cast<uint32_t>(index));
  shape.vertices.count = SnapshotIndex(vertices.size());
  shape.indices.count = SnapshotIndex(indices.size());
  // The item stores the size of uiShapes as its index, which is right only because the shape
  // itself is pushed afterwards.
  out.uiItems.push_back(
      FrameSnapshot::UiItem{FrameSnapshot::UiItem::Kind::Shape, 0, SnapshotIndex(out.uiShapes.size())});
  out.uiShapes.push_back(shape);
}

void UiSnapshotWriter::AddLabel(const Text& text, const Matrix4x4& toCanvas, const CanvasDrawItem& item,
                                FrameSnapshot& out) {
  if (item.color.a <= 0.0f) return;
  const RectTransform* rect = text.rectTransform();
  if (rect == nullptr) return;
  const std::vector<TextRun>& runs = text.runs();
  if (runs.empty()) return;

  FrameSnapshot::UiLabel label;
  label.toCanvas = toCanvas;
  const Rect area = rect->rect();
  label.rectMin = area.min();
  label.rectSize = area.size();
  label.alignment = text.alignment();
  label.fontSize = text.fontSize();
  label.font = out.AddText(text.font());
  label.runs.first = SnapshotIndex(out.uiRuns.size());
  for (const TextRun& run : runs) {
    // Each run's colour as the label defines it, with this walk's group alpha.
    Color color = item.color;
    if (run.color.has_value()) {
      color = *run.color * text.tintColor();
      // A run with its own colour still fades with the label: run and tint alpha 1, label alpha
      // 0.5 and group alpha 0.5 give 0.25.
      color.a *= text.color().a * item.groupAlpha;
    }
    out.uiRuns.push_back(FrameSnapshot::UiTextRun{out.AddText(run.text), text.SizeOf(run), color.ToColor32()});
  }
  label.runs.count = SnapshotIndex(runs.size());
  // As with shapes, the index is taken before the label is pushed.
  out.uiItems.push_back(
      FrameSnapshot::UiItem{FrameSnapshot::UiItem::Kind::Label, 0, SnapshotIndex(out.uiLabels.size())});
  out.uiLabels.push_back(label);
}

}  // namespace engine
