/*
 * Loads the settings switches and the first-run version from the preference store into static
 * fields, and writes each later change straight back. Until Init has run, the switches read false
 * and the version numbers are 0. Pointer presses pass through here as well: the first one allowed
 * starts the clock held by Gamification, which isBattleActive then reads.
 */
#include "game/core/Config.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/core/Gamification.h"
#include "game/services/Utilities.h"

namespace Orvik {

namespace {

constexpr const char* defaultPrivacyPolicyBaseAddress = "https://orvik.example/privacy/";

// A stored switch: on when missing, else on only for the integer 1.
bool ReadSwitch(const std::string& key) {
  engine::PreferenceStore& preferences = engine::Platform::preferences();
  return !preferences.HasKey(key) || preferences.GetInt(key, 0) == 1;
}

}  // namespace

std::string Config::privacyPolicyBaseAddress = defaultPrivacyPolicyBaseAddress;

void Config::Init() {
  if (isInited) {
    return;
  }
  isInited = true;
  Utilities::Init();

  engine::PreferenceStore& preferences = engine::Platform::preferences();
  // Must be read before initialVersion() below writes the key; afterwards the key exists and a
  // first run could not be told from a later one.
  isInitialSession = !preferences.HasKey(ppInitialVersion);
  std::string stored = isInitialSession ? std::string() : preferences.GetString(ppInitialVersion);
  if (!isInitialSession && (stored.empty() || stored.size() > maxVersionLength)) {
    engine::Log::Warning("Config: the stored \"" + ppInitialVersion + "\" is not a version text" +
                         (stored.empty() ? std::string()
                                         : " (" + std::to_string(stored.size()) + " bytes long, above " +
                                               std::to_string(maxVersionLength) + ")") +
                         "; the running version takes its place");
    stored.clear();
  }
  // The setter writes the text back even when it was just read, so a missing or rejected version
  // is repaired in the store at once.
  initialVersion(stored.empty() ? engine::Platform::appVersion() : std::move(stored));
  initialVersionNum = Utilities::ConvertVersion(_initialVersion);
  currentVersionNum = Utilities::ConvertVersion(engine::Platform::appVersion());

  // These setters write back too: a missing switch is stored as 1, and a stored 2 reads as off and
  // becomes 0.
  isHapticFeedbackEnabled(ReadSwitch(ppHaptic));
  isGameSfxOn(ReadSwitch(ppSoundGameSfx));
  isUISfxOn(ReadSwitch(ppSoundUISfx));
}

const std::string& Config::initialVersion() { return _initialVersion; }

void Config::initialVersion(std::string value) {
  _initialVersion = std::move(value);
  engine::Platform::preferences().SetString(ppInitialVersion, _initialVersion);
}

bool Config::isHapticFeedbackEnabled() { return _isHapticFeedbackEnabled; }

void Config::isHapticFeedbackEnabled(bool value) {
  _isHapticFeedbackEnabled = value;
  engine::Platform::preferences().SetInt(ppHaptic, value ? 1 : 0);
}

bool Config::isGameSfxOn() { return _isGameSfxOn; }

void Config::isGameSfxOn(bool value) {
  _isGameSfxOn = value;
  engine::Platform::preferences().SetInt(ppSoundGameSfx, value ? 1 : 0);
}

bool Config::isUISfxOn() { return _isUISfxOn; }

void Config::isUISfxOn(bool value) {
  _isUISfxOn = value;
  engine::Platform::preferences().SetInt(ppSoundUISfx, value ? 1 : 0);
}

bool Config::isPointerDown() { return _isPointerDown; }

void Config::isPointerDown(bool value) {
  _isPointerDown = value;
  Gamification* gamification = Gamification::Instance;
  // A start time of 0 means the clock has not started, so a second press in the same battle keeps
  // the first time. Releases never start it.
  if (value && playerMovementAllowed && gamification != nullptr && gamification->battleStartTime == 0.0f) {
    gamification->battleStartTime = static_cast<float>(engine::Time::time());
  }
}

bool Config::isBattleActive() {
  return Gamification::Instance != nullptr && Gamification::Instance->battleStartTime > 0.0f;
}

std::string Config::privacyPolicyLink() {
  std::string product = engine::Platform::productName();
  std::replace(product.begin(), product.end(), ' ', '-');
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold. A product named "My Game" ends the address as "my-game".
  std::transform(product.begin(), product.end(), product.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return privacyPolicyBaseAddress + product;
}

void Config::ResetStatics() {
  // Clearing this lets the next Init read the preferences again; the stored values themselves are
  // left alone.
  isInited = false;
  isInitialSession = false;
  initialVersionNum = 0;
  currentVersionNum = 0;
  isPlayerAlive = false;
  playerMovementAllowed = false;
  secondsInSeconds = 86400;
  isTestMode = false;
  isAutoMergeEnabled = false;
  fadeActionCompleted = false;
  privacyPolicyBaseAddress = defaultPrivacyPolicyBaseAddress;
  _initialVersion.clear();
  _isPointerDown = false;
  _isHapticFeedbackEnabled = false;
  _isGameSfxOn = false;
  _isUISfxOn = false;
}

}  // namespace Orvik
