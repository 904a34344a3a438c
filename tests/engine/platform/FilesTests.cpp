/*
 * Checks moving a file to the first unused numbered name, testing whether a file exists and
 * removing one, all on real files. Failure comes back as an empty path or false, with the reason
 * in the error string.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using engine::testing::ReadText;
using engine::testing::TempFolder;
using engine::testing::WriteText;

TEST(Files, MoveToFreeNameTakesTheFirstFreeNumberAndReplacesNothing) {
  TempFolder folder;
  WriteText(folder / "save.dat", "damaged");
  WriteText(folder / "save.dat.bad-1", "older copy");
  std::filesystem::create_symlink(folder / "nowhere", folder / "save.dat.bad-2");  // dangling: still taken

  std::string error;
  // Numbers 1 and 2 are taken, so 3 is the first free one. A check that follows links would find
  // nothing behind number 2 and replace the link.
  EXPECT_EQ(MoveToFreeName(folder / "save.dat", ".bad-", &error), folder / "save.dat.bad-3") << error;
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"save.dat.bad-1", "save.dat.bad-2", "save.dat.bad-3"}));
  EXPECT_EQ(ReadText(folder / "save.dat.bad-1"), "older copy");
  EXPECT_EQ(ReadText(folder / "save.dat.bad-3"), "damaged");

  EXPECT_TRUE(MoveToFreeName(folder / "missing.dat", ".bad-", &error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(Files, ExistsAndRemove) {
  TempFolder folder;
  WriteText(folder / "a", "x");
  EXPECT_TRUE(FileExists(folder / "a"));
  EXPECT_TRUE(RemoveFile(folder / "a"));
  EXPECT_FALSE(FileExists(folder / "a"));
  EXPECT_TRUE(RemoveFile(folder / "a")) << "a missing file is gone already";

  // Removal is not recursive: a folder that holds anything is refused.
  std::filesystem::create_directories(folder / "full" / "inside");
  std::string error;
  EXPECT_FALSE(RemoveFile(folder / "full", &error)) << "a folder with content stays";
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
