#pragma once

#include <string>

#include "engine/math/Math.h"
#include "game/battle/characters/Character.h"

namespace engine {
class GameObject;
}

namespace Orvik {

class BattleBoundary;

// The character the person playing steers. For now it has what the battle
// set-up, the character core and the end of a battle need; the joystick
// steering joins it later.
class Player : public Character {
 public:
  BattleBoundary* battleBoundary = nullptr;        // designer-set
  engine::GameObject* distantWarning = nullptr;    // designer-set
  engine::GameObject* joystickTutorial = nullptr;  // designer-set
  // The centre of the battle area: (0, the player's starting height, 0).
  engine::Vector3 worldCenter{0.0f};

  // "DidCompleteAttack" (the end of the attack clip) sets the state from
  // the pointer: Run while it is down, else Idle.
  void AnimationEvent(const std::string& type) override;

  // Hides the distance warning and the boundary's guide line (the battle has
  // ended).
  void HideBoundaryItems();

 protected:
  void Start() override;
};

}  // namespace Orvik
