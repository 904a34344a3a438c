/*
 * Loads the game's settings from a folder of JSON files and turns them into typed values, or into
 * one error message. Load first reads the files into documents by name, then Parse checks and
 * converts them; the parsers report a bad field by throwing, and Parse catches that and writes it
 * to `error` with the file's path. Work stops at the first fault, so a caller has to check ok()
 * before using the values. Prefabs are looked up last, once all documents have passed.
 */
#include "content/scene/SettingsAssets.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "content/scene/SettingsDocument.h"
#include "content/scene/SettingsFieldReader.h"
#include "content/scene/SettingsFields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/Config.h"
#include "game/services/Utilities.h"

#ifndef ORVIK_DEFAULT_CONTENT_DIR
// A relative path, so this fallback is found from the process's working directory.
#define ORVIK_DEFAULT_CONTENT_DIR "content"
#endif

namespace Orvik {

namespace {

using nlohmann::json;

// Settings files are small; anything bigger is not ours.
constexpr std::uintmax_t maxSettingsBytes = 1024 * 1024;

// Reads the fields one by one through the table first and tests the rules between fields
// afterwards, when all the values they compare are there.
CharacterSettings ParseCharacterSettings(const json& document) {
  CharacterSettings settings;
  SettingsFieldReader reader(document, "", CharacterSettingsFields());
  settings.minSpeed = reader.Float("minSpeed");
  settings.maxSpeed = reader.Float("maxSpeed");
  settings.rotationSpeed = reader.Float("rotationSpeed");
  settings.opponentCount = reader.Int("opponentCount");
  settings.minPieceCount = reader.Int("minPieceCount");
  settings.maxPieceCount = reader.Int("maxPieceCount");
  settings.piecePoint = reader.Int("piecePoint");
  settings.maxBattleLevel = reader.Int("maxBattleLevel");
  settings.upgradeCounts = reader.IntList("upgradeCounts");
  settings.targetPoints = reader.IntList("targetPoints");
  settings.assetUpgradeLevels = reader.IntList("assetUpgradeLevels");
  settings.bodyVerticalPositions = reader.Vector3List("bodyVerticalPositions");
  for (SettingsFieldReader& entry : reader.Entries("metas")) {
    Character::Meta meta;
    meta.name = entry.Text("name");
    meta.upgradeBoardScale = entry.Float("upgradeBoardScale");
    meta.upgradeBoardPos = entry.Vector3("upgradeBoardPos");
    settings.metas.push_back(std::move(meta));
  }

  // With maxBattleLevel 10, nine entries are enough and eight are refused; extra entries are
  // allowed. The size is cast to int because an unsigned comparison would turn a negative
  // right-hand side into a huge number.
  RequireField(static_cast<int>(settings.targetPoints.size()) >= settings.maxBattleLevel - 1, "targetPoints",
               "needs at least maxBattleLevel - 1 = " + std::to_string(settings.maxBattleLevel - 1) + " entries (got " +
                   std::to_string(settings.targetPoints.size()) + ")");
  for (size_t i = 0; i < settings.assetUpgradeLevels.size(); ++i) {
    const int level = settings.assetUpgradeLevels[i];
    const std::string field = SettingsFieldReader::At("assetUpgradeLevels", i);
    RequireField(level <= settings.maxBattleLevel, field,
                 "must not be above maxBattleLevel (" + std::to_string(level) + " > " +
                     std::to_string(settings.maxBattleLevel) + ")");
    // Levels must rise strictly: 2, 5, 5 fails at index 2. The message is put together even when
    // the rule holds, so it needs its own test for i == 0 to avoid reading the entry before the
    // first.
    RequireField(i == 0 || level > settings.assetUpgradeLevels[i - 1], field,
                 "must be above the entry before it (" + std::to_string(level) + " after " +
                     std::to_string(i == 0 ? 0 : settings.assetUpgradeLevels[i - 1]) + ")");
  }
  return settings;
}

std::vector<Collectible::Data> ParseCollectibleSet(const json& document) {
  // Choice yields a position that is used as an index here, so this order must match the order of
  // the type choices in the field table.
  static const std::array<Collectible::Type, 5> types = {Collectible::Type::Duck, Collectible::Type::Chicken,
                                                         Collectible::Type::Goat, Collectible::Type::Sheep,
                                                         Collectible::Type::Cow};
  std::vector<Collectible::Data> set;
  SettingsFieldReader reader(document, "", CollectibleSetFields());
  int animals = 0;
  for (SettingsFieldReader& entry : reader.Entries("collectibleSet")) {
    Collectible::Data data;
    data.type = types.at(entry.Choice("type"));
    data.prefabPath = entry.Text("prefab");
    data.point = entry.Int("point");
    data.speed = entry.Float("speed");
    data.count = entry.Int("count");
    animals += data.count;
    set.push_back(std::move(data));
  }
  // The limit applies to the sum over all entries, so it can only be tested after the loop. An
  // empty list adds up to 0 and is refused.
  RequireField(animals >= 1 && animals <= maxAnimals, "collectibleSet",
               "the counts must add up to from 1 to " + std::to_string(maxAnimals) + " animals (got " +
                   std::to_string(animals) + ")");
  return set;
}

BattleBoundarySettings ParseBoundary(const json& document) {
  BattleBoundarySettings boundary;
  SettingsFieldReader reader(document, "", BattleBoundaryFields());
  boundary.visibleRadius = reader.Float("visibleRadius");
  boundary.warningRadius = reader.Float("warningRadius");
  boundary.radius = reader.Float("radius");
  return boundary;
}

// The game settings' own fields and the effects.
void ParseGameSettings(const json& document, GameSettings& game, std::vector<EffectSettings>& effects) {
  SettingsFieldReader reader(document, "", GameSettingsFields());
  game.postBattleTime = reader.Float("postBattleTime");
  game.maxBattleEarning = reader.Int("maxBattleEarning");
  game.battleWinBonus = reader.Int("battleWinBonus");
  game.battleStallTime = reader.Float("battleStallTime");
  for (SettingsFieldReader& entry : reader.Entries("effects")) {
    EffectSettings effect;
    effect.type = entry.Int("type");
    effect.fxPrefab = entry.Text("fxPrefab");
    effect.preheatCount = entry.Int("preheatCount");
    // Compares with the entries accepted so far, so types 1, 2, 1 fail at the third entry, and the
    // message points at that one. `effects` is expected to come in empty, since anything already
    // in it counts as earlier.
    for (const EffectSettings& earlier : effects) {
      RequireField(earlier.type != effect.type, entry.FieldPath("type"),
                   "effect type " + std::to_string(effect.type) + " is listed twice");
    }
    effects.push_back(std::move(effect));
  }
}

ServiceSettings ParseServiceSettings(const json& document) {
  ServiceSettings service;
  SettingsFieldReader reader(document, "", ServiceSettingsFields());
  service.privacyPolicyBaseAddress = reader.Text("privacyPolicyBaseAddress");
  service.ntpHost = reader.Text("ntpHost");
  service.ntpPort = reader.Int("ntpPort");
  service.ntpTimeoutMs = reader.Int("ntpTimeoutMs");
  // The table reads this field as text only; the form of the address is tested here, after the
  // read.
  RequireField(engine::IsWebAddress(service.privacyPolicyBaseAddress), "privacyPolicyBaseAddress",
               "expected an http or https address");
  return service;
}

}  // namespace

// Writes to static members, so the values hold for the whole program. Neither Load nor Parse calls
// this; the caller does, and should check ok() first, because a failed load may still carry the
// defaults.
void ServiceSettings::Apply() const {
  Config::privacyPolicyBaseAddress = privacyPolicyBaseAddress;
  Utilities::ntpHost = ntpHost;
  Utilities::ntpPort = ntpPort;
  Utilities::ntpTimeoutMs = ntpTimeoutMs;
}

// ReadDocuments goes through the files in this order, so with several bad files the first one
// listed is reported. Parse asks for each file by name itself; a new settings file has to be added
// in both places.
const std::vector<std::string>& SettingsAssets::fileNames() {
  static const std::vector<std::string> names = {gameSettingsFile,   firstCharacterSettingsFile,
                                                 characterSettingsFile, collectibleSetFile,
                                                 boundaryFile,       serviceSettingsFile};
  return names;
}

std::filesystem::path SettingsAssets::ContentDir() {
  const char* overridden = std::getenv("ORVIK_CONTENT_DIR");
  // A variable that is set but empty counts as not set.
  if (overridden != nullptr && overridden[0] != '\0') {
    return overridden;
  }
  return ORVIK_DEFAULT_CONTENT_DIR;
}

SettingsAssets::Documents SettingsAssets::ReadDocuments(const std::filesystem::path& settingsDir, std::string& error) {
  Documents documents;
  for (const std::string& name : fileNames()) {
    const std::filesystem::path path = settingsDir / name;
    std::error_code code;
    // This overload reports a missing or unreadable file through `code` instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
      error = path.string() + ": cannot be read (" + code.message() + ")";
      return documents;
    }
    // Tested before reading, so an oversized file is never pulled into memory. Exactly 1048576
    // bytes still pass.
    if (size > maxSettingsBytes) {
      error = path.string() + ": too large for a settings file (" + std::to_string(size) + " bytes)";
      return documents;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Catches a file that could not be opened. An empty file sets the failure state on `text`, not
    // on `file`, and so goes on to the parser as an empty string.
    if (!file) {
      error = path.string() + ": cannot be read";
      return documents;
    }
    SettingsDocument parsed = SettingsDocument::Parse(text.str());
    if (!parsed.error.empty()) {
      error = path.string() + ": " + parsed.error;
      return documents;
    }
    // Keyed by the bare file name, without the folder, since that is what Parse looks up.
    documents.emplace(name, std::move(parsed.value));
  }
  return documents;
}

SettingsAssets SettingsAssets::Parse(const Documents& documents, const std::filesystem::path& settingsDir) {
  SettingsAssets assets;
  std::string current;
  try {
    auto document = [&](const std::string& name) -> const json& {
      // Noted before the lookup, so that the handlers below can name the file even when it is
      // missing. The call is an argument of a parser and runs before it, so `current` is also
      // right while that parser works.
      current = name;
      auto it = documents.find(name);
      if (it == documents.end()) {
        throw FieldError{"", "missing"};
      }
      return it->second;
    };

    ParseGameSettings(document(gameSettingsFile), assets.gameSettings, assets.effects);

    // Order matters: the first release's settings take index 0 and the current ones index 1.
    assets.gameSettings.characterSettings.push_back(ParseCharacterSettings(document(firstCharacterSettingsFile)));
    assets.gameSettings.characterSettings.push_back(ParseCharacterSettings(document(characterSettingsFile)));
    assets.gameSettings.collectibleSet = ParseCollectibleSet(document(collectibleSetFile));
    assets.gameSettings.battleBoundarySettings = ParseBoundary(document(boundaryFile));
    assets.serviceSettings = ParseServiceSettings(document(serviceSettingsFile));
  } catch (const FieldError& fault) {
    // Whatever was parsed before the fault stays in `assets`, so filled fields are no sign of
    // success; only `error` is.
    assets.error = fault.Line((settingsDir / current).string());
    return assets;
  } catch (const json::exception& fault) {
    assets.error = (settingsDir / current).string() + ": " + fault.what();
    return assets;
  }
  // Reached only when every document is valid; after a fault the prefabs are not looked up.
  ResolvePrefabs(assets.gameSettings);
  return assets;
}

SettingsAssets SettingsAssets::Load(const std::filesystem::path& contentDir) {
  const std::filesystem::path settingsDir = contentDir / "settings";
  std::string error;
  Documents documents = ReadDocuments(settingsDir, error);
  // An incomplete map must not reach Parse, which would report an unread file as "missing" and
  // hide the real cause.
  if (!error.empty()) {
    SettingsAssets failed;
    failed.error = error;
    engine::Log::Error(error);
    return failed;
  }
  SettingsAssets assets = Parse(documents, settingsDir);
  if (!assets.ok()) {
    // Logging happens here and not in Parse, so callers who use Parse directly have to report
    // `error` themselves.
    engine::Log::Error(assets.error);
  }
  return assets;
}

void SettingsAssets::ResolvePrefabs(GameSettings& settings) {
  for (Collectible::Data& data : settings.collectibleSet) {
    // The path stays in the data next to the prefab, which is what allows this lookup to be
    // repeated later.
    data.prefab = engine::Resources::Load(data.prefabPath);
  }
  // Must come after the loop, so that the library is rebuilt from the freshly looked-up prefabs.
  settings.OnEnable();
}

}  // namespace Orvik
