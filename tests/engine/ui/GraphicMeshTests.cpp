/*
 * Checks the vertices and indices that graphics produce: a VertexHelper filled by hand, a Graphic
 * subclass that emits quads when asked to populate its mesh, and the engine's Image. After a
 * change the graphic tests call mesh() again, and a dirty graphic repopulates inside that call, so
 * values set between the mark and the call still count. Positions are local to the rect, with its
 * pivot at the origin.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

using testing::Layout;

// Vertical lines splitting the rect into equal sections, as a progress bar's
// dividers are drawn.
class SectionLines : public Graphic {
 public:
  int sections = 4;
  int dimensionChanges = 0;

  static void AddQuad(VertexHelper& vh, Vector2 bl, Vector2 tr, Color32 col) {
    // The quad's indices are relative to the vertices already present. A second quad starts at k =
    // 4 and gets triangles 4, 5, 6 and 6, 7, 4.
    const int k = vh.currentVertCount();
    vh.AddVert({bl.x, bl.y, 0.0f}, col, {0.0f, 0.0f});
    vh.AddVert({bl.x, tr.y, 0.0f}, col, {0.0f, 1.0f});
    vh.AddVert({tr.x, tr.y, 0.0f}, col, {1.0f, 1.0f});
    vh.AddVert({tr.x, bl.y, 0.0f}, col, {1.0f, 0.0f});
    vh.AddTriangle(k, k + 1, k + 2);
    vh.AddTriangle(k + 2, k + 3, k);
  }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override {
    const Rect r = rectTransform()->rect();
    // Starting at 1 gives one line fewer than there are sections, and none for a value of 1 or
    // less. With a width of 400 and 4 sections, the first x is -200 + 400 * 1 / 4 = -100.
    for (int i = 1; i < sections; ++i) {
      const float x = r.xMin() + r.width * static_cast<float>(i) / static_cast<float>(sections);
      AddQuad(vh, {x - 1.0f, r.yMin()}, {x + 1.0f, r.yMax()}, color().ToColor32());
    }
  }
  void OnRectTransformDimensionsChange() override {
    Graphic::OnRectTransformDimensionsChange();
    ++dimensionChanges;
  }
};

// Depends on AddQuad's order: the first vertex of every four lies on the left edge, 1 left of the
// centre.
std::vector<float> LineCentres(const VertexHelper& vh) {
  std::vector<float> xs;
  for (size_t i = 0; i + 3 < vh.vertices().size(); i += 4) xs.push_back(vh.vertices()[i].position.x + 1.0f);
  return xs;
}

TEST(VertexHelperTest, QuadsAreTwoTrianglesAfterTheVerticesAlreadyThere) {
  VertexHelper vh;
  // This lone vertex moves the quad's indices up by one, so an offset left out would show.
  vh.AddVert({0.0f, 0.0f, 0.0f}, Color32(255, 0, 0, 255), {0.0f, 0.0f});
  std::array<UIVertex, 4> quad{};
  for (size_t i = 0; i < quad.size(); ++i) quad[i].position = {static_cast<float>(i), 1.0f, 0.0f};
  vh.AddUIVertexQuad(quad);
  EXPECT_EQ(vh.currentVertCount(), 5);
  EXPECT_EQ(vh.indices(), (std::vector<int32_t>{1, 2, 3, 3, 4, 1}));

  // A triangle naming a vertex that is not there is a broken precondition:
  // a debug build stops, a release build leaves the triangle out.
  EXPECT_DEBUG_DEATH(vh.AddTriangle(0, 4, 5), "names a vertex outside 0..4");
  // Two triangles already gave 6 indices, so a count still at 6 proves the bad one was dropped.
  if (!detail::kStopOnFailedCheck) {
    LogCapture log;
    vh.AddTriangle(0, 4, 5);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  }

  vh.Clear();
  EXPECT_EQ(vh.currentVertCount(), 0);
  EXPECT_EQ(vh.currentIndexCount(), 0);
}

class GraphicMeshTest : public testing::UiTest {};

TEST_F(GraphicMeshTest, ACustomGraphicRebuildsItsQuadsWhenMarkedDirtyOrResized) {
  RectTransform* bar = MakeRect("Divider", nullptr, Layout{{0.0f, 0.0f}, {400.0f, 40.0f}});
  auto* lines = bar->gameObject()->AddComponent<SectionLines>();
  lines->color(Color(1.0f, 1.0f, 1.0f, 0.5f));

  const VertexHelper& first = lines->mesh();
  EXPECT_EQ(LineCentres(first), (std::vector<float>{-100.0f, 0.0f, 100.0f}));
  // Three quads of two triangles each make 3 * 6 = 18 indices.
  EXPECT_EQ(first.currentIndexCount(), 18);
  EXPECT_EQ(first.indices()[3], 2);
  EXPECT_EQ(first.indices()[5], 0);
  // Vertex 1 is the top left of the first line: x is -100 - 1, and y is half the height of 40.
  EXPECT_EQ(first.vertices()[1].position, Vector3(-101.0f, 20.0f, 0.0f));
  EXPECT_EQ(first.vertices()[1].color, Color32(255, 255, 255, 128));
  const uint32_t built = lines->meshVersion();
  lines->mesh();
  EXPECT_EQ(lines->meshVersion(), built);  // nothing changed, nothing rebuilt

  lines->sections = 2;
  lines->SetVerticesDirty();
  EXPECT_EQ(LineCentres(lines->mesh()), (std::vector<float>{0.0f}));

  bar->sizeDelta({800.0f, 40.0f});
  EXPECT_EQ(lines->dimensionChanges, 1);
  lines->sections = 4;  // no mark: the resize alone rebuilds
  EXPECT_EQ(LineCentres(lines->mesh()), (std::vector<float>{-200.0f, 0.0f, 200.0f}));
  // Moving the rect leaves its size alone, so the counter must stay at 1.
  bar->anchoredPosition({50.0f, 0.0f});
  EXPECT_EQ(lines->dimensionChanges, 1);
}

TEST_F(GraphicMeshTest, AnImageCoversItsRectOrTheFilledPartOfIt) {
  Image* fill = MakeImage("Fill", nullptr, Layout{{0.0f, 0.0f}, {200.0f, 20.0f}}, false);
  EXPECT_EQ(fill->mesh().vertices()[2].position, Vector3(100.0f, 10.0f, 0.0f));
  fill->type(Image::Type::Filled);
  fill->fillAmount(0.25f);
  const VertexHelper& quarter = fill->mesh();
  // A quarter of 200 is 50, so the right edge moves to -100 + 50 = -50, and the texture is cut at
  // 0.25 rather than squeezed.
  EXPECT_EQ(quarter.vertices()[2].position, Vector3(-50.0f, 10.0f, 0.0f));
  EXPECT_EQ(quarter.vertices()[2].uv0, Vector2(0.25f, 1.0f));
  fill->fillMethod(Image::FillMethod::Vertical);
  // Vertical filling starts at the bottom: -10 + 20 * 0.25 = -5.
  EXPECT_EQ(fill->mesh().vertices()[2].position, Vector3(100.0f, -5.0f, 0.0f));
  fill->fillAmount(-1.0f);
  EXPECT_EQ(fill->fillAmount(), 0.0f);
  EXPECT_EQ(fill->mesh().currentVertCount(), 0);
}

}  // namespace
}  // namespace engine
