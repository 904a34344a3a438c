/*
 * Turns battle outcomes and character upgrades into analytics events. A battle result picks one of
 * three senders, which share one path: read the loaded record, send the game-analytics event, then
 * send the social event if that service is ready. Without a loaded record the event is dropped
 * with a warning.
 */
#include "game/services/Analytics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/analytics/AnalyticsServices.h"
#include "game/core/Config.h"
#include "game/core/GameData.h"

namespace Orvik {
namespace {

// The loaded record, or null with a warning naming the event left unsent.
const GameData* DataFor(const std::string& eventName) {
  const GameData* data = GameData::Agent::data();
  if (data == nullptr) engine::Log::Warning("Analytics: no game data loaded; \"" + eventName + "\" not sent");
  return data;
}

// The game-analytics event with the progression set, then the social event
// with the game level under `levelKey` when that service is initialised.
void SendProgression(const std::string& eventName, const std::string& socialEventName, const std::string& levelKey) {
  const GameData* data = DataFor(eventName);
  // DataFor has already logged the warning, and neither service gets the event.
  if (data == nullptr) return;
  const int32_t gameLevel = data->gameLevel;
  engine::AnalyticsServices::gameAnalytics().NewCustomEvent(eventName, data->progressionParams());
  engine::AppEventsClient& appEvents = engine::AnalyticsServices::appEvents();
  if (appEvents.IsInitialized()) {
    appEvents.LogAppEvent(socialEventName, engine::AppEventParams{{levelKey, engine::AppEventValue(gameLevel)}});
  }
}

}  // namespace

void Analytics::Init() { engine::AnalyticsServices::gameAnalytics().Start(); }

void Analytics::SetCustomUserDataAttributes() {
  if (didSetAttributes) return;
  // Set before the send, so later calls in the same run return at once.
  didSetAttributes = true;
  engine::AnalyticsServices::gameAnalytics().SetCustomUserDataAttribute("initialVersion", Config::initialVersionNum);
}

void Analytics::SendProgressionEvent(BattleResult battleResult) {
  switch (battleResult) {
    case BattleResult::Win:
    case BattleResult::Survive: SendCompleteProgressionEvent(); return;
    case BattleResult::Fail: SendFailProgressionEvent(); return;
    case BattleResult::None: SendStartProgressionEvent(); return;
  }
  // Each named result returns inside the switch, so only a number outside the enumeration gets
  // here.
  engine::Log::Warning("Analytics: unknown battle result " + std::to_string(static_cast<int32_t>(battleResult)) +
                       "; no progression event sent");
}

void Analytics::SendStartProgressionEvent() { SendProgression("LevelStarted", "level_start", "level"); }

void Analytics::SendCompleteProgressionEvent() {
  // Completion puts the level under "fb_level", while start and fail use "level". The services
  // receive these strings as they are, so a renamed one arrives as a different event or parameter.
  SendProgression("LevelCompleted", "fb_mobile_level_achieved", "fb_level");
}

void Analytics::SendFailProgressionEvent() { SendProgression("LevelFailed", "level_fail", "level"); }

// Goes to game analytics only; unlike the progression events it has no social counterpart.
void Analytics::SendCharacterUpgradeEvent() {
  const GameData* data = DataFor("CharUpgrade");
  if (data == nullptr) return;
  engine::AnalyticsServices::gameAnalytics().NewCustomEvent("CharUpgrade", data->progressionParams());
}

}  // namespace Orvik
