/*
 * Holds docs/SETTINGS.md to the text that SettingsReferenceMarkdown generates, and holds that text
 * to the content files on disk. Both tests find the repository through ORVIK_SOURCE_DIR, so they
 * do not depend on the working directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/scene/SettingsReference.h"

namespace Orvik {
namespace {

namespace fs = std::filesystem;

TEST(SettingsReferenceTest, TheCommittedReferenceIsTheGeneratedOne) {
  const fs::path committed = fs::path(ORVIK_SOURCE_DIR) / "docs" / "SETTINGS.md";
  // Binary mode keeps line endings as they are on disk, so the comparison is byte for byte.
  std::ifstream in(committed, std::ios::binary);
  ASSERT_TRUE(in) << committed << " is missing";
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole documents.
  EXPECT_TRUE(text == SettingsReferenceMarkdown())
      << "docs/SETTINGS.md differs from the reference the field tables give; regenerate it from the "
         "repository root with:\n  build/debug/app/orvik-sim --settings-reference > docs/SETTINGS.md";
}

// A content file the loaders read without a table would be missing from the
// reference: every file of both folders has its section.
TEST(SettingsReferenceTest, EveryContentFileHasItsSection) {
  const std::string reference = SettingsReferenceMarkdown();
  int files = 0;
  for (const char* folder : {"settings", "world"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(ORVIK_SOURCE_DIR) / "content" / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = std::string("content/") + folder + "/" + entry.path().filename().string();
      EXPECT_NE(reference.find(name), std::string::npos) << name;
      ++files;
    }
  }
  // The total over both folders guards against a loop that found nothing; adding or removing a
  // .json file there means changing it.
  EXPECT_EQ(files, 7);
}

}  // namespace
}  // namespace Orvik
