#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Orvik {

class CardPurchaseButton;
class CharacterView;
class UIController;
class UpgradeBoard;

// The menu screen's pieces others are wired to (the tutorial hand's
// placements sit on the two buttons).
struct MenuScreen {
  engine::GameObject* menu = nullptr;
  UpgradeBoard* upgradeBoard = nullptr;
  engine::Button* startBattleBtn = nullptr;      // object "BattleBtn"
  CardPurchaseButton* purchaseButton = nullptr;  // object "CardPurchaseBtn"
  engine::Button* settingsBtn = nullptr;         // object "SettingsBtn"
};

// Builds the menu on the canvas (layer "UI"): the header with the settings
// button and the gold ("GoldTxt"), and at the foot of the screen the upgrade
// board: the start level, the character's name, the unlock line, the
// divided progress bar, the card button priced "40" and the battle button.
// The space between header and board is left clear for the menu character.
MenuScreen BuildMenu(engine::GameObject& canvas, UIController& controller);

// The menu character, far below the archipelago: the view with its model
// and effect containers, the upgrade effect and its own camera, which draws
// only the layer "Character" into the clear space above the upgrade board.
CharacterView* BuildCharacterView();

}  // namespace Orvik
