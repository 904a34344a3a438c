/*
 * Runs the battle countdown shown on screen. Show sets the end time and activates the object,
 * Update rewrites the text from the time left, and Hide stops it. An end time of 0 marks a
 * countdown that has run out, so the timeout is announced once per Show.
 */
#include "game/ui/BattleTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/services/SoundManager.h"

namespace Orvik {

namespace {

// Keeps the first whole second of the count at the full duration.
constexpr float kStartMargin = 0.1f;
constexpr int32_t kTickingSeconds = 10;

void PlayUISound(UISfx::Type type) {
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(type, 0.0f);
}

// Both round down, so 95.7 s splits into 1 minute and 35 seconds.
int32_t WholeMinutes(float seconds) { return static_cast<int32_t>(std::floor(seconds / 60.0f)); }
int32_t WholeSecondsOfMinute(float seconds) { return static_cast<int32_t>(std::floor(std::fmod(seconds, 60.0f))); }

}  // namespace

void BattleTimer::Show(float duration) {
  currentMinutes = WholeMinutes(duration);
  currentSeconds = WholeSecondsOfMinute(duration);
  // The margin also delays the timeout: a 60 s battle ends 60.1 s after this call.
  endTime = engine::Time::time() + duration + kStartMargin;
  _isActive = true;
  gameObject()->SetActive(true);
  // Undoes the red left by an earlier timeout.
  if (countdownTxt != nullptr) countdownTxt->color(engine::Color::white);
  PlayUISound(UISfx::Type::TimeStart);
}

void BattleTimer::Hide() {
  // The end time is kept, so this flag is what holds Update back.
  _isActive = false;
  gameObject()->SetActive(false);
}

void BattleTimer::Update() {
  if (endTime <= 0.0f || !_isActive) return;
  float remaining = endTime - engine::Time::time();
  if (remaining <= 0.0f) {
    // Makes the first test of Update return on the following frames; otherwise the event and the
    // handler would run again each frame.
    endTime = 0.0f;
    if (countdownTxt != nullptr) countdownTxt->color(engine::Color::red);
    if (EventManager::Instance != nullptr) EventManager::Instance->SendEvent(GameEventType::BattleTimeout);
    if (CharacterManager::Instance != nullptr) CharacterManager::Instance->BattleTimeOutResultHandler();
    // A late frame leaves a negative remainder, which would round down to minute -1.
    remaining = 0.0f;
  }
  TimeHandler(WholeMinutes(remaining), WholeSecondsOfMinute(remaining));
}

void BattleTimer::TimeHandler(int32_t minutes, int32_t seconds) {
  if (countdownTxt != nullptr) {
    // Two ints of up to 11 characters, the colon and the terminator need 24 bytes, so the text is
    // never cut.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    countdownTxt->text(text);
  }
  currentMinutes = minutes;
  if (seconds >= currentSeconds) return;
  currentSeconds = seconds;
  if (countdownAnim != nullptr) countdownAnim->Play();
  if (minutes == 0 && seconds <= kTickingSeconds) PlayUISound(UISfx::Type::TimerTick);
}

}  // namespace Orvik
