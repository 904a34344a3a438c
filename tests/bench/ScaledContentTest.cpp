// The benchmark's scaled content variants: written to a fresh folder under
// TMPDIR, valid for the game, and removed when done.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/ScaledContent.h"
#include "content/scene/SettingsAssets.h"
#include "tests/app/replay/ContentCopy.h"

namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a folder of the test's own for its life.
class OwnTemporaryFolder {
 public:
  OwnTemporaryFolder() {
    if (const char* old = std::getenv("TMPDIR")) _old = old;
    std::string pattern = (fs::temp_directory_path() / "orvik-bench-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    ::setenv("TMPDIR", path.c_str(), 1);
  }
  ~OwnTemporaryFolder() {
    if (_old) {
      ::setenv("TMPDIR", _old->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;

 private:
  std::optional<std::string> _old;
};

int AnimalCount(const fs::path& contentDir) {
  int count = 0;
  // Kept whole: a range over a member of the temporary would outlive it.
  const auto settings = OrvikReplayTest::ReadJson(contentDir / "settings" / "CollectibleSet.json");
  for (const auto& entry : settings["collectibleSet"]) {
    count += entry["count"].get<int>();
  }
  return count;
}

TEST(ScaledContent, AFreshFolderUnderTmpdirHoldsValidContentAndGoesWithIt) {
  OwnTemporaryFolder tmp;
  ASSERT_FALSE(tmp.path.empty());
  const int defaultAnimals = AnimalCount(Orvik::SettingsAssets::ContentDir());
  {
    const bench::ScaledContent x10(10);
    const bench::ScaledContent again(10);
    ASSERT_FALSE(x10.path().empty());
    ASSERT_FALSE(again.path().empty());
    EXPECT_EQ(x10.folder().parent_path(), tmp.path);
    EXPECT_NE(x10.folder(), again.folder()) << "each variant has a folder of its own";
    EXPECT_EQ(AnimalCount(x10.path()), 10 * defaultAnimals);
    const Orvik::SettingsAssets settings = Orvik::SettingsAssets::Load(x10.path());
    EXPECT_TRUE(settings.ok()) << settings.error;
  }
  EXPECT_TRUE(fs::is_empty(tmp.path)) << "the variants' folders are removed";
}

}  // namespace
