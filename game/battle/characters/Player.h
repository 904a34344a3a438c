#pragma once

#include <string>

#include "engine/math/Math.h"
#include "game/battle/characters/Character.h"

namespace engine {
class FloatingJoystick;
class GameObject;
}

namespace Orvik {

class BattleBoundary;

// The character the person playing steers: on each physics step the
// joystick's axes, taken relative to the camera, give the direction it runs
// in at its full battle speed while it turns smoothly towards it; the
// battle area's edge shows the ring, then the warning and the guide line,
// and beyond the outer radius pushes the player back in.
class Player : public Character {
 public:
  engine::FloatingJoystick* floatingJoystick = nullptr;  // designer-set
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
  void FixedUpdate() override;

 private:
  // The ring, the warning and the guide line for where the player stands,
  // and the push back in beyond the outer radius.
  void ApplyBoundary();
};

}  // namespace Orvik
