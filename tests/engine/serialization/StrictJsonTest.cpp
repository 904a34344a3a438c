/*
 * Checks that StrictJson::Parse returns either a value with an empty error or an error naming the
 * faulty field, and that its depth limit holds for very deep text.
 */
#include "engine/serialization/StrictJson.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using engine::StrictJson;

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(StrictJson, ReadsAPlainDocument) {
  const StrictJson parsed = StrictJson::Parse(R"({"a": [1, 2.5, "x"], "b": {"c": null}})");
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.value["a"][2], "x");
  EXPECT_TRUE(parsed.value["b"]["c"].is_null());
}

TEST(StrictJson, RefusesFaultsByField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Parsed with a limit of 3. In the last case the object is level 1, a is level 2 and a[0] level
  // 3, so a[0][0] is the first one too deep. 1e400 is beyond the largest double, about 1.8e308.
  const Case cases[] = {
      {R"({"radius": 4.2, "radius": 40.0})", "field \"radius\": the key is listed twice"},
      {R"({"metas": [{"level": 1e400}]})", "field \"metas[0].level\": the number 1e400 is out of range"},
      {R"({"a": [[[1]]]})", "field \"a[0][0]\": nested deeper than 3 levels"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrictJson::Parse(c.text, 3).error, c.error) << c.text;
  }
  EXPECT_NE(StrictJson::Parse("{\"a\": ").error.find("not valid JSON"), std::string::npos);
}

TEST(StrictJson, NestingStopsAtTheLimitWhateverTheDepthOfTheText) {
  // An empty innermost array still counts as a level: 64 pass and 65 don't.
  EXPECT_EQ(StrictJson::Parse(Nested(StrictJson::kDefaultMaxDepth)).error, "");
  EXPECT_NE(StrictJson::Parse(Nested(StrictJson::kDefaultMaxDepth + 1)).error.find("nested deeper than 64 levels"),
            std::string::npos);
  // Deep enough to overflow any recursive reader: refused, not crashed.
  const StrictJson deep = StrictJson::Parse(Nested(200000));
  EXPECT_NE(deep.error.find("nested deeper than 64 levels"), std::string::npos);
}

}  // namespace
