/*
 * Runs the menu between battles: it sells cards, keeps the card button and progress box current,
 * and starts the next battle through the controller's fader. Purchases, refresh events and
 * re-enabling lead to UpdatePurchaseButton, which also re-evaluates the tutorial, so the hand and
 * the battle button's lock follow what the player can afford. The rules, tutorial, sound and
 * character are reached through singletons that are checked for null on use.
 */
#include "game/ui/UpgradeBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/characters/CharacterView.h"
#include "game/battle/world/CharacterManager.h"
#include "game/core/BattleResult.h"
#include "game/core/EventManager.h"
#include "game/core/GameEventType.h"
#include "game/core/Gamification.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/ui/CardPurchaseButton.h"
#include "game/ui/Fader.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/TutorialType.h"
#include "game/ui/UIController.h"
#include "game/ui/UpgradeBox.h"

namespace Orvik {

namespace {

// A scene without a tutorial manager counts as completed, so the battle button is not held locked
// by a tutorial that cannot advance.
bool TutorialDidComplete() { return TutorialManager::Instance == nullptr || TutorialManager::Instance->didComplete(); }

void ShowTutorial(TutorialType type) {
  if (TutorialManager::Instance != nullptr) TutorialManager::Instance->Show(type);
}

void ReportTutorialAction(TutorialType type) {
  if (TutorialManager::Instance != nullptr) TutorialManager::Instance->ActionHandler(type);
}

void PlayUISound(UISfx::Type sound) {
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(sound, 0.0f);
}

void SetInteractable(engine::Button* button, bool value) {
  if (button != nullptr) button->interactable(value);
}

}  // namespace

CharacterView* UpgradeBoard::characterView() {
  return CharacterManager::Instance != nullptr ? CharacterManager::Instance->characterView : nullptr;
}

// Clears initialStart last, which from then on lets OnEnable refresh the card button itself.
void UpgradeBoard::Start() {
  _refreshEvents = EventManager::uiRefreshEvent.Connect([this](UIRefreshType type) { RefreshHandler(type); });
  rt = GetComponent<engine::RectTransform>();
  if (purchaseButton != nullptr) {
    purchaseButton->onClick.AddListener(this, [this] { PurchaseCard(purchaseButton); });
  }
  if (upgradeBox != nullptr) upgradeBox->Refresh();
  UpdatePurchaseButton();
  initialStart = false;
}

void UpgradeBoard::OnEnable() {
  if (CharacterView* view = characterView()) view->Show();
  if (TutorialDidComplete()) {
    SetInteractable(startBattleBtn, true);
  } else {
    CheckTutorial();
  }
  // Needed on later openings because RefreshHandler skips earnings changes while the board is
  // hidden, so the button may be out of date. Before Start has run, the refresh is left to Start.
  if (!initialStart) UpdatePurchaseButton();
}

void UpgradeBoard::CheckTutorial() {
  if (TutorialDidComplete()) return;
  // At the top start level no card is sold, so gold must not lock the battle
  // button: the player could never leave the menu.
  const Gamification* rules = Gamification::Instance;
  // Without rules this is false, which leads to the battle step with its button unlocked.
  const bool canBuyCard = rules != nullptr && rules->canAffordUpgrade() && !rules->playerLevelMaxed();
  if (canBuyCard) {
    ShowTutorial(TutorialType::PurchaseCard);
    SetInteractable(startBattleBtn, false);
  } else {
    ShowTutorial(TutorialType::TapBattleButton);
    SetInteractable(startBattleBtn, true);
  }
}

void UpgradeBoard::UpdatePurchaseButton() {
  if (purchaseButton != nullptr) purchaseButton->Refresh();
  // Run after every button refresh, because the same change in gold or level may move the tutorial
  // between the card step and the battle step.
  CheckTutorial();
}

void UpgradeBoard::UpdateBox() {
  if (upgradeBox != nullptr) upgradeBox->Refresh();
}

// Affordability is checked again at the tap, and a refusal gives no sound or haptic. After a
// purchase the tutorial hears of the action before UpdatePurchaseButton chooses the next step, and
// the button and box are refreshed from the rules as they stand after the purchase.
void UpgradeBoard::PurchaseCard(CardPurchaseButton* sender) {
  Gamification* rules = Gamification::Instance;
  // At the top start level there is nothing to buy: a card would take the
  // gold and raise nothing.
  if (rules == nullptr || !rules->canAffordUpgrade() || rules->playerLevelMaxed()) {
    if (sender != nullptr) sender->Refresh();
    return;
  }
  rules->PurchaseUpgradeHandler();
  ReportTutorialAction(TutorialType::PurchaseCard);
  UpdatePurchaseButton();
  UpdateBox();
  PlayUISound(UISfx::Type::UpgradePurchase);
  Utilities::Haptic();
}

void UpgradeBoard::RefreshHandler(UIRefreshType refreshType) {
  if (HasFlag(refreshType, UIRefreshType::Earnings)) {
    // A hidden board can skip this, as OnEnable repeats the update when it is shown again.
    if (gameObject()->activeInHierarchy()) UpdatePurchaseButton();
  } else if (HasFlag(refreshType, UIRefreshType::DidUpgradeCharacter)) {
    if (CharacterView* view = characterView()) view->CheckUpgrade();
    UpdateBox();
    UpdatePurchaseButton();
  }
}

// The fader is checked first, so a start that cannot happen reports no tutorial action and no
// analytics event. The board is not hidden here; UIController does that on PrepareForBattle. The
// progression event carries None because the battle has no result yet.
void UpgradeBoard::StartBattle() {
  if (uiController == nullptr || uiController->fader == nullptr) {
    engine::Log::Error("UpgradeBoard: no fader to start the battle with");
    return;
  }
  uiController->fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
  ReportTutorialAction(TutorialType::TapBattleButton);
  PlayUISound(UISfx::Type::ButtonTap);
  Utilities::Haptic();
  Analytics::SendProgressionEvent(BattleResult::None);
}

}  // namespace Orvik
