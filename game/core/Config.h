#pragma once

#include <cstddef>
#include <string>

namespace Orvik {

// Process-wide switches and flags: app versions, the three settings switches
// kept in the preference store, and the flags that gate player movement, the
// screen fader and the battle clock.
class Config {
 public:
  static inline bool isInited = false;
  static inline bool isInitialSession = false;
  static inline int initialVersionNum = 0;
  static inline int currentVersionNum = 0;
  static inline bool isPlayerAlive = false;
  static inline bool playerMovementAllowed = false;
  static inline int secondsInSeconds = 86400;
  static inline bool isTestMode = false;
  static inline bool isAutoMergeEnabled = false;
  static inline bool fadeActionCompleted = false;

  // Preference keys (every key of the preference store the game uses).
  static inline const std::string ppHaptic = "HapticFeedback";
  static inline const std::string ppSoundGameSfx = "GameSfxOn";
  static inline const std::string ppSoundUISfx = "UISfxOn";
  static inline const std::string ppInitialVersion = "InitialVersion";
  static inline const std::string ppUserID = "UserID";
  static inline const std::string ppTutorialComplete = "TutorialComplete";

  // The longest stored first version taken as one ("1.0.20240115" has 12
  // characters); a longer text is not a version this game wrote.
  static constexpr std::size_t maxVersionLength = 32;

  // Base address of the privacy-policy page; a service setting filled by the
  // settings loader.
  static std::string privacyPolicyBaseAddress;

  // Reads the preferences and versions; runs once, later calls return at once.
  // A stored first version that is no text, empty or longer than
  // maxVersionLength is replaced by the running version, with a warning.
  static void Init();

  static const std::string& initialVersion();
  // Also writes the text to the preference "InitialVersion".
  static void initialVersion(std::string value);

  // Setting one stores it and writes 1 (on) or 0 (off) under its key.
  static bool isHapticFeedbackEnabled();
  static void isHapticFeedbackEnabled(bool value);
  static bool isGameSfxOn();
  static void isGameSfxOn(bool value);
  static bool isUISfxOn();
  static void isUISfxOn(bool value);

  // The first press after movement is allowed starts the battle clock.
  static bool isPointerDown();
  static void isPointerDown(bool value);

  // Gamification's battle clock runs (battleStartTime > 0).
  static bool isBattleActive();

  // Base address + product name, blanks as "-", lower-cased.
  static std::string privacyPolicyLink();

  // Back to the initial values, for tests.
  static void ResetStatics();

 private:
  static inline std::string _initialVersion;
  static inline bool _isPointerDown = false;
  static inline bool _isHapticFeedbackEnabled = false;
  static inline bool _isGameSfxOn = false;
  static inline bool _isUISfxOn = false;
};

}  // namespace Orvik
