/*
 * Checks the shared platform services: identity, data folder, preferences, browser, vibration and
 * network. They are static state, so the tests install or clear a service, ask for it again and
 * look at what was made in its place. Setting an empty data path makes the folder be chosen anew
 * from the identity and the environment, which is why the tests set those first. Passing nullptr
 * for a service drops it, and the next use makes the default one.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using engine::testing::ScopedEnv;
using engine::testing::TempFolder;
using engine::testing::ReadText;
using engine::testing::WriteText;

// Resets before each test so that it starts from the recorders whatever ran earlier, and again
// afterwards so that no identity, folder or service leaks into other tests of the same process.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::ResetStatics(); }
  void TearDown() override { Platform::ResetStatics(); }
};

// The last field names the environment variable that overrides the data folder; organisation and
// product become folder names when it is unset.
const AppIdentity kIdentity{"Maker", "Some Product", "3.4.5", "SOME_PRODUCT_DATA"};

TEST_F(PlatformTest, TestResetInstallsRecordersAndAFreshDataFolder) {
  // The casts look at the actual type behind each interface: a null result would mean that a test
  // could reach real preferences, a browser or a motor.
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&Platform::preferences()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(&Platform::urlOpener()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingVibrator*>(&Platform::vibrator()), nullptr);
  EXPECT_EQ(Platform::network().reachability(), NetworkReachability::NotReachable);
  // No packet may leave during tests, so the exchange gives nullopt as if no answer had come.
  EXPECT_EQ(Platform::udp().Exchange("time.example.com", 123, {}, 1000), std::nullopt);
  EXPECT_EQ(Platform::productName(), "") << "the engine names no product of its own";
  EXPECT_EQ(Platform::appVersion(), "");
  EXPECT_EQ(Platform::platformId(), 13);

  Platform::SetIdentity(kIdentity);
  EXPECT_EQ(Platform::productName(), "Some Product");
  EXPECT_EQ(Platform::identity().organisation, "Maker");
  Platform::SetAppVersion("9.9.9");
  EXPECT_EQ(Platform::appVersion(), "9.9.9");

  // The path is copied so that the folder can still be checked after the reset has chosen another
  // one.
  auto first = Platform::persistentDataPath();
  ASSERT_TRUE(std::filesystem::is_directory(first));
  WriteText(first / "GameData.dat", "left by a test");
  Platform::preferences().SetInt("GameSfxOn", 1);

  // The reset must delete the old folder with its content, not just point elsewhere, or files of
  // one test would turn up in the next.
  Platform::ResetStatics();
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_NE(Platform::persistentDataPath(), first);
  EXPECT_TRUE(std::filesystem::is_empty(Platform::persistentDataPath()));
  EXPECT_FALSE(Platform::preferences().HasKey("GameSfxOn"));
  EXPECT_EQ(Platform::productName(), "");
  EXPECT_EQ(Platform::appVersion(), "");
}

TEST_F(PlatformTest, DataFolderComesFromTheOverrideThenTheUserDataFolderOfTheIdentity) {
  TempFolder folder;
  Platform::SetIdentity(kIdentity);
  {
    ScopedEnv data("SOME_PRODUCT_DATA", (folder.path() / "override" / "deep").c_str());
    // The environment has to be set before this call, because the folder is chosen from what it
    // holds now. Both missing levels, override and deep, are made.
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), folder.path() / "override" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(Platform::persistentDataPath()));
  }
  // From here on the override is unset, since it would win over the rules checked below.
  ScopedEnv data("SOME_PRODUCT_DATA", nullptr);
  {
    ScopedEnv xdg("XDG_DATA_HOME", (folder.path() / "xdg").c_str());
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), folder.path() / "xdg" / "Maker" / "Some Product");
    EXPECT_TRUE(std::filesystem::is_directory(Platform::persistentDataPath()));
  }
  {
    // An empty or relative XDG_DATA_HOME is ignored, as the freedesktop rule says.
    ScopedEnv home("HOME", (folder.path() / "home").c_str());
    // All three values must lead to the same place under HOME. A relative path would otherwise
    // depend on the folder the program was started from.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/share"}) {
      ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
      Platform::SetPersistentDataPath({});
      EXPECT_EQ(Platform::persistentDataPath(), folder.path() / "home" / ".local" / "share" / "Maker" / "Some Product")
          << (xdgValue == nullptr ? "unset" : xdgValue);
    }
    // An empty organisation drops its level: the path ends in share/Solo, not in an empty name
    // between the two.
    EXPECT_EQ(Platform::UserDataFolder({"", "Solo", "1", ""}), folder.path() / "home" / ".local" / "share" / "Solo")
        << "no organisation, no folder for it";
  }
  {
    // A custom rule takes the place of the usual user data folder and gets the identity to build
    // its path from. The organisation is missing from the result because this rule does not use
    // it.
    Platform::SetDataFolderRule([&](const AppIdentity& identity) { return folder.path() / "rule" / identity.product; });
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), folder.path() / "rule" / "Some Product");
  }
}

TEST_F(PlatformTest, HeadlessServicesUseAnExistingFolderOnly) {
  TempFolder folder;
  EXPECT_TRUE(Platform::UseHeadless(folder.path()));
  EXPECT_EQ(Platform::persistentDataPath(), folder.path());
  EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(&Platform::urlOpener()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingVibrator*>(&Platform::vibrator()), nullptr);
  EXPECT_EQ(Platform::network().reachability(), NetworkReachability::NotReachable);
  Platform::preferences().SetString("InitialVersion", "1.0");
  // The file is read right after SetString with no save call between, so a change must reach the
  // disk at once.
  EXPECT_NE(ReadText(folder / "preferences.json").find("InitialVersion"), std::string::npos);

  LogCapture log;
  // A missing folder is refused and not made. The call must fail before it changes anything, so
  // the folder from the first call stays in use.
  EXPECT_FALSE(Platform::UseHeadless(folder / "missing"));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
  EXPECT_EQ(Platform::persistentDataPath(), folder.path()) << "nothing changes";
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// Thousands of battles vibrate hundreds of thousands of times: the headless
// recorder keeps the recent calls only, and counts them all.
TEST_F(PlatformTest, TheHeadlessVibratorKeepsABoundedNumberOfRecentCalls) {
  TempFolder folder;
  ASSERT_TRUE(Platform::UseHeadless(folder.path()));
  auto& vibrator = dynamic_cast<RecordingVibrator&>(Platform::vibrator());
  // Well past the capacity, and 3 over a multiple of it, so the bound must also hold when the
  // total does not divide evenly.
  const std::size_t total = 10 * RecordingVibrator::defaultCapacity + 3;
  for (std::size_t i = 0; i < total; ++i) vibrator.Vibrate(static_cast<long>(i), 5);
  EXPECT_EQ(vibrator.callCount, total);
  ASSERT_EQ(vibrator.calls.size(), RecordingVibrator::defaultCapacity);
  // The first argument is the call's index, which tells which calls were kept. If the capacity
  // were 100, the total would be 1003, the last call 1002 and the oldest kept 1003 - 100 = 903.
  EXPECT_EQ(vibrator.calls.back(), (RecordingVibrator::Call{static_cast<long>(total - 1), 5}));
  EXPECT_EQ(vibrator.calls.front(),
            (RecordingVibrator::Call{static_cast<long>(total - RecordingVibrator::defaultCapacity), 5}));
}

// An override that names a file (or a path under one) is reported and kept:
// writes there fail with their own error lines, and no other folder, such as
// the current one, receives the data.
TEST_F(PlatformTest, AnUnusableOverrideIsReportedAndNoOtherFolderIsUsed) {
  TempFolder folder;
  WriteText(folder / "a-file", "in the way");
  Platform::SetIdentity(kIdentity);
  // The first path is itself a file; the second cannot be made because its parent is one.
  for (const auto& given : {folder / "a-file", folder / "a-file" / "data"}) {
    SCOPED_TRACE(given.string());
    ScopedEnv data("SOME_PRODUCT_DATA", given.c_str());
    // Drops the store of the previous round, so that the next use makes one for the folder chosen
    // below.
    Platform::SetPreferences(nullptr);
    LogCapture log;
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), given);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("SOME_PRODUCT_DATA"), std::string::npos);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("nothing will be saved"), std::string::npos);

    // The value is usable for the rest of the run although its write fails. That failure adds the
    // second error line; the first came from choosing the folder.
    Platform::preferences().SetString("UserID", "kept in memory");
    EXPECT_EQ(Platform::preferences().GetString("UserID"), "kept in memory");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);  // the failed write
    EXPECT_EQ(ReadText(folder / "a-file"), "in the way");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a-file"});
    // A relative name, so this looks in the current folder, where a store with no usable folder
    // might have written.
    EXPECT_FALSE(std::filesystem::exists("preferences.json"));
  }
}

TEST_F(PlatformTest, MadeDataFoldersAreOwnerOnlyWhateverTheUmask) {
  TempFolder folder;
  Platform::SetIdentity(kIdentity);
  ScopedEnv data("SOME_PRODUCT_DATA", (folder.path() / "made" / "deep").c_str());
  // With a umask of 0 the folders get exactly the mode they are made with. The old value returns
  // before the checks, so a failed one cannot leave later tests with an open umask.
  const mode_t old = ::umask(0);
  Platform::SetPersistentDataPath({});
  const auto made = Platform::persistentDataPath();
  ::umask(old);
  // Each newly made level is checked, not just the last: an open parent would let other users
  // rename or replace what is inside it.
  for (const auto& part : {folder.path() / "made", folder.path() / "made" / "deep"}) {
    struct stat info {};
    ASSERT_EQ(::stat(part.c_str(), &info), 0) << part;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << part;
  }
  EXPECT_EQ(made, folder.path() / "made" / "deep");
}

TEST_F(PlatformTest, UnusableDataFolderFallsBackToTheCurrentFolderWithAnError) {
  TempFolder folder;
  const auto here = std::filesystem::current_path();
  Platform::SetIdentity(kIdentity);
  {
    // With the override, XDG_DATA_HOME and HOME all unset there is no place left to build a path
    // from.
    ScopedEnv data("SOME_PRODUCT_DATA", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    LogCapture log;
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), here);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  }
  {
    ScopedEnv data("SOME_PRODUCT_DATA", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", (folder.path() / "xdg").c_str());
    // Here the place is fine but the product name is empty. Nothing may be made under xdg, since
    // the path would end at a folder shared by every program.
    Platform::SetIdentity({});
    LogCapture log;
    Platform::SetPersistentDataPath({});
    EXPECT_EQ(Platform::persistentDataPath(), here);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("no product name"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "xdg")) << "no folder named after nothing";
  }
}

TEST_F(PlatformTest, WithoutABackendNothingIsOpenedOrVibrated) {
  Platform::SetUrlOpener(nullptr);  // the defaults are made again on next use
  Platform::SetVibrator(nullptr);
  LogCapture log;
  // The refusal shows twice: false for the caller and one warning in the log.
  EXPECT_FALSE(Platform::urlOpener().OpenURL("https://example.com/privacy"));
  ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("no browser"), std::string::npos);
  Platform::vibrator().Vibrate(60, 5);
  // Still the one line from the browser, so the vibration added none at any level.
  EXPECT_EQ(log.lines().size(), 1u) << "no motor: nothing happens, silently";
}

TEST_F(PlatformTest, DefaultPreferencesLiveInTheDataFolder) {
  // Drops the in-memory store that the reset installed; otherwise nothing would be written to a
  // file.
  Platform::SetPreferences(nullptr);
  Platform::preferences().SetString("InitialVersion", "1.2.0");
  auto file = Platform::persistentDataPath() / "preferences.json";
  EXPECT_TRUE(std::filesystem::exists(file));

  Platform::SetPreferences(nullptr);  // a new store reads the file again
  EXPECT_EQ(Platform::preferences().GetString("InitialVersion"), "1.2.0");
}

}  // namespace
}  // namespace engine
