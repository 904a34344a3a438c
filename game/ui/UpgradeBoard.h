#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/EventChannel.h"
#include "game/core/UIRefreshType.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Orvik {

class CardPurchaseButton;
class CharacterView;
class UIController;
class UpgradeBox;

// The menu between battles: the character the next battle starts with, the
// progress towards the next start level, the card button and the battle
// button. While the tutorial runs it points the hand at the card button
// (and locks the battle button) whenever a card can be bought, else at the
// battle button.
class UpgradeBoard : public engine::Behaviour {
 public:
  UIController* uiController = nullptr;          // designer-set
  UpgradeBox* upgradeBox = nullptr;              // designer-set
  engine::Button* startBattleBtn = nullptr;      // designer-set; its tap calls StartBattle
  CardPurchaseButton* purchaseButton = nullptr;  // designer-set
  engine::RectTransform* rt = nullptr;           // its own rect, taken before the first frame
  bool initialStart = true;                      // until the first frame has been prepared

  // Buys a card when the player can afford one (and the start level is not
  // the top one); otherwise only refreshes the button.
  void PurchaseCard(CardPurchaseButton* sender);
  // Earnings: the card button (while the board shows). Otherwise
  // DidUpgradeCharacter: the menu character, the box and the card button.
  void RefreshHandler(UIRefreshType refreshType);
  void UpdatePurchaseButton();
  void UpdateBox();
  // Fades into the next battle.
  void StartBattle();
  // While the tutorial runs: the card step (battle button locked) when a card
  // can be bought, else the battle step (battle button free).
  void CheckTutorial();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  static CharacterView* characterView();

  // Ends with this component.
  EventConnection _refreshEvents;
};

}  // namespace Orvik
