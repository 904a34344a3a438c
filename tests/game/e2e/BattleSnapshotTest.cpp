// A battle's frame snapshot, written headless as the desktop program writes
// it at the end of each frame: what the renderers would draw, and where,
// checked without any GL.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scene/SceneLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/FrameSnapshotWriter.h"
#include "engine/ui/Image.h"
#include "game/ui/RankBox.h"
#include "tests/game/e2e/MenuFlowScene.h"

namespace {

using engine::FrameSnapshot;

bool Near(const engine::Vector2& a, const engine::Vector2& b) { return glm::distance(a, b) < 0.5f; }

class BattleSnapshotTest : public OrvikTest::MenuFlowScene {
 protected:
  const FrameSnapshot& Snapshot() {
    writer.Write(*scene, frame);
    return frame;
  }

  // The snapshot's record of the main camera; null when it lists none.
  const FrameSnapshot::Camera* MainCamera() const {
    const engine::Camera* main = engine::Camera::main();
    if (main == nullptr) return nullptr;
    for (const FrameSnapshot::Camera& camera : frame.cameras) {
      if (camera.worldToCamera == main->worldToCameraMatrix() && camera.depth == main->depth) return &camera;
    }
    return nullptr;
  }

  // The main camera's draws of the renderer's mesh at its placement.
  int DrawsOf(const engine::MeshRenderer& renderer) const {
    const FrameSnapshot::Camera* camera = MainCamera();
    int found = 0;
    for (uint32_t i = camera->meshes.first; i < camera->meshes.end(); ++i) {
      const FrameSnapshot::MeshDraw& draw = frame.meshDraws[i];
      if (draw.mesh.get() != renderer.sharedMesh() || draw.world != renderer.transform()->localToWorldMatrix()) continue;
      EXPECT_EQ(draw.meshId, renderer.sharedMesh()->id());
      EXPECT_EQ(draw.meshVersion, renderer.sharedMesh()->version());
      EXPECT_EQ(draw.tint, renderer.color);
      EXPECT_EQ(draw.layer, renderer.gameObject()->layer());
      ++found;
    }
    return found;
  }

  // The canvas box around a shape's vertices.
  engine::Rect BoundsOf(const FrameSnapshot::UiShape& shape) const {
    engine::Vector2 lo = frame.uiVertices[shape.vertices.first].position;
    engine::Vector2 hi = lo;
    for (uint32_t i = shape.vertices.first; i < shape.vertices.end(); ++i) {
      lo = glm::min(lo, frame.uiVertices[i].position);
      hi = glm::max(hi, frame.uiVertices[i].position);
    }
    return engine::Rect::MinMax(lo, hi);
  }

  // The draw-list position of the shape covering the graphic's canvas rect
  // in its colour; -1 when there is none.
  int ShapeItemOf(const engine::Image& image) const {
    const engine::Rect rect = image.canvasRect();
    for (uint32_t i = 0; i < frame.uiItems.size(); ++i) {
      const FrameSnapshot::UiItem& item = frame.uiItems[i];
      if (item.kind != FrameSnapshot::UiItem::Kind::Shape) continue;
      const FrameSnapshot::UiShape& shape = frame.uiShapes[item.index];
      const engine::Rect bounds = BoundsOf(shape);
      if (!Near(bounds.min(), rect.min()) || !Near(bounds.max(), rect.max())) continue;
      if (frame.uiVertices[shape.vertices.first].color != image.renderColor().ToColor32()) continue;
      EXPECT_FLOAT_EQ(shape.cornerRadius, std::min(image.cornerRadius(), rect.height * 0.5f));
      return static_cast<int>(i);
    }
    return -1;
  }

  // The draw-list position of the label showing the text's runs centred on
  // its canvas rect; -1 when there is none.
  int LabelItemOf(const engine::Text& text) const {
    const engine::Vector2 centre = text.canvasRect().center();
    for (uint32_t i = 0; i < frame.uiItems.size(); ++i) {
      const FrameSnapshot::UiItem& item = frame.uiItems[i];
      if (item.kind != FrameSnapshot::UiItem::Kind::Label) continue;
      const FrameSnapshot::UiLabel& label = frame.uiLabels[item.index];
      const engine::Vector2 rectCentre = label.rectMin + label.rectSize * 0.5f;
      const engine::Vector4 placed = label.toCanvas * engine::Vector4(rectCentre, 0.0f, 1.0f);
      if (!Near(engine::Vector2(placed), centre) || label.runs.count != text.runs().size()) continue;
      bool same = true;
      for (uint32_t r = 0; r < label.runs.count; ++r) {
        const FrameSnapshot::UiTextRun& run = frame.uiRuns[label.runs.first + r];
        const engine::TextRun& source = text.runs()[r];
        same = same && frame.TextOf(run.text) == source.text && run.size == text.SizeOf(source) &&
               run.color == text.ColorOf(source).ToColor32();
      }
      if (same) return static_cast<int>(i);
    }
    return -1;
  }

  engine::FrameSnapshotWriter writer;
  FrameSnapshot frame;
};

TEST_F(BattleSnapshotTest, ABattleFrameListsThePlayersModelTheSeaAndTheRankBoxes) {
  StartBattle();
  Snapshot();
  ASSERT_NE(MainCamera(), nullptr) << "the battle camera is not in the snapshot";

  // Each part of the player's model the camera sees, once, as it stands.
  std::vector<engine::MeshRenderer*> body = player->GetComponentsInChildren<engine::MeshRenderer>();
  int seen = 0;
  for (const engine::MeshRenderer* part : body) {
    if (!part->isVisible()) continue;
    SCOPED_TRACE(part->gameObject()->name());
    EXPECT_EQ(DrawsOf(*part), 1);
    ++seen;
  }
  EXPECT_GT(seen, 0) << "the camera sees none of the player's model";

  int sea = 0;
  const FrameSnapshot::Camera& camera = *MainCamera();
  for (uint32_t i = camera.meshes.first; i < camera.meshes.end(); ++i) {
    sea += frame.meshDraws[i].layer == Orvik::SceneLayers::Sea ? 1 : 0;
  }
  EXPECT_GT(sea, 0) << "the sea is not drawn";

  // Every rank box as its rounded panel, its place and its share over it.
  int boxes = 0;
  for (const Orvik::RankBox* box : manager->rankBoxes) {
    SCOPED_TRACE(box->gameObject()->name());
    ASSERT_TRUE(box->gameObject()->activeInHierarchy());
    const int panel = ShapeItemOf(*box->GetComponent<engine::Image>());
    const int place = LabelItemOf(*box->rankTxt);
    const int share = LabelItemOf(*box->percentTxt);
    EXPECT_GE(panel, 0) << "no panel";
    EXPECT_GT(place, panel) << "the place is not drawn over the panel";
    EXPECT_GT(share, panel) << "the share is not drawn over the panel";
    ++boxes;
  }
  EXPECT_EQ(boxes, static_cast<int>(manager->opponents.size()) + 1);

  // What is hidden is left out: the player's model, once deactivated.
  for (engine::MeshRenderer* part : body) part->gameObject()->SetActive(false);
  Snapshot();
  for (const engine::MeshRenderer* part : body) EXPECT_EQ(DrawsOf(*part), 0) << part->gameObject()->name();
}

}  // namespace
