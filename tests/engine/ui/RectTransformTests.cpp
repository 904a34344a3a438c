/*
 * Checks where a RectTransform places its rect and how that follows changes of anchors, size,
 * pivot, transform and parent. Each test builds a small hierarchy under the fixture's canvas,
 * changes something and reads the outcome back, mostly as a world bounding box in canvas points
 * counted from the lower-left corner. No frame is ticked between a write and a read, so the values
 * have to be current as soon as they are asked for.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace engine {
namespace {

using testing::ExpectRectNear;
using testing::ExpectVectorNear;
using testing::Layout;
using testing::WorldRectOf;

class RectTransformTest : public testing::UiTest {
 protected:
  // A 1000 x 500 panel in the middle of the canvas: canvas rect (40, 710, 1000, 500).
  RectTransform* MakePanel() { return MakeRect("Panel", nullptr, Layout{{0.0f, 0.0f}, {1000.0f, 500.0f}}); }
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
  struct Case {
    const char* name;
    Layout layout;
    Rect expected;  // canvas points
  };
  // A rect's size is the span between its anchors plus the layout's size. With margins that is
  // 1000 - 20 = 980 by 500 - 40 = 460, centred on (540, 960), hence the corner (50, 730). For the
  // inset corner, the pivot sits at (1040 - 10, 1210 - 10), and the rect reaches 100 left and 50
  // down from it, to (930, 1150).
  const Case cases[] = {
      {"centred", Layout{}, {490.0f, 910.0f, 100.0f, 100.0f}},
      {"upper-right corner, inset", Layout{{-10.0f, -10.0f}, {100.0f, 50.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},
       {930.0f, 1150.0f, 100.0f, 50.0f}},
      {"stretched with margins", Layout{{0.0f, 0.0f}, {-20.0f, -40.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}},
       {50.0f, 730.0f, 980.0f, 460.0f}},
      {"band along the bottom", Layout{{0.0f, 10.0f}, {0.0f, 80.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}},
       {40.0f, 720.0f, 1000.0f, 80.0f}},
      {"pivot at the lower-left corner", Layout{{0.0f, 0.0f}, {100.0f, 100.0f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}},
       {540.0f, 960.0f, 100.0f, 100.0f}},
  };
  RectTransform* panel = MakePanel();
  ExpectRectNear(WorldRectOf(panel), {40.0f, 710.0f, 1000.0f, 500.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* child = MakeRect(c.name, panel->transform(), c.layout);
    ExpectRectNear(WorldRectOf(child), c.expected);
    // Placing the rect must not alter the anchored position that was set.
    ExpectVectorNear(child->anchoredPosition(), c.layout.anchoredPosition);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndPivotAndKeepTheirAnchoredPositions) {
  RectTransform* panel = MakePanel();
  RectTransform* corner =
      MakeRect("Corner", panel->transform(), Layout{{-10.0f, -10.0f}, {100.0f, 50.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}});
  RectTransform* fill = MakeRect("Fill", panel->transform(), Layout{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
  RectTransform* inFill = MakeRect("InFill", fill->transform(), Layout{{0.0f, 0.0f}, {10.0f, 10.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}});

  panel->sizeDelta({600.0f, 300.0f});  // now (240, 810, 600, 300)
  // The panel's upper-right corner is now (840, 1110). Inset by 10 and reaching back by 100 and
  // 50, the child starts at (730, 1050).
  ExpectRectNear(WorldRectOf(corner), {730.0f, 1050.0f, 100.0f, 50.0f});
  ExpectRectNear(WorldRectOf(fill), {240.0f, 810.0f, 600.0f, 300.0f});
  // Follows the panel through the stretched rect between them: centred on the lower-right corner
  // (840, 810), it starts 5 before it on both axes.
  ExpectRectNear(WorldRectOf(inFill), {835.0f, 805.0f, 10.0f, 10.0f});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10.0f, -10.0f));

  panel->pivot({0.0f, 0.0f});  // the panel's pivot stays put, so the rect moves up and right
  // The pivot's world point (540, 960) was the centre and is now the lower-left corner.
  ExpectRectNear(WorldRectOf(panel), {540.0f, 960.0f, 600.0f, 300.0f});
  ExpectRectNear(WorldRectOf(corner), {1030.0f, 1200.0f, 100.0f, 50.0f});
  ExpectRectNear(WorldRectOf(inFill), {1135.0f, 955.0f, 10.0f, 10.0f});
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformApplyAroundThePivot) {
  RectTransform* panel = MakePanel();
  RectTransform* child = MakeRect("Child", panel->transform(), Layout{{50.0f, 0.0f}, {100.0f, 20.0f}});
  panel->transform()->localScale({2.0f, 2.0f, 1.0f});
  // The parent's scale doubles the offset as well as the size: the centre is 540 + 50 * 2 = 640
  // and the width 200, so x runs from 540 to 740. The two points below lie 5 to either side of
  // that right edge.
  ExpectRectNear(WorldRectOf(child), {540.0f, 940.0f, 200.0f, 40.0f});
  EXPECT_TRUE(child->ContainsWorldPoint({735.0f, 955.0f, 0.0f}));
  EXPECT_FALSE(child->ContainsWorldPoint({745.0f, 955.0f, 0.0f}));

  panel->transform()->localScale({1.0f, 1.0f, 1.0f});
  child->transform()->localEulerAngles({0.0f, 0.0f, 90.0f});  // now standing up around (590, 960)
  ExpectRectNear(WorldRectOf(child), {580.0f, 910.0f, 20.0f, 100.0f});
  EXPECT_TRUE(child->ContainsWorldPoint({590.0f, 1005.0f, 0.0f}));
  // This point was inside the rect before the turn, when x ran from 540 to 640.
  EXPECT_FALSE(child->ContainsWorldPoint({635.0f, 960.0f, 0.0f}));

  // A zero scale flattens the rect to no width, and then not even the point at its own pivot
  // counts as inside.
  child->transform()->localScale({0.0f, 1.0f, 1.0f});
  EXPECT_FALSE(child->ContainsWorldPoint({590.0f, 960.0f, 0.0f}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform* panel = MakePanel();
  RectTransform* child = MakeRect("Child", panel->transform(), Layout{{0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
  // A world position set by game code (as a move tween does).
  child->transform()->position({100.0f, 750.0f, 0.0f});
  // The anchor is the panel's lower-left corner (40, 710), so the world point (100, 750) reads
  // back as (60, 40).
  ExpectVectorNear(child->anchoredPosition(), {60.0f, 40.0f});
  // A parent resize keeps the child where it is relative to its anchor.
  panel->sizeDelta({800.0f, 500.0f});
  // The narrower panel starts at x = 140. Adding the kept offset of 60 puts the pivot at 200, and
  // half the width of 100 brings the left edge to 150.
  ExpectRectNear(WorldRectOf(child), {150.0f, 700.0f, 100.0f, 100.0f});
  // The anchored position set again wins over the Transform.
  child->anchoredPosition({0.0f, 0.0f});
  EXPECT_EQ(child->transform()->position(), Vector3(140.0f, 710.0f, 0.0f));
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPositionAsAsked) {
  RectTransform* left = MakeRect("Left", nullptr, Layout{{-300.0f, 0.0f}, {400.0f, 400.0f}});
  RectTransform* right = MakeRect("Right", nullptr, Layout{{300.0f, 0.0f}, {400.0f, 400.0f}});
  RectTransform* item =
      MakeRect("Item", left->transform(), Layout{{10.0f, 20.0f}, {50.0f, 50.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});

  // With false the anchored position is kept and the item moves: the new parent's lower-left
  // corner is (640, 760), so the pivot lands on (650, 780).
  item->transform()->SetParent(right->transform(), false);
  ExpectVectorNear(item->anchoredPosition(), {10.0f, 20.0f});
  ExpectRectNear(WorldRectOf(item), {625.0f, 755.0f, 50.0f, 50.0f});

  // With true the world position is kept and the anchored position is worked out anew: from the
  // corner (40, 760) to the pivot (650, 780) is (610, 20).
  item->transform()->SetParent(left->transform(), true);
  ExpectRectNear(WorldRectOf(item), {625.0f, 755.0f, 50.0f, 50.0f});
  ExpectVectorNear(item->anchoredPosition(), {610.0f, 20.0f});
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchorsMoveOneEdgeAtATime) {
  RectTransform* panel = MakePanel();
  RectTransform* bar = MakeRect("Bar", panel->transform(), Layout{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
  // offsetMin is the lower-left corner measured from the lower anchor, and offsetMax the
  // upper-right corner measured from the upper one. The corners become (60, 720) and (1010, 1170),
  // which makes 950 by 450.
  bar->offsetMin({20.0f, 10.0f});
  bar->offsetMax({-30.0f, -40.0f});
  ExpectRectNear(WorldRectOf(bar), {60.0f, 720.0f, 950.0f, 450.0f});
  ExpectVectorNear(bar->offsetMin(), {20.0f, 10.0f});
  ExpectVectorNear(bar->offsetMax(), {-30.0f, -40.0f});

  // The size given is the final width, not an addition to the anchors' span of 1000. The other
  // axis keeps its 450.
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
  EXPECT_FLOAT_EQ(bar->rect().width, 300.0f);
  EXPECT_FLOAT_EQ(bar->rect().height, 450.0f);
  EXPECT_EQ(bar->rect(), Rect(-150.0f, -225.0f, 300.0f, 450.0f));
}

// The parent's rect a child sizes itself by is looked up once and kept:
// it must be found again when the hierarchy or the parent's components change.
TEST_F(RectTransformTest, AStretchedRectFollowsEveryChangeOfTheRectsAboveIt) {
  // Anchors at opposite corners and a size of zero make a rect exactly as large as its parent's,
  // so each size read below names the rect it came from.
  const Layout stretched{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  RectTransform* wide = MakeRect("Wide", nullptr, Layout{{0.0f, 0.0f}, {800.0f, 100.0f}});
  RectTransform* tall = MakeRect("Tall", nullptr, Layout{{0.0f, 0.0f}, {100.0f, 600.0f}});
  RectTransform* middle = MakeRect("Middle", wide->transform(), stretched);
  RectTransform* inner = MakeRect("Inner", middle->transform(), stretched);
  EXPECT_EQ(inner->rect().size(), Vector2(800.0f, 100.0f));

  inner->transform()->SetParent(tall->transform(), false);
  EXPECT_EQ(inner->rect().size(), Vector2(100.0f, 600.0f)) << "moved under another parent";
  inner->transform()->SetParent(middle->transform(), false);
  // Only the middle object changes parent. The inner one is not touched, yet its size has to
  // follow.
  middle->transform()->SetParent(tall->transform(), false);
  EXPECT_EQ(inner->rect().size(), Vector2(100.0f, 600.0f)) << "its parent moved under another";
  tall->sizeDelta({300.0f, 200.0f});
  EXPECT_EQ(inner->rect().size(), Vector2(300.0f, 200.0f)) << "a rect two levels up resized";

  // A plain object between: no parent rect, so the anchors span nothing.
  GameObject* plain = GameObject::Create("Plain", canvasTransform());
  inner->transform()->SetParent(plain->transform(), false);
  EXPECT_EQ(inner->rect().size(), Vector2(0.0f, 0.0f));
  // The component arrives on an object that is already the parent, so no change of hierarchy
  // announces it to the child.
  auto* added = plain->AddComponent<RectTransform>();
  added->sizeDelta({250.0f, 50.0f});
  EXPECT_EQ(inner->rect().size(), Vector2(250.0f, 50.0f)) << "the parent object gained a rect";
  // The component is gone as soon as this returns, so the size read next can no longer come from
  // it.
  DestroyImmediate(added);
  EXPECT_EQ(inner->rect().size(), Vector2(0.0f, 0.0f)) << "the parent object lost its rect";
  EXPECT_EQ(inner->parentRect(), nullptr);
}

}  // namespace
}  // namespace engine
