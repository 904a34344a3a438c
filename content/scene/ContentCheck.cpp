/*
 * Compares what the settings ask for with what the scene and the resource store offer, and stops
 * at the first gap. The character tables are checked first, then the animal bodies, then the
 * battle effects. It changes nothing; a caller that gets text back knows which file to look at.
 */
#include "content/scene/ContentCheck.h"

#include <array>
#include <string>

#include "content/scene/CharacterPrefabs.h"
#include "content/scene/EffectPrefabs.h"
#include "content/scene/SceneContent.h"
#include "content/scene/SettingsAssets.h"
#include "engine/core/Resources.h"
#include "game/core/CharacterSettings.h"

namespace Orvik {

namespace {

// Checks one table, the cheap counts before the models. A table with 9 opponents needs 2 + 9 = 11
// islands and 9 + 1 = 10 rank boxes.
std::string CheckTable(const CharacterSettings& table, const std::string& tableFile, const SceneContent& content) {
  const int islands = static_cast<int>(content.archipelago.islands.size());
  const int islandsNeeded = 2 + table.opponentCount;
  if (islands < islandsNeeded) {
    return content.archipelagoFile + ": " + std::to_string(islands) + " islands, but a battle of " + tableFile +
           " needs at least " + std::to_string(islandsNeeded) + " (the first island, the player's and one for each of " +
           std::to_string(table.opponentCount) + " opponents)";
  }
  if (content.rankBoxCount < table.opponentCount + 1) {
    return "the scene has " + std::to_string(content.rankBoxCount) + " rank boxes, but a battle of " + tableFile +
           " needs " + std::to_string(table.opponentCount + 1) + " (the player and " +
           std::to_string(table.opponentCount) + " opponents)";
  }
  for (size_t i = 0; i < table.metas.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    // Built by the same function that registration uses, so the lookup tests the very key a model
    // was stored under.
    const std::string path = CharacterPrefabPath(level, table.metas[i].name);
    if (!engine::Resources::Contains(path)) {
      return tableFile + ": no character model for level " + std::to_string(level) + " at \"" + path + "\"";
    }
  }
  return {};
}

}  // namespace

std::string CheckSceneContent(const SettingsAssets& settings, const SceneContent& content,
                              const std::filesystem::path& settingsDir) {
  const GameSettings& game = settings.gameSettings;
  // Must stand in the same order as the game's character tables, because the loop below pairs them
  // by index to name the right file.
  const std::array<std::string, 2> tableFiles = {(settingsDir / SettingsAssets::firstCharacterSettingsFile).string(),
                                                 (settingsDir / SettingsAssets::characterSettingsFile).string()};
  for (size_t t = 0; t < game.characterSettings.size() && t < tableFiles.size(); ++t) {
    if (std::string shortage = CheckTable(game.characterSettings[t], tableFiles[t], content); !shortage.empty()) {
      return shortage;
    }
  }

  const std::string setFile = (settingsDir / SettingsAssets::collectibleSetFile).string();
  for (const Collectible::Data& data : game.collectibleSet) {
    // A null prefab means that the path was not resolved to a registered body.
    if (data.prefab == nullptr) {
      return setFile + ": no body model for the animal kind at \"" + data.prefabPath + "\"";
    }
  }

  const std::string gameFile = (settingsDir / SettingsAssets::gameSettingsFile).string();
  for (const BattleFX type : {BattleFX::CollectPoint, BattleFX::BattleLevelUpgrade,
                              BattleFX::BattleCharacterLevelUpgrade, BattleFX::Elimination}) {
    const EffectSettings* listed = nullptr;
    for (const EffectSettings& effect : settings.effects) {
      // No break here: when several entries have the same type, the last one is kept and its path
      // is the one checked.
      if (effect.type == static_cast<int>(type)) listed = &effect;
    }
    if (listed == nullptr) {
      return gameFile + ": \"effects\" lists no " + ToString(type) + " effect (type " +
             std::to_string(static_cast<int>(type)) + ")";
    }
    if (!engine::Resources::Contains(listed->fxPrefab)) {
      return gameFile + ": no " + ToString(type) + " effect at \"" + listed->fxPrefab + "\"";
    }
  }
  return {};
}

}  // namespace Orvik
