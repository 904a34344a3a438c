/*
 * Builds a scene with the SDL services and checks that Platform then hands out the SDL opener and
 * vibrator and puts the data folder under XDG_DATA_HOME. Platform keeps its state in statics, so
 * the fixture resets them on both sides of a test. The opener and vibrator are also used directly,
 * with a captured log as the evidence.
 */
#include "engine/platform/sdl/SdlServices.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "engine/platform/sdl/SdlVibrator.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using engine::testing::ScopedEnv;
using engine::testing::TempFolder;

class SdlServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::ResetStatics(); }
  void TearDown() override { Platform::ResetStatics(); }
};

TEST_F(SdlServicesTest, AWorldHandedThemUsesTheSdlServicesAndSdlsDataFolderRule) {
  TempFolder folder;
  // Points the variable into the temporary folder, so the expected path is xdg/Maker/Some Product
  // below it.
  ScopedEnv xdg("XDG_DATA_HOME", (folder.path() / "xdg").c_str());
  Platform::SetIdentity({"Maker", "Some Product", "1.0", ""});

  const Scene scene("sdl services", [](Scene&) {}, SdlServices());
  Platform::SetPersistentDataPath({});

  EXPECT_NE(dynamic_cast<SdlUrlOpener*>(&Platform::urlOpener()), nullptr);
  EXPECT_NE(dynamic_cast<SdlVibrator*>(&Platform::vibrator()), nullptr);
  EXPECT_EQ(Platform::persistentDataPath(), folder.path() / "xdg" / "Maker" / "Some Product");
  EXPECT_EQ(Platform::persistentDataPath(), Platform::UserDataFolder(Platform::identity()))
      << "SDL and the headless rule agree on the folder";
}

TEST(SdlUrlOpener, RefusesWhatIsNotAWebAddressBeforeSdlSeesIt) {
  LogCapture log;
  SdlUrlOpener opener;
  EXPECT_FALSE(opener.OpenURL("file:///etc/passwd"));
  // The refusal is reported once, besides the false result.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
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
