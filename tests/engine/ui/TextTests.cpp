/*
 * Checks how tags in a string become styled runs and how a label draws on them. The first test
 * compares ParseRichText with a table of sources and expected runs, both into a new list and into
 * a reused one. The others use the Text component, which keeps the raw string, exposes the parsed
 * runs and fills in whatever size or colour a run leaves open.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Runs = std::vector<TextRun>;

// An empty optional means the run names no size or colour of its own, and the label's value
// applies.
TextRun Plain(std::string text) { return TextRun{std::move(text), std::nullopt, std::nullopt}; }
TextRun Sized(std::string text, float size) { return TextRun{std::move(text), size, std::nullopt}; }
TextRun Coloured(std::string text, Color color, std::optional<float> size = std::nullopt) {
  return TextRun{std::move(text), size, color};
}

TEST(RichTextTest, SplitsTextIntoStyledRuns) {
  const Color red(1.0f, 0.0f, 0.0f, 1.0f);
  // Six hex digits give an opaque colour, while eight carry the alpha as well, here 0x80.
  const Color teal(Color32(0x11, 0x88, 0x99, 0xFF));
  const Color faint(Color32(0xFF, 0xFF, 0xFF, 0x80));
  struct Case {
    const char* source;
    Runs expected;
  };
  // Tags of one kind nest: after the inner size 40 closes, the text goes back to 20. Size and
  // colour are tracked apart, so closing one leaves the other in force. A tag that is not
  // recognised stays in the text around it and does not split the run.
  const Case cases[] = {
      {"", {}},
      {"ARENA 3", {Plain("ARENA 3")}},
      {"1<size=30>st</size>", {Plain("1"), Sized("st", 30.0f)}},
      {"7<size=40>.50</size> <size=36>%</size>", {Plain("7"), Sized(".50", 40.0f), Plain(" "), Sized("%", 36.0f)}},
      {"<size=50>big <color=red>red</color> big</size> plain",
       {Sized("big ", 50.0f), Coloured("red", red, 50.0f), Sized(" big", 50.0f), Plain(" plain")}},
      {"<size=20><size=40>in</size>out</size>", {Sized("in", 40.0f), Sized("out", 20.0f)}},
      {"<color=#118899>teal</color><color=\"#FFFFFF80\">faint</color>", {Coloured("teal", teal), Coloured("faint", faint)}},
      // Closing a kind closes that kind only, however the tags interleave.
      {"<size=30><color=red>a</size>b</color>c", {Coloured("a", red, 30.0f), Coloured("b", red), Plain("c")}},
      // A tag left open lasts to the end.
      {"x<size=30>y", {Plain("x"), Sized("y", 30.0f)}},
      // Not tags: kept as they stand.
      {"<b>bold</b>", {Plain("<b>bold</b>")}},
      {"a < b > c", {Plain("a < b > c")}},
      {"<size=big>x</size>", {Plain("<size=big>x</size>")}},
      {"<size=0>x", {Plain("<size=0>x")}},
      {"<color=#12345>x", {Plain("<color=#12345>x")}},
      {"<color=mauve>x", {Plain("<color=mauve>x")}},
      {"</size>x", {Plain("</size>x")}},
      {"1 < 2 <size=10>x", {Plain("1 < 2 "), Sized("x", 10.0f)}},
      {"open <size=30", {Plain("open <size=30")}},
      {"line\nbreak", {Plain("line\nbreak")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ParseRichText(c.source), c.expected);
  }
  // Parsed one after another into the same runs (as a label is), forwards
  // and backwards: nothing of the text before (runs, open tags) is left.
  Runs reused;
  // The second pass walks the table from its end, so cases come after a different neighbour than
  // before, and an open tag left behind by either would show.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[pass == 0 ? k : std::size(cases) - 1 - k];
      SCOPED_TRACE(c.source);
      ParseRichText(c.source, reused);
      EXPECT_EQ(reused, c.expected);
    }
  }
}

class TextTest : public testing::UiTest {};

TEST_F(TextTest, KeepsTheRawStringAndReadsTheRunsOnScreen) {
  auto* label = MakeRect("Rank", nullptr)->gameObject()->AddComponent<Text>();
  label->text("1<size=30>st</size>");
  EXPECT_EQ(label->text(), "1<size=30>st</size>");
  EXPECT_EQ(label->plainText(), "1st");
  // Stops the test here if the count is wrong, since the lines below index both runs.
  ASSERT_EQ(label->runs().size(), 2u);
  label->fontSize(48.0f);
  // The first run has no size and takes the label's 48, and the second keeps the 30 from its tag.
  EXPECT_FLOAT_EQ(label->SizeOf(label->runs()[0]), 48.0f);
  EXPECT_FLOAT_EQ(label->SizeOf(label->runs()[1]), 30.0f);

  // Switching the tags off has to read the raw string again, so the markup itself becomes the
  // text.
  label->richText(false);
  EXPECT_EQ(label->runs(), (Runs{Plain("1<size=30>st</size>")}));
  label->richText(true);
  label->text("00:09");
  EXPECT_EQ(label->runs(), (Runs{Plain("00:09")}));
  // A label does not catch taps unless told to.
  EXPECT_FALSE(label->raycastTarget);
}

TEST_F(TextTest, ARunsColourFadesWithTheLabel) {
  auto* label = MakeRect("Points", nullptr)->gameObject()->AddComponent<Text>();
  label->color(Color(1.0f, 1.0f, 1.0f, 0.5f));
  label->text("+<color=#FF0000>6</color>");
  EXPECT_EQ(label->ColorOf(label->runs()[0]), Color(1.0f, 1.0f, 1.0f, 0.5f));
  // The tag supplies the red and the label's alpha still applies: 1.0 from the tag with 0.5 from
  // the label gives 0.5.
  EXPECT_EQ(label->ColorOf(label->runs()[1]), Color(1.0f, 0.0f, 0.0f, 0.5f));
}

}  // namespace
}  // namespace engine
