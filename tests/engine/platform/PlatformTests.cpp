#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using engine::testing::TempFolder;
using engine::testing::WriteText;

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::ResetStatics(); }
  void TearDown() override { Platform::ResetStatics(); }
};

TEST_F(PlatformTest, TestResetInstallsRecordersAndAFreshDataFolder) {
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&Platform::preferences()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(&Platform::urlOpener()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingVibrator*>(&Platform::vibrator()), nullptr);
  EXPECT_EQ(Platform::network().reachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Platform::udp().Exchange("time.example.com", 123, {}, 1000), std::nullopt);
  EXPECT_EQ(Platform::appVersion(), "1.2.0");
  EXPECT_EQ(Platform::productName(), "Orvik Arena");
  EXPECT_EQ(Platform::platformId(), 13);

  auto first = Platform::persistentDataPath();
  ASSERT_TRUE(std::filesystem::is_directory(first));
  WriteText(first / "GameData.dat", "left by a test");
  Platform::preferences().SetInt("GameSfxOn", 1);
  Platform::SetAppVersion("9.9.9");

  Platform::ResetStatics();
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_NE(Platform::persistentDataPath(), first);
  EXPECT_TRUE(std::filesystem::is_empty(Platform::persistentDataPath()));
  EXPECT_FALSE(Platform::preferences().HasKey("GameSfxOn"));
  EXPECT_EQ(Platform::appVersion(), "1.2.0");
}

TEST_F(PlatformTest, DataFolderComesFromTheOverrideThenTheUserDataFolder) {
  TempFolder folder;
  {
    ScopedEnv data("ORVIK_DATA_DIR", (folder.path() / "override" / "deep").c_str());
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), folder.path() / "override" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(Platform::persistentDataPath()));
  }
  {
    ScopedEnv data("ORVIK_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", (folder.path() / "xdg").c_str());
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), folder.path() / "xdg" / "Orvik" / "Orvik Arena");
    EXPECT_TRUE(std::filesystem::is_directory(Platform::persistentDataPath()));
  }
}

TEST_F(PlatformTest, UnusableDataFolderFallsBackToTheCurrentFolderWithAnError) {
  TempFolder folder;
  WriteText(folder / "a-file", "in the way");
  const auto here = std::filesystem::current_path();
  {
    ScopedEnv data("ORVIK_DATA_DIR", (folder.path() / "a-file" / "data").c_str());
    LogCapture log;
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), here);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("ORVIK_DATA_DIR"), std::string::npos);
  }
  {
    ScopedEnv data("ORVIK_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    LogCapture log;
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), here);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  }
}

TEST_F(PlatformTest, DefaultPreferencesLiveInTheDataFolder) {
  Platform::SetPreferences(nullptr);
  Platform::preferences().SetString("InitialVersion", "1.2.0");
  auto file = Platform::persistentDataPath() / "preferences.json";
  EXPECT_TRUE(std::filesystem::exists(file));

  Platform::SetPreferences(nullptr);  // a new store reads the file again
  EXPECT_EQ(Platform::preferences().GetString("InitialVersion"), "1.2.0");
}

TEST(SdlVibrator, DoesNothingSilentlyWithoutAMotor) {
  LogCapture log;
  SdlVibrator vibrator;
  vibrator.Vibrate(60, 5);
  vibrator.Vibrate(0, 300);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
