#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvik {

class TutorialManager;

// The tutorial's pointing hand on the canvas (in its own container, drawn
// over the menu and the pop-ups, never catching taps) and the manager with
// one step per control: the battle button "BattleBtn", the end screen's
// "NoThanksBtn" and the card button "CardPurchaseBtn", found by name under
// the canvas. Each step's placement is a child of its button, so the hand
// shows only while the button is on screen. Call it after the menu and the
// pop-ups are built.
TutorialManager* BuildTutorial(engine::GameObject& canvas);

}  // namespace Orvik
