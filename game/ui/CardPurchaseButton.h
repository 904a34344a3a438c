#pragma once

#include "engine/ui/Button.h"

namespace engine {
class Animation;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Orvik {

// The upgrade board's card button: priced "40", bright and bouncing while a
// card can be bought, dimmed and still otherwise.
class CardPurchaseButton : public engine::Button {
 public:
  engine::CanvasGroup* canvasGroup = nullptr;  // designer-set
  engine::Text* costTxt = nullptr;             // designer-set
  engine::Animation* bounceAnim = nullptr;     // designer-set; animates the button's own scale

  // The player holds the price of a card.
  bool canAfford() const;

  bool isInteractable() const { return interactable(); }
  // Sets the button's flag; a change also sets the look: alpha 1 and the
  // bounce when interactable, alpha 0.75, no bounce and scale 1 when not.
  void isInteractable(bool value);

  // Interactable when a card can be bought and the start level is not the
  // top one; the price label reads "40".
  void Refresh();
};

}  // namespace Orvik
