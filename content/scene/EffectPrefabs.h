#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/characters/BattleFX.h"
#include "game/battle/characters/FxData.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace Orvik {

struct EffectSettings;

// "Effects/" and the effect's name ("Effects/CollectPoint").
std::string BattleEffectPath(BattleFX type);

// Registers the four battle effects, short one-shot particle bursts that
// play whenever they are activated: CollectPoint (golden sparks at an eaten
// animal), BattleLevelUpgrade (a blue ring at the feet), the larger golden
// BattleCharacterLevelUpgrade, and Elimination (a red burst).
void RegisterBattleEffects();

// The effect manager's list from the settings' effects, each template found
// by its path (null when the store has none).
std::vector<FxData> BattleEffectData(const std::vector<EffectSettings>& effects);

// A puff of white feathers and dust where an animal is eaten.
std::shared_ptr<engine::Prefab> MakeAnimalEliminationEffect();

// Gives `object` the player's upgrade effect: golden sparks circling the
// feet for as long as it is active.
void BuildPlayerUpgradeEffect(engine::GameObject& object);

}  // namespace Orvik
