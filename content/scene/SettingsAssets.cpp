#include "content/scene/SettingsAssets.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string_view>
#include <utility>

#include "content/scene/SettingsDocument.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/Config.h"
#include "game/services/Utilities.h"

#ifndef ORVIK_DEFAULT_CONTENT_DIR
#define ORVIK_DEFAULT_CONTENT_DIR "content"
#endif

namespace Orvik {

namespace {

using nlohmann::json;

// Settings files are small; anything bigger is not ours.
constexpr std::uintmax_t maxSettingsBytes = 1024 * 1024;

// A fault in one field; thrown only inside this file and turned into the
// load error.
struct FieldError {
  std::string field;
  std::string message;
};

// Walks one document, keeping the path of the field being read.
class Reader {
 public:
  static std::string Join(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
  }
  static std::string At(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
  }

  static const json& Member(const json& object, const std::string& parent, std::string_view key,
                            std::string_view expected) {
    const std::string field = Join(parent, key);
    if (!object.is_object()) {
      throw FieldError{parent, "expected an object"};
    }
    auto it = object.find(key);
    if (it == object.end()) {
      throw FieldError{field, "missing, expected " + std::string(expected)};
    }
    return *it;
  }

  // Every key of `object` must be one of `known`: a misspelt or unknown key
  // would otherwise be ignored without a word. Checked before the members
  // are read, so a misspelling is named as such rather than as a missing field.
  static void OnlyKeys(const json& object, const std::string& parent, std::initializer_list<std::string_view> known) {
    if (!object.is_object()) {
      throw FieldError{parent, "expected an object"};
    }
    for (const auto& [key, value] : object.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      std::string names;
      for (std::string_view name : known) names += (names.empty() ? "" : ", ") + std::string(name);
      throw FieldError{Join(parent, key), "unknown field; expected one of " + names};
    }
  }

  static float Float(const json& object, const std::string& parent, std::string_view key) {
    const json& value = Member(object, parent, key, "a number");
    if (!value.is_number()) {
      throw FieldError{Join(parent, key), "expected a number"};
    }
    return FloatValue(value, Join(parent, key));
  }

  // A number that single precision holds (a bigger one would be infinite).
  static float FloatValue(const json& value, const std::string& field) {
    const double number = value.get<double>();
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
      throw FieldError{field, "expected a number in the single-precision range"};
    }
    return static_cast<float>(number);
  }

  static int IntValue(const json& value, const std::string& field) {
    if (!value.is_number_integer()) {
      throw FieldError{field, "expected an integer"};
    }
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)
                                   : (value.get<int64_t>() > INT_MAX || value.get<int64_t>() < INT_MIN)) {
      throw FieldError{field, "expected an integer in the 32-bit range"};
    }
    return value.get<int>();
  }

  static int Int(const json& object, const std::string& parent, std::string_view key) {
    return IntValue(Member(object, parent, key, "an integer"), Join(parent, key));
  }

  static std::string String(const json& object, const std::string& parent, std::string_view key) {
    const json& value = Member(object, parent, key, "a string");
    if (!value.is_string()) {
      throw FieldError{Join(parent, key), "expected a string"};
    }
    return value.get<std::string>();
  }

  static const json& Array(const json& object, const std::string& parent, std::string_view key) {
    const json& value = Member(object, parent, key, "a list");
    if (!value.is_array()) {
      throw FieldError{Join(parent, key), "expected a list"};
    }
    return value;
  }

  static std::vector<int> IntList(const json& object, const std::string& parent, std::string_view key) {
    const json& list = Array(object, parent, key);
    std::vector<int> values;
    for (size_t i = 0; i < list.size(); ++i) {
      values.push_back(IntValue(list[i], At(Join(parent, key), i)));
    }
    return values;
  }

  static engine::Vector3 Vector3Value(const json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
      throw FieldError{field, "expected a 3-D vector [x, y, z]"};
    }
    return {FloatValue(value[0], field), FloatValue(value[1], field), FloatValue(value[2], field)};
  }

  static engine::Vector3 Vector3(const json& object, const std::string& parent, std::string_view key) {
    return Vector3Value(Member(object, parent, key, "a 3-D vector [x, y, z]"), Join(parent, key));
  }
};

// A float as a designer wrote it ("36", "2.5"), not with six decimals.
std::string Shown(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

void Require(bool condition, std::string field, std::string message) {
  if (!condition) {
    throw FieldError{std::move(field), std::move(message)};
  }
}

// Upper bounds the game can hold: every count becomes objects made at start
// or in a battle, and every point or gold amount is summed in 32-bit
// integers, so a typo such as 2147483647 must stop the load, not the game.
constexpr int maxListEntries = 1000;
constexpr int maxBattleLevelBound = 1000;
constexpr int maxPieceCountBound = 100;
constexpr int maxCollectibleCount = 1000;
constexpr int maxPreheatCount = 1000;
constexpr int maxPointValue = 10000;
constexpr int maxTargetPoints = 1000000;
constexpr int maxUpgradeCount = 10000;
constexpr int maxGoldAmount = 1000000;

void RequireAtMost(long long value, long long bound, std::string field) {
  Require(value <= bound, std::move(field),
          "must be at most " + std::to_string(bound) + " (got " + std::to_string(value) + ")");
}

void RequireEntriesAtMost(size_t entries, std::string field) {
  Require(entries <= static_cast<size_t>(maxListEntries), std::move(field),
          "must have at most " + std::to_string(maxListEntries) + " entries (got " + std::to_string(entries) + ")");
}

CharacterSettings ParseCharacterSettings(const json& document) {
  CharacterSettings settings;
  Reader::OnlyKeys(document, "",
                   {"minSpeed", "maxSpeed", "rotationSpeed", "opponentCount", "minPieceCount", "maxPieceCount",
                    "piecePoint", "maxBattleLevel", "upgradeCounts", "targetPoints", "assetUpgradeLevels",
                    "bodyVerticalPositions", "metas"});
  settings.minSpeed = Reader::Float(document, "", "minSpeed");
  settings.maxSpeed = Reader::Float(document, "", "maxSpeed");
  settings.rotationSpeed = Reader::Float(document, "", "rotationSpeed");
  settings.opponentCount = Reader::Int(document, "", "opponentCount");
  settings.minPieceCount = Reader::Int(document, "", "minPieceCount");
  settings.maxPieceCount = Reader::Int(document, "", "maxPieceCount");
  settings.piecePoint = Reader::Int(document, "", "piecePoint");
  settings.maxBattleLevel = Reader::Int(document, "", "maxBattleLevel");
  settings.upgradeCounts = Reader::IntList(document, "", "upgradeCounts");
  settings.targetPoints = Reader::IntList(document, "", "targetPoints");
  settings.assetUpgradeLevels = Reader::IntList(document, "", "assetUpgradeLevels");

  const json& positions = Reader::Array(document, "", "bodyVerticalPositions");
  for (size_t i = 0; i < positions.size(); ++i) {
    settings.bodyVerticalPositions.push_back(Reader::Vector3Value(positions[i], Reader::At("bodyVerticalPositions", i)));
  }

  const json& metas = Reader::Array(document, "", "metas");
  for (size_t i = 0; i < metas.size(); ++i) {
    const std::string field = Reader::At("metas", i);
    Character::Meta meta;
    Reader::OnlyKeys(metas[i], field, {"name", "upgradeBoardScale", "upgradeBoardPos"});
    meta.name = Reader::String(metas[i], field, "name");
    meta.upgradeBoardScale = Reader::Float(metas[i], field, "upgradeBoardScale");
    meta.upgradeBoardPos = Reader::Vector3(metas[i], field, "upgradeBoardPos");
    Require(!meta.name.empty(), Reader::Join(field, "name"), "must not be empty");
    settings.metas.push_back(std::move(meta));
  }

  // Values the game cannot run with.
  Require(settings.opponentCount >= 0 && settings.opponentCount <= 4, "opponentCount",
          "must be from 0 to 4 (got " + std::to_string(settings.opponentCount) + ")");
  Require(settings.piecePoint >= 1, "piecePoint",
          "must be at least 1 (got " + std::to_string(settings.piecePoint) + ")");
  Require(settings.minPieceCount >= 0, "minPieceCount",
          "must not be negative (got " + std::to_string(settings.minPieceCount) + ")");
  Require(settings.minPieceCount <= settings.maxPieceCount, "minPieceCount",
          "must not be above maxPieceCount (" + std::to_string(settings.minPieceCount) + " > " +
              std::to_string(settings.maxPieceCount) + ")");
  Require(settings.maxBattleLevel >= 2, "maxBattleLevel",
          "must be at least 2 (got " + std::to_string(settings.maxBattleLevel) + ")");
  RequireAtMost(settings.maxBattleLevel, maxBattleLevelBound, "maxBattleLevel");
  Require(!settings.upgradeCounts.empty(), "upgradeCounts", "must not be empty");
  Require(!settings.metas.empty(), "metas", "must not be empty");
  Require(static_cast<int>(settings.targetPoints.size()) >= settings.maxBattleLevel - 1, "targetPoints",
          "needs at least maxBattleLevel - 1 = " + std::to_string(settings.maxBattleLevel - 1) + " entries (got " +
              std::to_string(settings.targetPoints.size()) + ")");
  RequireAtMost(settings.maxPieceCount, maxPieceCountBound, "maxPieceCount");
  RequireAtMost(settings.piecePoint, maxPointValue, "piecePoint");
  RequireEntriesAtMost(settings.upgradeCounts.size(), "upgradeCounts");
  RequireEntriesAtMost(settings.targetPoints.size(), "targetPoints");
  RequireEntriesAtMost(settings.assetUpgradeLevels.size(), "assetUpgradeLevels");
  RequireEntriesAtMost(settings.metas.size(), "metas");
  // A level or a card set that asks for nothing would divide by zero in the
  // power bar and the upgrade box.
  for (size_t i = 0; i < settings.upgradeCounts.size(); ++i) {
    Require(settings.upgradeCounts[i] >= 1, Reader::At("upgradeCounts", i),
            "must be at least 1 (got " + std::to_string(settings.upgradeCounts[i]) + ")");
    RequireAtMost(settings.upgradeCounts[i], maxUpgradeCount, Reader::At("upgradeCounts", i));
  }
  for (size_t i = 0; i + 1 < static_cast<size_t>(settings.maxBattleLevel); ++i) {
    Require(settings.targetPoints[i] >= 1, Reader::At("targetPoints", i),
            "must be at least 1 (got " + std::to_string(settings.targetPoints[i]) + ")");
    RequireAtMost(settings.targetPoints[i], maxTargetPoints, Reader::At("targetPoints", i));
  }
  Require(settings.assetUpgradeLevels.size() > 3, "assetUpgradeLevels",
          "needs more than 3 entries (got " + std::to_string(settings.assetUpgradeLevels.size()) + ")");
  Require(settings.bodyVerticalPositions.size() == 2, "bodyVerticalPositions",
          "needs 2 vectors, sea height then island height (got " +
              std::to_string(settings.bodyVerticalPositions.size()) + ")");
  return settings;
}

Collectible::Type ParseCollectibleType(const json& entry, const std::string& parent) {
  static const std::array<std::pair<std::string_view, Collectible::Type>, 5> names = {{
      {"Duck", Collectible::Type::Duck},
      {"Chicken", Collectible::Type::Chicken},
      {"Goat", Collectible::Type::Goat},
      {"Sheep", Collectible::Type::Sheep},
      {"Cow", Collectible::Type::Cow},
  }};
  const std::string name = Reader::String(entry, parent, "type");
  for (const auto& [text, type] : names) {
    if (name == text) {
      return type;
    }
  }
  throw FieldError{Reader::Join(parent, "type"), "expected one of Duck, Chicken, Goat, Sheep, Cow"};
}

std::vector<Collectible::Data> ParseCollectibleSet(const json& document) {
  std::vector<Collectible::Data> set;
  Reader::OnlyKeys(document, "", {"collectibleSet"});
  const json& list = Reader::Array(document, "", "collectibleSet");
  RequireEntriesAtMost(list.size(), "collectibleSet");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string field = Reader::At("collectibleSet", i);
    Collectible::Data data;
    Reader::OnlyKeys(list[i], field, {"type", "prefab", "point", "speed", "count"});
    data.type = ParseCollectibleType(list[i], field);
    data.prefabPath = Reader::String(list[i], field, "prefab");
    data.point = Reader::Int(list[i], field, "point");
    data.speed = Reader::Float(list[i], field, "speed");
    data.count = Reader::Int(list[i], field, "count");
    Require(data.point >= 0, Reader::Join(field, "point"),
            "must not be negative (got " + std::to_string(data.point) + ")");
    Require(data.speed >= 0.0f, Reader::Join(field, "speed"),
            "must not be negative (got " + Shown(data.speed) + ")");
    Require(data.count >= 0, Reader::Join(field, "count"),
            "must not be negative (got " + std::to_string(data.count) + ")");
    RequireAtMost(data.point, maxPointValue, Reader::Join(field, "point"));
    RequireAtMost(data.count, maxCollectibleCount, Reader::Join(field, "count"));
    set.push_back(std::move(data));
  }
  Require(!set.empty(), "collectibleSet", "must not be empty");
  return set;
}

BattleBoundarySettings ParseBoundary(const json& document) {
  BattleBoundarySettings boundary;
  Reader::OnlyKeys(document, "", {"visibleRadius", "warningRadius", "radius"});
  boundary.warningRadius = Reader::Float(document, "", "warningRadius");
  boundary.visibleRadius = Reader::Float(document, "", "visibleRadius");
  boundary.radius = Reader::Float(document, "", "radius");
  Require(boundary.radius > 0.0f, "radius", "must be above 0");
  Require(boundary.warningRadius <= boundary.radius, "warningRadius",
          "must not be above radius (" + Shown(boundary.warningRadius) + " > " +
              Shown(boundary.radius) + ")");
  return boundary;
}

std::vector<EffectSettings> ParseEffects(const json& document) {
  std::vector<EffectSettings> effects;
  if (!document.contains("effects")) {
    return effects;
  }
  const json& list = Reader::Array(document, "", "effects");
  RequireEntriesAtMost(list.size(), "effects");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string field = Reader::At("effects", i);
    EffectSettings effect;
    Reader::OnlyKeys(list[i], field, {"type", "fxPrefab", "preheatCount"});
    effect.type = Reader::Int(list[i], field, "type");
    effect.fxPrefab = Reader::String(list[i], field, "fxPrefab");
    effect.preheatCount = Reader::Int(list[i], field, "preheatCount");
    Require(effect.preheatCount >= 1, Reader::Join(field, "preheatCount"),
            "must be at least 1 (got " + std::to_string(effect.preheatCount) + ")");
    RequireAtMost(effect.preheatCount, maxPreheatCount, Reader::Join(field, "preheatCount"));
    for (const EffectSettings& earlier : effects) {
      Require(earlier.type != effect.type, Reader::Join(field, "type"),
              "effect type " + std::to_string(effect.type) + " is listed twice");
    }
    effects.push_back(std::move(effect));
  }
  return effects;
}

ServiceSettings ParseServiceSettings(const json& document) {
  ServiceSettings service;
  Reader::OnlyKeys(document, "", {"privacyPolicyBaseAddress", "ntpHost", "ntpPort", "ntpTimeoutMs"});
  service.privacyPolicyBaseAddress = Reader::String(document, "", "privacyPolicyBaseAddress");
  service.ntpHost = Reader::String(document, "", "ntpHost");
  service.ntpPort = Reader::Int(document, "", "ntpPort");
  service.ntpTimeoutMs = Reader::Int(document, "", "ntpTimeoutMs");
  Require(engine::IsWebAddress(service.privacyPolicyBaseAddress), "privacyPolicyBaseAddress",
          "expected an http or https address");
  Require(!service.ntpHost.empty(), "ntpHost", "must not be empty");
  Require(service.ntpPort >= 1 && service.ntpPort <= 65535, "ntpPort",
          "must be from 1 to 65535 (got " + std::to_string(service.ntpPort) + ")");
  Require(service.ntpTimeoutMs >= 1 && service.ntpTimeoutMs <= 60000, "ntpTimeoutMs",
          "must be from 1 to 60000 (got " + std::to_string(service.ntpTimeoutMs) + ")");
  return service;
}

}  // namespace

void ServiceSettings::Apply() const {
  Config::privacyPolicyBaseAddress = privacyPolicyBaseAddress;
  Utilities::ntpHost = ntpHost;
  Utilities::ntpPort = ntpPort;
  Utilities::ntpTimeoutMs = ntpTimeoutMs;
}

const std::vector<std::string>& SettingsAssets::fileNames() {
  static const std::vector<std::string> names = {gameSettingsFile,   firstCharacterSettingsFile,
                                                 characterSettingsFile, collectibleSetFile,
                                                 boundaryFile,       serviceSettingsFile};
  return names;
}

std::filesystem::path SettingsAssets::ContentDir() {
  const char* overridden = std::getenv("ORVIK_CONTENT_DIR");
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
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
      error = path.string() + ": cannot be read (" + code.message() + ")";
      return documents;
    }
    if (size > maxSettingsBytes) {
      error = path.string() + ": too large for a settings file (" + std::to_string(size) + " bytes)";
      return documents;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
      error = path.string() + ": cannot be read";
      return documents;
    }
    SettingsDocument parsed = SettingsDocument::Parse(text.str());
    if (!parsed.error.empty()) {
      error = path.string() + ": " + parsed.error;
      return documents;
    }
    documents.emplace(name, std::move(parsed.value));
  }
  return documents;
}

SettingsAssets SettingsAssets::Parse(const Documents& documents, const std::filesystem::path& settingsDir) {
  SettingsAssets assets;
  std::string current;
  try {
    auto document = [&](const std::string& name) -> const json& {
      current = name;
      auto it = documents.find(name);
      if (it == documents.end()) {
        throw FieldError{"", "missing"};
      }
      if (!it->second.is_object()) {
        throw FieldError{"", "expected an object at the top level"};
      }
      return it->second;
    };

    const json& game = document(gameSettingsFile);
    Reader::OnlyKeys(game, "", {"postBattleTime", "maxBattleEarning", "battleWinBonus", "battleStallTime", "effects"});
    assets.gameSettings.postBattleTime = Reader::Float(game, "", "postBattleTime");
    assets.gameSettings.maxBattleEarning = Reader::Int(game, "", "maxBattleEarning");
    assets.gameSettings.battleWinBonus = Reader::Int(game, "", "battleWinBonus");
    assets.gameSettings.battleStallTime = Reader::Float(game, "", "battleStallTime");
    Require(assets.gameSettings.postBattleTime >= 0.0f, "postBattleTime", "must not be negative");
    RequireAtMost(assets.gameSettings.maxBattleEarning, maxGoldAmount, "maxBattleEarning");
    RequireAtMost(assets.gameSettings.battleWinBonus, maxGoldAmount, "battleWinBonus");
    Require(assets.gameSettings.battleStallTime >= 1.0f && assets.gameSettings.battleStallTime <= 600.0f,
            "battleStallTime", "must be 1 to 600 seconds (got " + Shown(assets.gameSettings.battleStallTime) + ")");
    assets.effects = ParseEffects(game);

    assets.gameSettings.characterSettings.push_back(ParseCharacterSettings(document(firstCharacterSettingsFile)));
    assets.gameSettings.characterSettings.push_back(ParseCharacterSettings(document(characterSettingsFile)));
    assets.gameSettings.collectibleSet = ParseCollectibleSet(document(collectibleSetFile));
    assets.gameSettings.battleBoundarySettings = ParseBoundary(document(boundaryFile));
    assets.serviceSettings = ParseServiceSettings(document(serviceSettingsFile));
  } catch (const FieldError& fault) {
    const std::string file = (settingsDir / current).string();
    assets.error = fault.field.empty() ? file + ": " + fault.message
                                       : file + ": field \"" + fault.field + "\": " + fault.message;
    return assets;
  } catch (const json::exception& fault) {
    assets.error = (settingsDir / current).string() + ": " + fault.what();
    return assets;
  }
  ResolvePrefabs(assets.gameSettings);
  return assets;
}

SettingsAssets SettingsAssets::Load(const std::filesystem::path& contentDir) {
  const std::filesystem::path settingsDir = contentDir / "settings";
  std::string error;
  Documents documents = ReadDocuments(settingsDir, error);
  if (!error.empty()) {
    SettingsAssets failed;
    failed.error = error;
    engine::Log::Error(error);
    return failed;
  }
  SettingsAssets assets = Parse(documents, settingsDir);
  if (!assets.ok()) {
    engine::Log::Error(assets.error);
  }
  return assets;
}

void SettingsAssets::ResolvePrefabs(GameSettings& settings) {
  for (Collectible::Data& data : settings.collectibleSet) {
    data.prefab = engine::Resources::Load(data.prefabPath);
  }
  settings.OnEnable();
}

}  // namespace Orvik
