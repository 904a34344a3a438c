/*
 * Checks the mesh that UIDividersGraphic builds, in which each line between two sections is a quad
 * of four vertices. The fixture puts one graphic on a canvas; most tests then set sections, insets
 * or line width, rebuild, and read the result back through mesh(). The last test calls the static
 * AddQuad on its own VertexHelper, and the corner order it pins down is the one the other tests
 * rely on when they index vertices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/UIDividersGraphic.h"
#include "tests/game/GameTestScene.h"

namespace {

using engine::Vector2;
using Orvik::UIDividersGraphic;

// One divider graphic, 400 x 40 with a centred pivot (its rect is
// -200..200 by -20..20), on a canvas of the headless screen.
class UIDividersGraphicTest : public OrvikTest::GameTestScene {
 protected:
  void SetUp() override {
    LoadScene([this](engine::Scene&) {
      engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
      canvasObject->AddComponent<engine::Canvas>();
      engine::GameObject* object = engine::GameObject::Create("Dividers", canvasObject->transform());
      auto* rect = object->AddComponent<engine::RectTransform>();
      rect->sizeDelta(Vector2(400.0f, 40.0f));
      divider = object->AddComponent<UIDividersGraphic>();
    });
  }

  // The x centres of the lines drawn, left to right.
  std::vector<float> LineCentres() {
    const engine::VertexHelper& vh = divider->mesh();
    std::vector<float> centres;
    // Vertices 0 and 2 of a quad are opposite corners, so their mean x is the line's centre.
    // Writing the bound as i + 3 < size avoids an unsigned wrap-around when the mesh is empty.
    for (size_t i = 0; i + 3 < vh.vertices().size(); i += 4) {
      centres.push_back((vh.vertices()[i].position.x + vh.vertices()[i + 2].position.x) * 0.5f);
    }
    return centres;
  }

  int LineCount() { return divider->mesh().currentVertCount() / 4; }

  // Assigned inside the LoadScene callback; the fixture only borrows it and never deletes it.
  UIDividersGraphic* divider = nullptr;
};

TEST_F(UIDividersGraphicTest, CardsNeededGiveOneLineFewerUpToTwentySectionsAndOneCardHidesTheDividers) {
  struct Case {
    int cards;
    int lines;
    bool shown;
  };
  // 25 cards stop at 20 sections, hence 19 lines. With 1 or 0 cards the object is inactive, yet
  // one line is expected; as the case before left 19, the mesh must be rebuilt even when hidden.
  for (const Case& c : {Case{4, 3, true}, Case{2, 1, true}, Case{20, 19, true}, Case{25, 19, true}, Case{1, 1, false},
                        Case{0, 1, false}}) {
    SCOPED_TRACE(c.cards);
    divider->SetSections(c.cards);
    EXPECT_EQ(divider->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(LineCount(), c.lines);
    // Two triangles per quad make six indices a line.
    EXPECT_EQ(divider->mesh().currentIndexCount(), 6 * c.lines);
  }
}

TEST_F(UIDividersGraphicTest, LinesAreEquallySpacedInsideTheInsetsWithNoneAtTheEnds) {
  divider->horizontalInsetPx = 20.0f;
  divider->verticalInsetPx = 5.0f;
  divider->lineWidthPx = 4.0f;
  divider->SetSections(4);
  divider->Refresh();

  // left = -180, width = 360: lines at -90, 0 and 90.
  const std::vector<float> centres = LineCentres();
  ASSERT_EQ(centres.size(), 3u);
  EXPECT_FLOAT_EQ(centres[0], -90.0f);
  EXPECT_FLOAT_EQ(centres[1], 0.0f);
  EXPECT_FLOAT_EQ(centres[2], 90.0f);
  const auto& v = divider->mesh().vertices();
  EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 4.0f);
  // The rect's y range of -20..20 shrinks by the inset of 5 at both ends.
  EXPECT_FLOAT_EQ(v[0].position.y, -15.0f);
  EXPECT_FLOAT_EQ(v[1].position.y, 15.0f);
}

TEST_F(UIDividersGraphicTest, ALineKeepsItsWidthInScreenPixelsOnAScaledCanvas) {
  // A screen half the reference height: one canvas unit is half a pixel.
  engine::Screen::SetSize(540, 960);
  divider->lineWidthPx = 3.0f;
  divider->SetSections(2);
  divider->Refresh();
  const auto& v = divider->mesh().vertices();
  ASSERT_EQ(v.size(), 4u);
  // 3 pixels at half a pixel per unit take 6 canvas units.
  EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 6.0f);
}

TEST_F(UIDividersGraphicTest, InsetsThatLeaveNoRoomDrawNothing) {
  divider->SetSections(4);
  // An inset of 20 from both top and bottom uses up the whole height of 40.
  divider->verticalInsetPx = 20.0f;
  divider->Refresh();
  EXPECT_EQ(LineCount(), 0);
  divider->verticalInsetPx = 0.0f;
  divider->horizontalInsetPx = 200.0f;
  divider->Refresh();
  EXPECT_EQ(LineCount(), 0);
  // 199 from each side leaves 2 of the 400 units, which is still enough for all three lines.
  divider->horizontalInsetPx = 199.0f;
  divider->Refresh();
  EXPECT_EQ(LineCount(), 3);
}

TEST_F(UIDividersGraphicTest, AQuadFollowsTheVerticesAlreadyThereWithItsCornersUvsAndColour) {
  engine::VertexHelper vh;
  // With one vertex already present, the quad's indices have to start at 1, not 0.
  vh.AddVert(engine::Vector3(0.0f), engine::Color32(0, 0, 0, 255), Vector2(0.0f));
  const engine::Color32 col(10, 20, 30, 40);
  UIDividersGraphic::AddQuad(vh, Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f), col,
                             engine::Vector4(0.1f, 0.2f, 0.3f, 0.4f));

  ASSERT_EQ(vh.currentVertCount(), 5);
  const auto& v = vh.vertices();
  const std::vector<engine::UIVertex> expected = {
      {engine::Vector3(1.0f, 2.0f, 0.0f), col, Vector2(0.1f, 0.2f)},
      {engine::Vector3(1.0f, 4.0f, 0.0f), col, Vector2(0.1f, 0.4f)},
      {engine::Vector3(3.0f, 4.0f, 0.0f), col, Vector2(0.3f, 0.4f)},
      {engine::Vector3(3.0f, 2.0f, 0.0f), col, Vector2(0.3f, 0.2f)},
  };
  EXPECT_EQ(std::vector<engine::UIVertex>(v.begin() + 1, v.end()), expected);
  // The two triangles share the diagonal from vertex 1 to vertex 3.
  EXPECT_EQ(vh.indices(), (std::vector<int32_t>{1, 2, 3, 3, 4, 1}));
}

}  // namespace
