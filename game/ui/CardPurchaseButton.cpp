/*
 * Shows whether a card can be bought: Refresh compares the gold balance with the price and passes
 * the result to isInteractable, which changes the look only when the flag changes.
 */
#include "game/ui/CardPurchaseButton.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/core/Gamification.h"

namespace Orvik {

bool CardPurchaseButton::canAfford() const {
  // Exactly the price is enough: with a price of 40, 40 gold passes and 39 does not.
  return Finance::GetValue(Currency::Gold) >= Gamification::purchaseUpgradeGold;
}

void CardPurchaseButton::isInteractable(bool value) {
  if (value == interactable()) return;
  interactable(value);
  if (canvasGroup != nullptr) canvasGroup->alpha(value ? 1.0f : 0.75f);
  if (bounceAnim == nullptr) return;
  bounceAnim->enabled(value);
  if (value) {
    // An inactive board starts it on its own once shown (the clip plays automatically).
    if (bounceAnim->isActiveAndEnabled()) bounceAnim->Play();
  } else {
    bounceAnim->Stop();
    // The clip animates this scale, so a bounce stopped halfway could otherwise leave the button
    // at an odd size.
    transform()->localScale(engine::Vector3(1.0f));
  }
}

void CardPurchaseButton::Refresh() {
  const bool maxed = Gamification::Instance != nullptr && Gamification::Instance->playerLevelMaxed();
  isInteractable(canAfford() && !maxed);
  if (costTxt != nullptr) costTxt->text(std::to_string(Gamification::purchaseUpgradeGold));
}

}  // namespace Orvik
