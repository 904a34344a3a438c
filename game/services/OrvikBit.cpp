/*
 * Sets up the services of a run when the component wakes: it restores or creates the user
 * identity, opens the social app-events service and starts game analytics. The social service may
 * finish later through a callback, so isInited does not tell whether it is ready.
 */
#include "game/services/OrvikBit.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "game/core/Config.h"
#include "game/services/Analytics.h"
#include "game/services/Utilities.h"

namespace Orvik {

void OrvikBit::Awake() {
  if (Instance != nullptr && Instance != this) {
    // A second instance removes its own component; creation still runs on it.
    engine::Destroy(this);
  } else {
    Instance = this;
  }
  InitUserID();
  InitSocialService();
  Analytics::Init();
  isInited = true;
}

void OrvikBit::OnDestroy() {
  // A removed duplicate must not clear the pointer to the live instance.
  if (Instance == this) Instance = nullptr;
}

void OrvikBit::InitUserID() {
  engine::PreferenceStore& preferences = engine::Platform::preferences();
  if (preferences.HasKey(Config::ppUserID)) {
    userID = preferences.GetString(Config::ppUserID);
    if (!userID.empty()) return;
    engine::Log::Warning("OrvikBit: the stored \"UserID\" is empty or not a text; a new identity replaces it");
  }
  userID = Utilities::GenerateUserID();
  // Stored under the key checked above, so a later call finds this identity instead of generating
  // another.
  preferences.SetString(Config::ppUserID, userID);
}

void OrvikBit::InitSocialService() {
  engine::AppEventsClient& appEvents = engine::AnalyticsServices::appEvents();
  // A service that is already up is activated at once; otherwise activation waits for the
  // callback.
  if (appEvents.IsInitialized()) {
    ActivateSocialApp();
  } else {
    appEvents.Init(&OrvikBit::SocialInitCompleted);
  }
}

void OrvikBit::SocialInitCompleted() {
  // The callback also runs after a failure, so the service's state decides.
  if (!engine::AnalyticsServices::appEvents().IsInitialized()) {
    engine::Log::Info("OrvikBit: social app-events initialisation failed");
    return;
  }
  ActivateSocialApp();
  engine::Log::Info("OrvikBit: social app-events initialisation succeeded");
}

void OrvikBit::ActivateSocialApp() {
  engine::AppEventsClient& appEvents = engine::AnalyticsServices::appEvents();
  appEvents.ActivateApp();
  appEvents.LogAppEvent("fb_mobile_activate_app");
}

}  // namespace Orvik
