#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

int g_messagesBuilt = 0;

std::string Message(const char* text) {
  ++g_messagesBuilt;
  return text;
}

bool CheckPositive(int value) { return ORVIK_CHECK(value > 0, Message("value must be positive")); }
constexpr int kCheckLine = __LINE__ - 1;

TEST(Check, AKeptPreconditionCostsNoMessage) {
  LogCapture log;
  EXPECT_TRUE(CheckPositive(3));
  EXPECT_EQ(g_messagesBuilt, 0);
  EXPECT_TRUE(log.lines().empty());
}

// A debug build stops at a broken precondition, naming the file and line; a
// release build logs the same line and goes on with the check's false.
TEST(Check, ABrokenPreconditionIsLoggedWithItsFileAndLine) {
  const std::string line = "tests/engine/core/CheckTests.cpp:" + std::to_string(kCheckLine) +
                           ": value must be positive (check failed: value > 0)";
  EXPECT_DEBUG_DEATH(CheckPositive(-1), "tests/engine/core/CheckTests.cpp:" + std::to_string(kCheckLine) +
                                            ": value must be positive \\(check failed: value > 0\\)");
  if (engine::detail::kStopOnFailedCheck) return;
  LogCapture log;
  EXPECT_FALSE(CheckPositive(-1));
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{line});
}

}  // namespace
