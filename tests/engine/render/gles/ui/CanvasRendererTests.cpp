/*
 * Renders small UI scenes through the real canvas renderer and checks the pixels and counters that
 * come out. A test builds canvases, images and labels; a snapshot of the scene is written, drawn
 * into an offscreen framebuffer and read back, and the pixels are then sampled by canvas point or
 * searched by colour. The GL context and the renderer are shared by the whole suite, while the
 * scene is new for each test. The glyph atlas therefore carries over from one test to the next,
 * and tests that count its glyphs or refills compare with the value from before. Expected
 * positions are worked out in canvas units and halved to give pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "tests/engine/render/gles/OffscreenGl.h"
#include "engine/core/EngineStatics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/gles/ui/CanvasRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/FrameSnapshotWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::gles {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Half the reference resolution: a canvas unit is half a pixel.
constexpr int kWidth = 540;
// Together with the width this is half of 1080 by 1920, so canvas point (540, 960) falls on pixel
// (270, 480), the middle.
constexpr int kHeight = 960;
constexpr float kPixelsPerUnit = 0.5f;

// Two quads in their own vertex colours with a gap between them, as a
// custom graphic gives them.
class TwoQuads : public Graphic {
 protected:
  void OnPopulateMesh(VertexHelper& vh) override {
    // Each quad takes 40% of the width from its own side, which leaves a gap of 20%: a rect 500
    // units wide gives 200 red, 100 empty, 200 blue.
    const Rect r = rectTransform()->rect();
    AddQuad(vh, r.xMin(), r.xMin() + r.width * 0.4f, r, Color32(255, 0, 0, 255));
    AddQuad(vh, r.xMax() - r.width * 0.4f, r.xMax(), r, Color32(0, 0, 255, 255));
  }

 private:
  static void AddQuad(VertexHelper& vh, float x0, float x1, const Rect& r, Color32 c) {
    // The corners go round from the lower left by way of the upper left, so the four form a quad
    // that does not cross itself.
    vh.AddUIVertexQuad({UIVertex{{x0, r.yMin(), 0.0f}, c, {}}, UIVertex{{x0, r.yMax(), 0.0f}, c, {}},
                        UIVertex{{x1, r.yMax(), 0.0f}, c, {}}, UIVertex{{x1, r.yMin(), 0.0f}, c, {}}});
  }
};

// A pixel box holding every pixel that passes a test, in framebuffer pixels.
struct PixelBox {
  int count = 0;
  // The limits start inside out, so the first pixel added sets all four. With no pixel added,
  // width() and height() are negative; check count where nothing may have matched.
  int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
  void Add(int x, int y) {
    ++count;
    xMin = std::min(xMin, x);
    yMin = std::min(yMin, y);
    xMax = std::max(xMax, x);
    yMax = std::max(yMax, y);
  }
  int height() const { return yMax - yMin + 1; }
  int width() const { return xMax - xMin + 1; }
};

// Compares alpha as well as colour. The tolerance takes up rounding in blending and in the step to
// 8 bits, where half of 255 may come out as 127 or 128.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
         std::abs(a.a - b.a) <= tolerance;
}

std::string Show(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Holds what the tests share. The static members live across tests, and the others are made anew
// for each one, since gtest builds a fixture object per test.
class CanvasRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The context outlives the suite, so if the suite is run again in the same process it is
    // reused, while the renderer is made afresh.
    if (gl == nullptr) gl = new testing::OffscreenGl(kWidth, kHeight);
    // Without a context the renderer stays null; SetUp then skips each test before anything
    // touches it.
    if (!gl->failure().empty()) return;
    renderer = new CanvasRenderer();
    initialised = renderer->Init(kFontPath);
  }
  // The context stays until the process ends: closing it unloads the GL
  // driver, whose own allocations the leak checker would then blame on an
  // unknown module.
  static void TearDownTestSuite() {
    delete renderer;
    renderer = nullptr;
  }

  void SetUp() override {
    // This comes before the check of initialised, which is still false when there is no context: a
    // machine without GL skips the tests rather than failing them.
    if (!gl->failure().empty()) GTEST_SKIP() << "no GL context can be made here: " << gl->failure();
    ASSERT_TRUE(initialised);
    // The statics are reset before the scene is made, so nothing set by an earlier test reaches
    // this one. The screen size is set after the reset and before the canvas exists.
    ResetEngineStatics();
    Screen::SetSize(kWidth, kHeight);
    scene = std::make_unique<Scene>("ui render test", [](Scene&) {});
    scene->Load();
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The scene goes first, while the engine statics its objects were made with still stand. After
    // a skipped SetUp the pointer is null and the reset does nothing.
    scene.reset();
    ResetEngineStatics();
  }

  // A rect centred on `centre` (canvas points) under `parent` (the canvas
  // when null).
  RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent != nullptr ? parent : canvas->transform());
    auto* rect = go->AddComponent<RectTransform>();
    // With both anchors on the parent's lower-left corner, sizeDelta is the size itself and the
    // position counts from that corner. A child at (200, 200) in a 400 by 400 parent thus sits in
    // the parent's middle, wherever the parent lies.
    rect->anchorMin(Vector2(0.0f));
    rect->anchorMax(Vector2(0.0f));
    rect->sizeDelta(size);
    rect->anchoredPosition(centre);
    return rect;
  }
  Image* MakeImage(const std::string& name, Transform* parent, Vector2 centre, Vector2 size, const Color& color,
                   float radius = 0.0f) {
    auto* image = MakeRect(name, parent, centre, size)->gameObject()->AddComponent<Image>();
    image->color(color);
    image->cornerRadius(radius);
    return image;
  }
  Text* MakeLabel(const std::string& name, Vector2 centre, Vector2 size, const std::string& text, float fontSize) {
    // The label goes straight under the canvas; a test that wants it elsewhere moves it
    // afterwards.
    auto* label = MakeRect(name, nullptr, centre, size)->gameObject()->AddComponent<Text>();
    label->fontSize(fontSize);
    label->text(text);
    return label;
  }

  // The scene's snapshot, as the end of a frame writes it.
  const FrameSnapshot& Snapshot() {
    // The frame is a member that the next call writes over, so a returned reference shows the
    // latest snapshot, not the one it was taken for.
    writer.Write(*scene, frame);
    return frame;
  }
  void Render(const Color& background = Color::clear) {
    // The order matters: Clear binds the framebuffer and sets the viewport that Draw then uses,
    // and Read copies the finished pixels for At and Find.
    gl->Clear(background);
    renderer->Draw(Snapshot(), kWidth, kHeight);
    gl->Read();
  }
  // The pixel under a canvas point.
  static Color32 At(Vector2 canvasPoint) {
    // Reads the copy made by the last Read, so a Render has to come before it. The cast cuts off
    // the fraction: a point at x = 301 falls in pixel 150.
    return gl->At(static_cast<int>(canvasPoint.x * kPixelsPerUnit), static_cast<int>(canvasPoint.y * kPixelsPerUnit));
  }
  template <class Test>
  static PixelBox Find(Test test) {
    // Looks at each of the 540 by 960 pixels, so stray ink far from the expected place is found
    // too.
    PixelBox box;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (test(gl->At(x, y))) box.Add(x, y);
      }
    }
    return box;
  }

  static inline testing::OffscreenGl* gl = nullptr;
  static inline CanvasRenderer* renderer = nullptr;
  static inline bool initialised = false;
  std::unique_ptr<Scene> scene;
  Canvas* canvas = nullptr;
  FrameSnapshotWriter writer;
  FrameSnapshot frame;
};

TEST_F(CanvasRendererTest, ARoundedPanelHoldsItsColourAndLeavesItsCornersClear) {
  const Vector2 centre(540.0f, 960.0f);
  const Vector2 half(200.0f, 150.0f);
  MakeImage("Panel", nullptr, centre, half * 2.0f, Color(0.2f, 0.6f, 1.0f), 80.0f);
  Render();
  // The panel's colour in bytes: 0.2 * 255 = 51, 0.6 * 255 = 153 and 1.0 * 255 = 255.
  const Color32 panel(51, 153, 255, 255);
  EXPECT_TRUE(Near(At(centre), panel)) << Show(At(centre));
  // The signs choose the corner. A point 8 units in from both sides is 72 from the arc's centre
  // along each axis, about 102 away and so beyond the radius of 80. The diagonal point further
  // down is 70 from that centre and so within it.
  for (const Vector2& corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}) {
    SCOPED_TRACE(std::to_string(corner.x) + ", " + std::to_string(corner.y));
    // 8 units in from the corner of the rect lies outside the 80-unit arc...
    EXPECT_EQ(At(centre + corner * (half - 8.0f)), Color32(0, 0, 0, 0));
    // ...while the straight edges are filled right up to the rect.
    EXPECT_TRUE(Near(At(centre + Vector2(corner.x * (half.x - 3.0f), 0.0f)), panel));
    EXPECT_TRUE(Near(At(centre + Vector2(0.0f, corner.y * (half.y - 3.0f))), panel));
    // Just inside the arc, on the diagonal, is the panel again.
    const Vector2 arcCentre = centre + corner * (half - 80.0f);
    EXPECT_TRUE(Near(At(arcCentre + corner * 70.0f / 1.41421356f), panel));
  }
  EXPECT_EQ(At(centre + half + 10.0f), Color32(0, 0, 0, 0));
  // The arc's edge is anti-aliased: partly covered pixels lie between.
  const PixelBox partial = Find([](Color32 c) { return c.a > 10 && c.a < 245; });
  // The radius of 80 units is 40 pixels, so each quarter arc runs for about 63 pixels. A hard edge
  // would leave no partly covered pixels at all.
  EXPECT_GT(partial.count, 20);
}

TEST_F(CanvasRendererTest, ASquareImageFillsItsRectToTheCorners) {
  // The rect spans 200 to 400 by 350 to 450 units, which is pixels 100 to 199 by 175 to 224. Its
  // sides lie on whole pixels, so the count can be exact.
  MakeImage("Block", nullptr, {300.0f, 400.0f}, {200.0f, 100.0f}, Color(1.0f, 0.5f, 0.0f));
  Render();
  const PixelBox box = Find([](Color32 c) { return c.a > 0; });
  EXPECT_EQ(box.count, 100 * 50);
  EXPECT_EQ(box.xMin, 100);
  EXPECT_EQ(box.yMin, 175);
  EXPECT_TRUE(Near(gl->At(100, 175), Color32(255, 128, 0, 255)));
}

TEST_F(CanvasRendererTest, ALabelDrawsItsTextInsideItsRectWithTheColourTagsColour) {
  const Vector2 centre(540.0f, 1200.0f);
  const Vector2 size(800.0f, 200.0f);
  MakeLabel("Label", centre, size, "<color=#ff0000>Red</color> text", 100.0f);
  Render();
  // The high alpha limit leaves out the soft edges of the letters, whose blended colours would
  // belong to neither group.
  const auto isRed = [](Color32 c) { return c.a > 200 && c.r > 200 && c.g < 40 && c.b < 40; };
  const auto isWhite = [](Color32 c) { return c.a > 200 && c.r > 200 && c.g > 200 && c.b > 200; };
  const PixelBox ink = Find([](Color32 c) { return c.a > 0; });
  const PixelBox red = Find(isRed);
  const PixelBox white = Find(isWhite);
  EXPECT_GT(red.count, 200);
  EXPECT_GT(white.count, 200);
  // "Red" comes before " text".
  EXPECT_LT(red.xMax, white.xMin);
  // Nothing outside the label's rect.
  const Vector2 lo = (centre - size * 0.5f) * kPixelsPerUnit;
  const Vector2 hi = (centre + size * 0.5f) * kPixelsPerUnit;
  EXPECT_GE(ink.xMin, lo.x);
  EXPECT_GE(ink.yMin, lo.y);
  EXPECT_LE(ink.xMax, hi.x);
  EXPECT_LE(ink.yMax, hi.y);
  // Three letters in "Red" and four in "text"; the space and the tag draw no glyph.
  EXPECT_EQ(renderer->lastFrame().glyphs, 7);
}

TEST_F(CanvasRendererTest, GlyphsAreDrawnAtTheSizeTheLayoutGivesThemHoweverTheLabelIsTurnedOrScaled) {
  // DejaVu Sans' capital H: 1493 of 2048 units per em high, sitting on the
  // baseline.
  const float capHeight = 1493.0f / 2048.0f;
  const FontFace& font = renderer->font();
  struct Case {
    const char* name;
    float scale;
    float degrees;
  };
  // The last case asks for 140 * 3 * 0.5 = 210 pixels per em. Its capital must still come out at
  // full height, though its glyph is made smaller and stretched.
  for (const Case& c : {Case{"plain", 1.0f, 0.0f}, Case{"scaled", 2.0f, 0.0f}, Case{"turned", 1.0f, 90.0f},
                        Case{"beyond the atlas' sizes", 3.0f, 0.0f}}) {
    SCOPED_TRACE(c.name);
    const float fontSize = 140.0f;
    const Vector2 centre(540.0f, 960.0f);
    Text* label = MakeLabel("H", centre, {400.0f, 400.0f}, "H", fontSize);
    label->transform()->localScale(Vector3(c.scale));
    label->transform()->localEulerAngles(Vector3(0.0f, 0.0f, c.degrees));
    Render();
    const PixelBox ink = Find([](Color32 p) { return p.a > 127; });
    // For the plain case 140 * 0.729 * 0.5 is about 51 pixels; scale 2 gives 102 and scale 3 gives
    // 153.
    const float expected = fontSize * capHeight * c.scale * kPixelsPerUnit;
    // A quarter turn lays the height of the letter along x.
    const int extent = c.degrees == 0.0f ? ink.height() : ink.width();
    EXPECT_NEAR(static_cast<float>(extent), expected, 1.5f);
    if (c.degrees == 0.0f) {
      // The baseline where the layout puts it: the line centred in the rect.
      const float baseline = centre.y + (font.lineHeight() * 0.5f - font.ascent()) * fontSize * c.scale;
      // The plain label: line height 1.164 / 2 less ascent 0.928 is -0.346, times 140 is -48.5
      // units. The baseline is then at 911.5 units, or pixel 455.8. The scale multiplies the
      // offset alone, because the label grows about its centre.
      EXPECT_NEAR(static_cast<float>(ink.yMin), baseline * kPixelsPerUnit, 1.0f);
    }
    // The labels share one centre and live until TearDown, so each is switched off before the next
    // is measured.
    label->gameObject()->SetActive(false);
  }
}

TEST_F(CanvasRendererTest, CanvasGroupsMultiplyTheAlphaOfEverythingBelowThem) {
  // The holders all have the canvas' size and centre, so positions inside them are the same as
  // canvas points however deep the nesting goes.
  auto* outer = MakeRect("Outer", nullptr, {540.0f, 960.0f}, {1080.0f, 1920.0f})->gameObject();
  outer->AddComponent<CanvasGroup>()->alpha(0.5f);
  MakeImage("Half", outer->transform(), {200.0f, 200.0f}, {200.0f, 200.0f}, Color::white);
  auto* inner = MakeRect("Inner", outer->transform(), {540.0f, 960.0f}, {1080.0f, 1920.0f})->gameObject();
  inner->AddComponent<CanvasGroup>()->alpha(0.5f);
  MakeImage("Quarter", inner->transform(), {600.0f, 200.0f}, {200.0f, 200.0f}, Color::white);
  auto* fresh = MakeRect("Fresh", outer->transform(), {540.0f, 960.0f}, {1080.0f, 1920.0f})->gameObject();
  auto* freshGroup = fresh->AddComponent<CanvasGroup>();
  // This group starts afresh, so Outer's half does not reach the image below it, which stays fully
  // white.
  freshGroup->ignoreParentGroups(true);
  MakeImage("Whole", fresh->transform(), {900.0f, 200.0f}, {200.0f, 200.0f}, Color::white);
  auto* label = MakeLabel("Label", {540.0f, 1400.0f}, {1000.0f, 300.0f}, "<color=#ff0000>WWW</color>", 200.0f);
  label->transform()->SetParent(outer->transform(), false);
  // Over opaque black the group's alpha can be read from the colour: 0.5 gives 128 and 0.5 * 0.5 =
  // 0.25 gives 64.
  Render(Color::black);
  EXPECT_TRUE(Near(At({200.0f, 200.0f}), Color32(128, 128, 128, 255))) << Show(At({200.0f, 200.0f}));
  EXPECT_TRUE(Near(At({600.0f, 200.0f}), Color32(64, 64, 64, 255))) << Show(At({600.0f, 200.0f}));
  EXPECT_TRUE(Near(At({900.0f, 200.0f}), Color32(255, 255, 255, 255))) << Show(At({900.0f, 200.0f}));
  // The tagged colour fades with its group too: red at most half bright.
  const PixelBox anyRed = Find([](Color32 c) { return c.r > 100 && c.g < 10; });
  // Half of 255 is 128, so a limit of 140 is passed only if the tag's colour escapes the group's
  // alpha.
  const PixelBox brightRed = Find([](Color32 c) { return c.r > 140 && c.g < 10; });
  EXPECT_GT(anyRed.count, 500);
  EXPECT_EQ(brightRed.count, 0);
}

TEST_F(CanvasRendererTest, CustomQuadsKeepTheirOwnColoursTimesTheTint) {
  // The rect spans x 290 to 790: red to 490, a gap to 590, then blue. The points at 340, 540 and
  // 740 fall in the middle of each.
  auto* quads = MakeRect("Quads", nullptr, {540.0f, 960.0f}, {500.0f, 100.0f})->gameObject()->AddComponent<TwoQuads>();
  Render();
  EXPECT_TRUE(Near(At({340.0f, 960.0f}), Color32(255, 0, 0, 255)));
  EXPECT_EQ(At({540.0f, 960.0f}), Color32(0, 0, 0, 0));
  EXPECT_TRUE(Near(At({740.0f, 960.0f}), Color32(0, 0, 255, 255)));
  quads->tintColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
  Render(Color::black);
  EXPECT_TRUE(Near(At({340.0f, 960.0f}), Color32(128, 0, 0, 255))) << Show(At({340.0f, 960.0f}));
}

TEST_F(CanvasRendererTest, CanvasesDrawBySortingOrderAndChildrenOverTheirParentsInOneDrawCall) {
  // Made first but sorted on top.
  Canvas* top = GameObject::Create("Top")->AddComponent<Canvas>();
  top->sortingOrder(5);
  // Parent covers 100 to 500 both ways, Child 250 to 350 in its middle, and Cover x 400 to 600.
  // The points at 150, 300 and 450 therefore show Parent alone, Child over Parent, and Cover over
  // Parent.
  Image* parent = MakeImage("Parent", nullptr, {300.0f, 300.0f}, {400.0f, 400.0f}, Color::red);
  MakeImage("Child", parent->transform(), {200.0f, 200.0f}, {100.0f, 100.0f}, Color::green);
  MakeImage("Cover", top->transform(), {500.0f, 300.0f}, {200.0f, 200.0f}, Color::blue);
  MakeLabel("Label", {540.0f, 1500.0f}, {800.0f, 200.0f}, "Batch", 80.0f);
  Canvas* hidden = GameObject::Create("Hidden")->AddComponent<Canvas>();
  MakeImage("Never", hidden->transform(), {800.0f, 1000.0f}, {100.0f, 100.0f}, Color::white);
  hidden->gameObject()->SetActive(false);
  Render();
  EXPECT_TRUE(Near(At({150.0f, 150.0f}), Color32(255, 0, 0, 255)));
  EXPECT_TRUE(Near(At({300.0f, 300.0f}), Color32(0, 255, 0, 255)));
  EXPECT_TRUE(Near(At({450.0f, 300.0f}), Color32(0, 0, 255, 255)));
  EXPECT_EQ(At({800.0f, 1000.0f}), Color32(0, 0, 0, 0));
  // Shapes, text and both visible canvases go out as one batch. A change of state between any of
  // them would raise this count.
  EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
}

TEST_F(CanvasRendererTest, ALabelNamingAnAddedFontIsDrawnInItAndAnUnknownNameInTheDefault) {
  ASSERT_TRUE(renderer->AddFont("Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
  Text* label = MakeLabel("Label", {540.0f, 960.0f}, {1000.0f, 300.0f}, "Heading", 120.0f);
  // Each call renders the same text anew, so the counts differ by the font alone.
  const auto inkCount = [&](const std::string& font) {
    label->font(font);
    Render();
    return Find([](Color32 c) { return c.a > 127; }).count;
  };
  const int regular = inkCount("");
  // The capture starts after the default font's render, so it holds just what the named fonts log.
  LogCapture capture;
  // Multiplying before dividing keeps the integer arithmetic close: the bold text must have over a
  // quarter more ink.
  EXPECT_GT(inkCount("Bold"), regular * 5 / 4);
  EXPECT_EQ(inkCount("Fancy"), regular);
  EXPECT_EQ(inkCount("Fancy"), regular);
  // Two frames asked for the unknown name, yet it is reported once; a warning on each frame would
  // flood the log.
  EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(CanvasRendererTest, AFullGlyphAtlasLeavesOutWhatDoesNotFitAndIsRefilledTheNextFrame) {
  // Hundreds of different glyphs (Latin, Greek, Cyrillic capitals and
  // small letters) at the largest size the atlas makes cannot all fit in its
  // texture at once.
  std::string everything;
  int total = 0;
  // Appends the characters from first to last as UTF-8 and counts them. Two bytes reach up to
  // 0x7FF, enough for the highest used here, 0x44F. For example 0xE9 becomes 0xC3 0xA9.
  const auto add = [&](uint32_t first, uint32_t last) {
    for (uint32_t c = first; c <= last; ++c, ++total) {
      if (c < 0x80) {
        everything += static_cast<char>(c);
      } else {
        everything += static_cast<char>(0xC0 | (c >> 6));
        everything += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  };
  add('!', '~');
  add(0xC0, 0xFF);
  add(0x391, 0x3A1);
  // The Greek range is split because 0x3A2 is not an assigned character. In all 94 + 64 + 17 + 39
  // + 64 = 278 are asked for.
  add(0x3A3, 0x3C9);
  add(0x410, 0x44F);
  // At half a pixel per unit, twice kMaxPixelSize as the font size asks for exactly kMaxPixelSize
  // pixels.
  Text* huge = MakeLabel("Huge", {540.0f, 960.0f}, {1080.0f, 1920.0f}, everything, 2.0f * GlyphAtlas::kMaxPixelSize);
  LogCapture capture;
  Render();
  EXPECT_GT(renderer->lastFrame().glyphs, 20);
  EXPECT_LT(renderer->lastFrame().glyphs, total);
  // The frame that runs out of room logs nothing yet; the warning is expected once the next frame
  // has been drawn.
  EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 0u);
  huge->gameObject()->SetActive(false);
  MakeLabel("Small", {540.0f, 960.0f}, {1000.0f, 200.0f}, "Back again", 60.0f);
  Render();
  // All nine letters of "Back again" are there, so the atlas was emptied and had room again.
  EXPECT_EQ(renderer->lastFrame().glyphs, 9);
  EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(CanvasRendererTest, ALabelWhoseScaleIsAnimatedReusesAFewGlyphSizesAndNeverRefillsTheAtlas) {
  // A pulsing countdown: every frame a new scale, from half to one and a
  // half times its size (50 to 150 pixels per em).
  Text* label = MakeLabel("Countdown", {540.0f, 960.0f}, {1000.0f, 600.0f}, "0123456789", 200.0f);
  LogCapture capture;
  // Earlier tests have used the same atlas, so only the growth from here on counts.
  const int refillsBefore = renderer->atlas().refills();
  const int glyphsBefore = renderer->atlas().glyphCount();
  constexpr int kFrames = 240;
  // 241 frames, both ends included: step 0 is scale 0.5, step 120 is 1.0 and step 240 is 1.5.
  // Nothing is read back, as the counters alone are checked.
  for (int step = 0; step <= kFrames; ++step) {
    label->transform()->localScale(Vector3(0.5f + static_cast<float>(step) / kFrames));
    renderer->Draw(Snapshot(), kWidth, kHeight);
    ASSERT_EQ(renderer->lastFrame().glyphs, 10) << "frame " << step;
  }
  EXPECT_EQ(renderer->atlas().refills(), refillsBefore);
  EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 0u);
  // Ten digits at each of the two dozen rungs between 50 and 150 pixels.
  EXPECT_LE(renderer->atlas().glyphCount() - glyphsBefore, 10 * 25);
}

// A snapshot written by hand: the renderer needs nothing else, no scene.
TEST_F(CanvasRendererTest, AClipRectangleCutsWhatIsDrawnUnderItAndOnlyThat) {
  FrameSnapshot hand;
  hand.ClearInterface();
  const auto addSquare = [&](Vector2 lo, Vector2 hi, Color32 color, uint16_t clip) {
    FrameSnapshot::UiShape shape;
    // The start of each range is taken before anything is pushed, so it points at this square's
    // own first vertex and index.
    shape.vertices.first = static_cast<uint32_t>(hand.uiVertices.size());
    shape.indices.first = static_cast<uint32_t>(hand.uiIndices.size());
    for (const Vector2& corner : {lo, Vector2(hi.x, lo.y), hi, Vector2(lo.x, hi.y)}) {
      // The last value is the corner's offset from the square's centre, in the same measure as
      // halfSize below.
      hand.uiVertices.push_back(FrameSnapshot::UiVertex{corner, color, Vector2(0.0f), corner - (lo + hi) * 0.5f});
    }
    // The indices count from the shape's own first vertex: the second square uses 0 to 3 again,
    // though its vertices lie at 4 to 7.
    for (const uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) hand.uiIndices.push_back(index);
    shape.vertices.count = 4;
    shape.indices.count = 6;
    shape.halfSize = (hi - lo) * 0.5f;
    // The item refers to its shape by position, so the size is read before the shape itself is
    // pushed.
    hand.uiItems.push_back(FrameSnapshot::UiItem{FrameSnapshot::UiItem::Kind::Shape, clip,
                                                 static_cast<uint32_t>(hand.uiShapes.size())});
    hand.uiShapes.push_back(shape);
  };
  // In pixels this is 100 to 299 across and 200 to 399 up, hence the 200 by 200 box expected
  // below. Squares name it as clip 1, while clip 0 leaves a square uncut.
  hand.uiClips.push_back(FrameSnapshot::UiClip{Vector2(200.0f, 400.0f), Vector2(600.0f, 800.0f)});
  addSquare(Vector2(0.0f), Vector2(1080.0f, 1920.0f), Color32(255, 0, 0, 255), 1);
  addSquare(Vector2(800.0f, 1400.0f), Vector2(1000.0f, 1600.0f), Color32(0, 255, 0, 255), 0);
  hand.uiCanvases.push_back(FrameSnapshot::UiCanvas{Vector2(1080.0f, 1920.0f), SnapshotRange{0, 2}});

  // Render would draw the fixture's scene, so the three steps are done by hand for this snapshot.
  gl->Clear(Color::clear);
  renderer->Draw(hand, kWidth, kHeight);
  gl->Read();
  const PixelBox red = Find([](Color32 c) { return c.r > 200 && c.a > 200; });
  EXPECT_EQ(red.xMin, 100);
  EXPECT_EQ(red.yMin, 200);
  EXPECT_EQ(red.width(), 200);
  EXPECT_EQ(red.height(), 200);
  EXPECT_TRUE(Near(At({900.0f, 1500.0f}), Color32(0, 255, 0, 255)));
  // The two squares have different clips and so cannot share a draw call.
  EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
  EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE) << "the scissor is left as it was";
}

TEST_F(CanvasRendererTest, WithoutItsFontTheRendererSaysSoAndStillDrawsTheShapes) {
  MakeImage("Panel", nullptr, {540.0f, 400.0f}, {200.0f, 200.0f}, Color::green, 20.0f);
  MakeLabel("Label", {540.0f, 1200.0f}, {800.0f, 200.0f}, "Hidden", 80.0f);
  LogCapture capture;
  // A renderer of its own, so the failed Init does not disturb the one the other tests share.
  CanvasRenderer fontless;
  EXPECT_FALSE(fontless.Init("/nonexistent/DejaVuSans.ttf"));
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
  gl->Clear(Color::clear);
  fontless.Draw(Snapshot(), kWidth, kHeight);
  gl->Read();
  EXPECT_TRUE(Near(At({540.0f, 400.0f}), Color32(0, 255, 0, 255)));
  // The panel's pixels only; the label is left out.
  const PixelBox ink = Find([](Color32 c) { return c.a > 0; });
  // The panel ends at 500 units, pixel row 250, while the label's rect starts at row 550, so any
  // letter drawn would break this limit.
  EXPECT_LE(ink.yMax, 250);
}

}  // namespace
}  // namespace engine::gles
