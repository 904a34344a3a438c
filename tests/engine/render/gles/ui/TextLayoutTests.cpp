/*
 * Checks how text is measured and placed, on the numbers alone, with no GL context or scene.
 * Marked-up source is parsed into runs, the runs are laid out in a rect with a real font, and the
 * resulting glyph positions, line widths and heights are compared with values worked out from the
 * font's metrics. The font is loaded once for the suite. Character decoding and font files that
 * fail to load are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gles/ui/FontFace.h"
#include "engine/render/gles/ui/TextLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::gles {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font is shared and read by all tests, while the runs and the layout belong to one test. A
// test calls Lay and compares the result with WidthOf, which adds up the same width independently.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new FontFace();
    ASSERT_TRUE(font->Load(kFontPath));
  }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }

  const TextLayout& Lay(const std::string& source, Text::Alignment alignment, const Rect& rect, float size = 40.0f) {
    // The runs are stored first because LayoutRuns reads them from the member. The layout returned
    // is a member as well, so the next call replaces what an earlier reference shows.
    runs = ParseRichText(source);
    // The cast goes by number, so both enums must give the nine alignments the same values.
    layout.Layout(*font, LayoutRuns(size), size, static_cast<TextAlignment>(alignment), rect);
    return layout;
  }

  // The parsed runs as the layout reads them.
  std::vector<TextLayout::Run> LayoutRuns(float size) const {
    std::vector<TextLayout::Run> out;
    // A run without a size tag takes the label's size.
    for (const TextRun& run : runs) out.push_back(TextLayout::Run{run.text, run.size.value_or(size)});
    return out;
  }

  // The width of a word on one line: the advance of every glyph plus the kerning between
  // neighbours, both per em and so multiplied by the size. The first glyph has no neighbour before
  // it, which the -1 marks.
  float WidthOf(const std::string& word, float size) const {
    float width = 0.0f;
    int before = -1;
    size_t at = 0;
    while (at < word.size()) {
      const int glyph = font->GlyphIndex(NextCodepoint(word, at));
      if (before >= 0) width += font->Kerning(before, glyph) * size;
      width += font->Advance(glyph) * size;
      before = glyph;
    }
    return width;
  }

  static inline FontFace* font = nullptr;
  std::vector<TextRun> runs;
  TextLayout layout;
};

TEST_F(TextLayoutTest, DejaVuMetricsAreThoseOfTheFont) {
  // DejaVu Sans: 2048 units per em, ascent 1901, descent 483, no line gap.
  EXPECT_NEAR(font->ascent(), 1901.0f / 2048.0f, 1e-4f);
  EXPECT_NEAR(font->descent(), 483.0f / 2048.0f, 1e-4f);
  // With no line gap the line height is ascent plus descent: 1901 + 483 = 2384.
  EXPECT_NEAR(font->lineHeight(), 2384.0f / 2048.0f, 1e-4f);
  // Glyph 0 is what a TrueType font gives for a character it lacks.
  EXPECT_NE(font->GlyphIndex('A'), 0);
  EXPECT_NE(font->GlyphIndex(0x00E9), 0);  // é
}

TEST_F(TextLayoutTest, AlignsTheBlockInTheRectByEachOfTheNineAlignments) {
  const Rect rect(-300.0f, -100.0f, 600.0f, 200.0f);
  const float width = WidthOf("Hi", 40.0f);
  const float lineHeight = 40.0f * font->lineHeight();
  const float ascent = 40.0f * font->ascent();
  struct Case {
    Text::Alignment alignment;
    float firstX;
    float baseline;
  };
  const float top = rect.yMax() - ascent;
  // The rect is centred on the origin, so its middle is 0. At size 40 the line is 46.56 high with
  // an ascent of 37.13, which puts the baseline at 62.87 for the top, -13.85 for the middle and
  // -90.57 for the bottom.
  const float middle = lineHeight * 0.5f - ascent;
  const float bottom = rect.yMin() + lineHeight - ascent;
  for (const Case& c : {Case{Text::Alignment::UpperLeft, -300.0f, top},
                        Case{Text::Alignment::UpperCenter, -width * 0.5f, top},
                        Case{Text::Alignment::UpperRight, 300.0f - width, top},
                        Case{Text::Alignment::MiddleLeft, -300.0f, middle},
                        Case{Text::Alignment::MiddleCenter, -width * 0.5f, middle},
                        Case{Text::Alignment::MiddleRight, 300.0f - width, middle},
                        Case{Text::Alignment::LowerLeft, -300.0f, bottom},
                        Case{Text::Alignment::LowerCenter, -width * 0.5f, bottom},
                        Case{Text::Alignment::LowerRight, 300.0f - width, bottom}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const TextLayout& laid = Lay("Hi", c.alignment, rect);
    ASSERT_EQ(laid.glyphs().size(), 2u);
    EXPECT_NEAR(laid.glyphs()[0].pen.x, c.firstX, 1e-3f);
    EXPECT_NEAR(laid.glyphs()[0].pen.y, c.baseline, 1e-3f);
    EXPECT_NEAR(laid.size().x, width, 1e-3f);
  }
}

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceBeforeTheRightEdgeAndDropsTheSpacesThere) {
  // Room for "three four" but not "one two three".
  const float room = WidthOf("three four", 40.0f) + 5.0f;
  const TextLayout& laid = Lay("one two  three four", Text::Alignment::UpperLeft, Rect(0.0f, -200.0f, room, 200.0f));
  ASSERT_EQ(laid.lines().size(), 2u);
  // Neither of the two spaces at the break counts towards the width, which would otherwise shift
  // centred and right-aligned lines.
  EXPECT_NEAR(laid.lines()[0].width, WidthOf("one two", 40.0f), 1e-3f);
  EXPECT_NEAR(laid.lines()[1].width, WidthOf("three four", 40.0f), 1e-3f);
  for (const TextLayout::Line& line : laid.lines()) EXPECT_LE(line.width, room);
  // The second line starts at the left edge with its first letter, not a space.
  const TextLayout::Glyph& t = laid.glyphs()[6];
  // "one" and "two" are glyphs 0 to 5, so 6 is the first of "three": spaces move the pen but leave
  // no glyph in the list.
  EXPECT_EQ(t.glyph, font->GlyphIndex('t'));
  EXPECT_FLOAT_EQ(t.pen.x, 0.0f);
  EXPECT_NEAR(laid.glyphs()[0].pen.y - t.pen.y, 40.0f * font->lineHeight(), 1e-3f);
}

TEST_F(TextLayoutTest, NewlinesBreakLinesAndAWordWiderThanTheRectStaysWhole) {
  struct Case {
    std::string text;
    float width;
    size_t lines;
  };
  // An empty line counts, also after a final newline. Leading spaces do not push an overlong word
  // onto a second line, and a width of 0 turns wrapping off, so "ab cd" stays on one line.
  for (const Case& c : {Case{"a\nb", 600.0f, 2}, Case{"a\n\nb", 600.0f, 3}, Case{"a\n", 600.0f, 2},
                        Case{"Unbreakable", 50.0f, 1}, Case{"  Unbreakable", 50.0f, 1}, Case{"ab cd", 0.0f, 1}}) {
    SCOPED_TRACE(c.text);
    const TextLayout& laid = Lay(c.text, Text::Alignment::UpperLeft, Rect(0.0f, 0.0f, c.width, 100.0f));
    EXPECT_EQ(laid.lines().size(), c.lines);
    EXPECT_NEAR(laid.size().y, static_cast<float>(c.lines) * 40.0f * font->lineHeight(), 1e-3f);
  }
}

TEST_F(TextLayoutTest, ASizeTagSetsItsGlyphsSizeAndTheHeightOfItsLine) {
  const TextLayout& laid =
      Lay("small <size=80>BIG</size>\nsmall", Text::Alignment::UpperLeft, Rect(0.0f, -400.0f, 1000.0f, 400.0f), 20.0f);
  ASSERT_EQ(laid.lines().size(), 2u);
  EXPECT_NEAR(laid.lines()[0].height, 80.0f * font->lineHeight(), 1e-3f);
  EXPECT_NEAR(laid.lines()[1].height, 20.0f * font->lineHeight(), 1e-3f);
  // The whole first line sits on the baseline of its tallest run.
  const std::vector<TextLayout::Glyph>& glyphs = laid.glyphs();
  EXPECT_FLOAT_EQ(glyphs[0].size, 20.0f);
  // The five letters of "small" are 0 to 4, which makes 5 the B, from the second run.
  EXPECT_FLOAT_EQ(glyphs[5].size, 80.0f);
  EXPECT_EQ(glyphs[5].run, 1);
  EXPECT_FLOAT_EQ(glyphs[0].pen.y, glyphs[5].pen.y);
  // The rect's top is at y = 0, so the baseline lies one ascent of the 80 run below it, at about
  // -74.3.
  EXPECT_NEAR(glyphs[0].pen.y, -80.0f * font->ascent(), 1e-3f);
  // The B starts further right than the end of the last l, because the space between them still
  // takes up width.
  EXPECT_GT(glyphs[5].pen.x, glyphs[4].pen.x + 20.0f * font->Advance(font->GlyphIndex('l')));
}

TEST_F(TextLayoutTest, ReadsUtf8AndTakesBrokenBytesAsOneReplacementEach) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  // A bad byte costs one replacement and reading goes on at the next, so the z after a cut-off
  // sequence survives. The last two cases have well-formed bit patterns that UTF-8 forbids: an
  // overlong form and a surrogate.
  for (const Case& c : {Case{"a\xC3\xA9", {'a', 0xE9}}, Case{"\xE2\x82\xAC", {0x20AC}},
                        Case{"\xF0\x9F\x8F\x86", {0x1F3C6}}, Case{"\xC3", {0xFFFD}},
                        Case{"\xE2\x82z", {0xFFFD, 0xFFFD, 'z'}},
                        Case{"\xC0\xAF", {0xFFFD, 0xFFFD}}, Case{"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}}) {
    std::vector<uint32_t> read;
    size_t at = 0;
    while (at < c.text.size()) read.push_back(NextCodepoint(c.text, at));
    // The text is escaped for the message because it may hold bytes that are not valid UTF-8.
    EXPECT_EQ(read, c.codepoints) << Log::Escape(c.text);
  }
}

TEST_F(TextLayoutTest, AMissingFontFileIsAnErrorAndLaysOutNothing) {
  LogCapture capture;
  FontFace missing;
  EXPECT_FALSE(missing.Load("/nonexistent/font.ttf"));
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
  FontFace notAFont;
  // This path names a text file, so the failure comes from its content and not from a missing
  // file. It logs a second error.
  EXPECT_FALSE(notAFont.Load(ORVIK_SOURCE_DIR "/CMakeLists.txt"));
  EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 2u);
  runs = ParseRichText("text");
  // Laying out with a font that did not load must be harmless and give a width of zero.
  layout.Layout(notAFont, LayoutRuns(40.0f), 40.0f, TextAlignment::MiddleCenter, Rect(0.0f, 0.0f, 100.0f, 100.0f));
  EXPECT_FLOAT_EQ(layout.size().x, 0.0f);
}

}  // namespace
}  // namespace engine::gles
