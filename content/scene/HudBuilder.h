#pragma once

#include <vector>

namespace Orvik {

class BattleTimer;
class PowerBarManager;
class RankBox;
class UIController;

// The canvas and the in-battle pieces of it the battle set-up is wired to.
struct Hud {
  UIController* uiController = nullptr;
  PowerBarManager* powerBarManager = nullptr;
  // One per character: entry 0 the player's, entry i the opponent of index i.
  std::vector<RankBox*> rankBoxes;
  BattleTimer* battleTimer = nullptr;
};

// Builds the canvas (on the layer "UI") with the UI controller, the power bars' owner, a column
// of `rankBoxCount` rank boxes at the top left and the countdown (hidden
// until a battle starts it).
Hud BuildHud(int rankBoxCount);

}  // namespace Orvik
