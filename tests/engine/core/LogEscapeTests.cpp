/*
 * Checks that text is escaped to printable ASCII before logging, so that a line break in it cannot
 * start a new log line, and that long text is cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace {

struct EscapeCase {
  std::string_view input;
  std::string_view expected;
};

TEST(LogEscape, ControlCharactersBecomeVisibleEscapes) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the literal's full length; without it the view would end at the embedded
  // nul.
  const EscapeCase cases[] = {
      {"1.0.3", "1.0.3"},
      {"1.0\n[error] forged", "1.0\\n[error] forged"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"back\\slash", "back\\\\slash"},
      {"nul\0byte"sv, "nul\\x00byte"},
      {"del\x7f \xc3\xa9", "del\\x7f \\xc3\\xa9"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(engine::Log::Escape(c.input), c.expected) << testing::PrintToString(std::string(c.input));
  }
}

TEST(LogEscape, LongTextIsCutAndMarked) {
  const std::string longText(10000, 'v');
  const std::string escaped = engine::Log::Escape(longText);
  EXPECT_EQ(escaped, std::string(engine::Log::defaultEscapeLength, 'v') + "...");
  // The limit counts text before the dots; text exactly at the limit stays unmarked.
  EXPECT_EQ(engine::Log::Escape("abcdef", 3), "abc...");
  EXPECT_EQ(engine::Log::Escape("abc", 3), "abc");
}

}  // namespace
