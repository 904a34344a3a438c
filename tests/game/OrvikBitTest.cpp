/*
 * Checks what the OrvikBit component does when a scene starts: it makes the user identity or reads
 * it back from the preferences, starts the analytics services and keeps itself as the one
 * Instance. A recording service notes the analytics calls as JSON lines, so the tests can compare
 * both the calls and their order as text. The recorder has to be in place, with its flags set,
 * before StartScene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "engine/platform/analytics/RecordingAnalytics.h"
#include "game/services/OrvikBit.h"
#include "tests/game/GameTestScene.h"

namespace {

using engine::LogLevel;
using Orvik::OrvikBit;
using Lines = std::vector<std::string>;

const std::string kInit = "{\"service\":\"appEvents\",\"call\":\"Init\"}";
const std::string kActivate = "{\"service\":\"appEvents\",\"call\":\"ActivateApp\"}";
const std::string kActivateEvent =
    "{\"service\":\"appEvents\",\"call\":\"LogAppEvent\",\"name\":\"fb_mobile_activate_app\",\"params\":null}";
const std::string kStart = "{\"service\":\"gameAnalytics\",\"call\":\"Start\"}";

class OrvikBitTest : public OrvikTest::GameTestScene {
 protected:
  OrvikBitTest() : analytics(engine::AnalyticsServices::UseRecording()) {}

  OrvikBit* StartScene() {
    OrvikBit* bit = nullptr;
    LoadScene([&](engine::Scene&) { bit = engine::GameObject::Create("OrvikBit")->AddComponent<OrvikBit>(); });
    return bit;
  }

  std::shared_ptr<engine::RecordingAnalytics> analytics;
};

TEST_F(OrvikBitTest, TheFirstRunMakesAnIdentityThatLaterRunsReadBack) {
  engine::PreferenceStore& preferences = engine::Platform::preferences();
  ASSERT_FALSE(preferences.HasKey("UserID"));
  OrvikBit* first = StartScene();
  // A copy, so the later comparisons do not depend on the first component once another scene is
  // loaded.
  const std::string id = first->userID;
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(preferences.GetString("UserID"), id);
  EXPECT_TRUE(first->isInited);
  EXPECT_EQ(OrvikBit::Instance, first);

  // The preferences outlive the first scene, which makes this a second run with a stored identity.
  OrvikBit* second = StartScene();
  EXPECT_EQ(second->userID, id);
  EXPECT_EQ(preferences.GetString("UserID"), id);
}

TEST_F(OrvikBitTest, AnEmptyStoredIdentityIsReplacedWithAWarning) {
  engine::Platform::preferences().SetString("UserID", "");
  engine::LogCapture log;
  OrvikBit* bit = StartScene();
  EXPECT_EQ(bit->userID.size(), 16u);
  EXPECT_EQ(engine::Platform::preferences().GetString("UserID"), bit->userID);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(OrvikBitTest, SocialStartUpByInitialisationOutcome) {
  struct Case {
    const char* name;
    bool alreadyInitialised;
    bool initSucceeds;
    Lines lines;
    std::string info;
  };
  // A failed initialisation skips the activation but still starts game analytics. An earlier
  // initialisation skips the Init call and the log line about its outcome.
  const std::vector<Case> cases = {
      {"initialises", false, true, {kInit, kActivate, kActivateEvent, kStart}, "succeeded"},
      {"fails to initialise", false, false, {kInit, kStart}, "failed"},
      {"already initialised", true, true, {kActivate, kActivateEvent, kStart}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, because the lines of one run would otherwise add to those of
    // the next.
    analytics = engine::AnalyticsServices::UseRecording();
    analytics->isInitialized = c.alreadyInitialised;
    analytics->initSucceeds = c.initSucceeds;
    engine::LogCapture log;
    StartScene();
    EXPECT_EQ(analytics->lines, c.lines);
    const std::vector<std::string> infos = log.Texts(LogLevel::Info);
    if (c.info.empty()) {
      EXPECT_TRUE(infos.empty());
    } else {
      ASSERT_EQ(infos.size(), 1u);
      EXPECT_NE(infos[0].find(c.info), std::string::npos) << infos[0];
    }
  }
}

TEST_F(OrvikBitTest, ALateSocialInitialisationActivatesTheAppWhenItEnds) {
  // Holds back the end of the initialisation until CompleteInit. The component does not wait for
  // it: isInited is set and game analytics started before that.
  analytics->completeInitAtOnce = false;
  OrvikBit* bit = StartScene();
  EXPECT_TRUE(bit->isInited);
  EXPECT_EQ(analytics->lines, (Lines{kInit, kStart}));
  analytics->CompleteInit();
  EXPECT_EQ(analytics->lines, (Lines{kInit, kStart, kActivate, kActivateEvent}));
}

TEST_F(OrvikBitTest, ASecondInstanceRemovesItself) {
  OrvikBit* first = nullptr;
  OrvikBit* second = nullptr;
  LoadScene([&](engine::Scene&) {
    first = engine::GameObject::Create("OrvikBit")->AddComponent<OrvikBit>();
    second = engine::GameObject::Create("OrvikBit 2")->AddComponent<OrvikBit>();
  });
  // Taken before the tick, as second must not be used once the component has removed itself. The
  // object stays and can still be asked for its components.
  engine::GameObject* secondObject = second->gameObject();
  Tick();
  EXPECT_EQ(OrvikBit::Instance, first);
  EXPECT_EQ(secondObject->GetComponent<OrvikBit>(), nullptr);
}

}  // namespace
