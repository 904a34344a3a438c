#include "app/desktop/BackgroundLoad.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using OrvikDesktop::BackgroundLoad;

// A load that throws on the helper thread (content that makes a constructor
// throw, memory running out) is an error the program reports, not the end of
// the process.
TEST(BackgroundLoad, ALoadThatThrowsIsAnErrorNamingWhatWasThrown) {
  BackgroundLoad loading([]() -> bool { throw std::runtime_error("the world file is gone"); });
  std::string error;
  EXPECT_FALSE(loading.Wait(error));
  EXPECT_EQ(error, "the world file is gone");

  BackgroundLoad odd([]() -> bool { throw 42; });
  std::string oddError;
  EXPECT_FALSE(odd.Wait(oddError));
  EXPECT_EQ(oddError, "an exception that is not a std::exception");
}

TEST(BackgroundLoad, ALoadThatEndsGivesItsOwnOutcome) {
  int runs = 0;
  BackgroundLoad good([&runs] { return ++runs == 1; });
  std::string error;
  EXPECT_TRUE(good.Wait(error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(runs, 1);

  // A load that reported its own failure adds nothing to it.
  BackgroundLoad failed([] { return false; });
  EXPECT_FALSE(failed.Wait(error));
  EXPECT_EQ(error, "");
}

}  // namespace
