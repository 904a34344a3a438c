#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/GameSettings.h"

namespace Orvik {

// One effect kind's pool size, read with the game settings.
struct EffectSettings {
  int type = 0;
  std::string fxPrefab;
  int preheatCount = 0;
};

// Addresses and time-outs of the outside services.
struct ServiceSettings {
  std::string privacyPolicyBaseAddress;
  std::string ntpHost;
  int ntpPort = 123;
  int ntpTimeoutMs = 1000;

  // Hands the values to Config and Utilities.
  void Apply() const;
};

// The designer-set settings assets (content/settings/*.json), read and
// validated through their field tables (SettingsFields.h). A missing,
// unknown, repeated or wrongly typed field, nesting past the strict reader's
// limit, a value outside its field's range or a broken rule between fields
// gives `error` naming the file, the field and the range; nothing is thrown.
class SettingsAssets {
 public:
  // The files of the settings folder, by name.
  static inline const std::string gameSettingsFile = "GameSettings.json";
  static inline const std::string firstCharacterSettingsFile = "CharacterSettingsFirstRelease.json";
  static inline const std::string characterSettingsFile = "CharacterSettings.json";
  static inline const std::string collectibleSetFile = "CollectibleSet.json";
  static inline const std::string boundaryFile = "BattleBoundarySettings.json";
  static inline const std::string serviceSettingsFile = "ServiceSettings.json";
  static const std::vector<std::string>& fileNames();

  // Parsed documents by file name.
  using Documents = std::map<std::string, nlohmann::json>;

  GameSettings gameSettings;
  ServiceSettings serviceSettings;
  std::vector<EffectSettings> effects;
  // Empty when everything loaded.
  std::string error;

  bool ok() const { return error.empty(); }

  // ORVIK_CONTENT_DIR when set, else the build's default content folder.
  static std::filesystem::path ContentDir();

  // Reads and validates every file of `contentDir`/settings.
  static SettingsAssets Load(const std::filesystem::path& contentDir = ContentDir());
  // Reads the documents only; on failure `error` is set and the map is
  // incomplete.
  static Documents ReadDocuments(const std::filesystem::path& settingsDir, std::string& error);
  // Validates documents already in memory; `settingsDir` names them in
  // messages.
  static SettingsAssets Parse(const Documents& documents,
                              const std::filesystem::path& settingsDir = "content/settings");

  // Looks the collectible prefabs up again (once their models are
  // registered) and rebuilds the collectible library.
  static void ResolvePrefabs(GameSettings& settings);
};

}  // namespace Orvik
