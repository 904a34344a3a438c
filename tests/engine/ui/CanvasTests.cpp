/*
 * Checks how a canvas maps its units to screen pixels, which graphics it lists and in what order
 * it draws them, and how the list of root canvases changes as canvases are moved or destroyed. The
 * tests build a small hierarchy under the fixture's canvas and read results straight back, so
 * layout, lists and inherited alpha have to be current as soon as a setter returns. Only the fade
 * test steps frames, since a clip needs time to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Screen.h"
#include "engine/animation/Animation.h"
#include "engine/animation/StandardClips.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::ExpectRectNear;
using testing::ExpectVectorNear;
using testing::Layout;
using testing::WorldRectOf;

class CanvasTest : public testing::UiTest {};

TEST_F(CanvasTest, OnTheHeadlessScreenCanvasUnitsArePixelsAndWorldPointsAreCanvasPoints) {
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(canvas->size(), Vector2(1080.0f, 1920.0f));
  ExpectRectNear(WorldRectOf(canvas->rectTransform()), {0.0f, 0.0f, 1080.0f, 1920.0f});
  // The offset counts from the canvas centre: 540 - 440 = 100 and 960 + 860 = 1820 give the
  // badge's centre, and half of its 200 units taken off each gives the corner at 0, 1720.
  Image* image = MakeImage("Badge", nullptr, Layout{{-440.0f, 860.0f}, {200.0f, 200.0f}}, false);
  ExpectRectNear(image->canvasRect(), {0.0f, 1720.0f, 200.0f, 200.0f});
  ExpectVectorNear(canvas->WorldToCanvasPoint(image->transform()->position()), {100.0f, 1820.0f});
  ExpectVectorNear(canvas->ViewportToCanvasPoint({0.5f, 0.25f}), {540.0f, 480.0f});
}

TEST_F(CanvasTest, ScalesToTheScreenByItsHeightAndRelaysWhenTheScreenChanges) {
  struct Case {
    int width, height;
    float scale;
    Vector2 size;
  };
  // A stretched header across the top, 200 units high.
  RectTransform* header =
      MakeRect("Header", nullptr, Layout{{0.0f, 0.0f}, {0.0f, 200.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}});
  // The scale is the screen height over 1920, and the width in units follows from it: 2400 / 1920
  // = 1.25 and 1080 / 1.25 = 864. The height stays 1920 units, so the header's lower edge stays at
  // 1920 - 200 = 1720 while its width stretches.
  for (const Case& c : {Case{540, 960, 0.5f, {1080.0f, 1920.0f}}, Case{1080, 2400, 1.25f, {864.0f, 1920.0f}},
                        Case{1440, 1920, 1.0f, {1440.0f, 1920.0f}}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    ExpectVectorNear(canvas->size(), c.size);
    ExpectRectNear(WorldRectOf(header), {0.0f, 1720.0f, c.size.x, 200.0f});
    ExpectVectorNear(canvas->ScreenToCanvasPoint({static_cast<float>(c.width), 0.0f}), {c.size.x, 0.0f});
    ExpectVectorNear(canvas->CanvasToScreenPoint({0.0f, 1920.0f}), {0.0f, static_cast<float>(c.height)});
  }
}

TEST_F(CanvasTest, DrawsBackToFrontWithTheCanvasGroupsAlphaMultipliedDown) {
  RectTransform* panel = MakeRect("Panel", nullptr);
  auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
  outer->alpha(0.5f);
  Image* back = MakeImage("Back", panel->transform(), Layout{}, false);
  RectTransform* inner = MakeRect("Inner", panel->transform());
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->alpha(0.5f);
  auto* label = inner->gameObject()->AddComponent<Text>();
  label->color(Color(1.0f, 0.0f, 0.0f, 0.8f));
  Image* front = MakeImage("Front", panel->transform(), Layout{}, false);
  Image* hidden = MakeImage("Hidden", panel->transform(), Layout{}, false);
  hidden->gameObject()->SetActive(false);

  std::vector<CanvasDrawItem> drawn;
  canvas->CollectDrawList(drawn);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].graphic, back);
  EXPECT_EQ(drawn[1].graphic, label);
  EXPECT_EQ(drawn[2].graphic, front);
  // The opaque image under one group ends at 0.5. The label's own 0.8 passes through both groups,
  // 0.8 * 0.5 * 0.5 = 0.2, and its red is untouched because groups scale alpha alone.
  EXPECT_FLOAT_EQ(drawn[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(drawn[1].color.a, 0.2f);
  EXPECT_FLOAT_EQ(drawn[1].color.r, 1.0f);
  EXPECT_FLOAT_EQ(label->renderColor().a, 0.2f);

  // Cuts the chain above the inner group, leaving its own 0.5 instead of 0.25.
  innerGroup->ignoreParentGroups(true);
  EXPECT_FLOAT_EQ(label->inheritedAlpha(), 0.5f);
  // A disabled group drops out together with its ignore flag, so the search goes on to the parent.
  innerGroup->enabled(false);
  EXPECT_FLOAT_EQ(label->inheritedAlpha(), 0.5f);  // the outer group again
  // Values above 1 are clamped when set, so a group cannot brighten what is under it.
  outer->alpha(3.0f);
  EXPECT_FLOAT_EQ(outer->alpha(), 1.0f);
}

TEST_F(CanvasTest, KeepsItsGraphicsListedWhileTheyAreActiveAndEnabled) {
  Image* a = MakeImage("A", nullptr, Layout{}, false);
  Image* b = MakeImage("B", nullptr, Layout{}, false);
  EXPECT_EQ(canvas->graphics(), (std::vector<Graphic*>{a, b}));
  // Either switch takes a graphic off the list: an inactive game object or a disabled component.
  a->gameObject()->SetActive(false);
  b->enabled(false);
  EXPECT_TRUE(canvas->graphics().empty());
  a->gameObject()->SetActive(true);
  EXPECT_EQ(canvas->graphics(), (std::vector<Graphic*>{a}));
  EXPECT_EQ(a->canvas(), canvas);
  DestroyImmediate(a->gameObject());
  EXPECT_TRUE(canvas->graphics().empty());

  // Destroying the canvas component leaves the graphic alive without a canvas; its rect then falls
  // back to a default Rect.
  Image* orphan = MakeImage("C", nullptr, Layout{}, false);
  DestroyImmediate(canvas);
  EXPECT_EQ(orphan->canvas(), nullptr);
  EXPECT_TRUE(Canvas::canvases().empty());
  EXPECT_EQ(orphan->canvasRect(), Rect());
}

// A root canvas moved under another is drawn and hit-tested as part of it,
// not once more on its own; a nested canvas moved out becomes a root, and so
// do the canvases under a canvas component that goes.
TEST_F(CanvasTest, TheRootListFollowsReParenting) {
  auto* popUp = GameObject::Create("PopUp")->AddComponent<Canvas>();
  popUp->sortingOrder(5);
  Image* badge = MakeImage("Badge", popUp->transform(), Layout{}, true);
  EXPECT_EQ(Canvas::canvases(), (std::vector<Canvas*>{canvas, popUp}));

  popUp->transform()->SetParent(canvasTransform());
  EXPECT_EQ(Canvas::canvases(), (std::vector<Canvas*>{canvas}));
  // The badge can now be reached through canvas as well as popUp, so a popUp left in the root list
  // would report it twice.
  EXPECT_EQ(EventSystem::RaycastAll({540.0f, 960.0f}), (std::vector<Graphic*>{badge})) << "hit once";

  auto* panel = GameObject::Create("Panel", canvasTransform())->AddComponent<Canvas>();
  EXPECT_EQ(Canvas::canvases(), (std::vector<Canvas*>{canvas}));
  panel->transform()->SetParent(nullptr);
  EXPECT_EQ(Canvas::canvases(), (std::vector<Canvas*>{canvas, panel}));
  EXPECT_EQ(panel->rectTransform()->rect().size(), Vector2(1080.0f, 1920.0f)) << "laid over the screen as a root";

  // Only the component goes, so popUp loses the canvas above it and becomes a root again. Its
  // sorting order of 5 puts it after panel.
  DestroyImmediate(canvas);
  EXPECT_EQ(Canvas::canvases(), (std::vector<Canvas*>{panel, popUp}));
  EXPECT_EQ(EventSystem::RaycastAll({540.0f, 960.0f}), (std::vector<Graphic*>{badge}));
}

TEST_F(CanvasTest, AFadeClipDrivesACanvasGroupsAlpha) {
  RectTransform* panel = MakeRect("Fader", nullptr);
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  auto* animation = panel->gameObject()->AddComponent<Animation>();
  animation->playAutomatically = false;
  animation->AddClip(StandardClips::Fade("FadeOut", 0.5f, 1.0f, 0.0f));
  ASSERT_TRUE(animation->Play("FadeOut"));
  // The expected half fits a step of 1/60 s: 15 frames are 0.25 s of a 0.5 s clip. The 20 that
  // follow run past its end, where alpha has to stay at 0.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace
}  // namespace engine
