#pragma once

#include <memory>
#include <vector>

#include "content/scene/MenuBuilder.h"

namespace engine {
class FloatingJoystick;
class GameObject;
class Prefab;
}  // namespace engine

namespace Orvik {

class BattleTimer;
class PowerBar;
class PowerBarManager;
class RankBox;
class UIController;

// The canvas and the in-battle pieces of it the battle set-up is wired to.
struct Hud {
  UIController* uiController = nullptr;
  PowerBarManager* powerBarManager = nullptr;
  PowerBar* playerPowerBar = nullptr;
  // One per character: entry 0 the player's, entry i the opponent of index i.
  std::vector<RankBox*> rankBoxes;
  BattleTimer* battleTimer = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
  engine::GameObject* tapBlocker = nullptr;
  MenuScreen menu;
};

// The templates the battle screen copies at run time: an opponent's power
// bar and one "+N" point label of the player's bar.
std::shared_ptr<engine::Prefab> MakePowerBarPrefab();
std::shared_ptr<engine::Prefab> MakePointCollectLabelPrefab();

// Builds the battle screen on the canvas (layer "UI"), bottom to top: the
// floating joystick over the lower screen, the power bars, the rank column
// of `rankBoxCount` boxes at the top left, the countdown, the battle header
// ("ARENA n"), the menu (the gold header and the upgrade board), the pop-ups
// (the end screen with `rankBoxCount` ranking rows and its coins, the
// settings), the tutorial hand, the tap blocker and, over everything, the
// fader.
Hud BuildHud(int rankBoxCount, const engine::Prefab* powerBarPrefab, const engine::Prefab* pointLabelPrefab,
             const engine::Prefab* earningCoinPrefab);

}  // namespace Orvik
