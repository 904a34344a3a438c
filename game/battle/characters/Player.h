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
class Opponent;
class PowerBar;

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

  // The player steers within 60 degrees of straight at the opponent (the
  // angle between the steering direction and the direction from the
  // opponent to the player is at least 120 degrees). False while either
  // direction is zero.
  bool IsFacingOpponent(const Opponent& opponent) const;

  // The player's power bar, held by the power-bar manager; null without one.
  PowerBar* powerBar() const;

  // The base rule, then the points label of this call and, for a battle
  // level gained, the bar's speed flash. With an overflow the inner call
  // shows its label (the overflow) before this one shows the whole gain.
  void DidCollectPoint(int point) override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  // The ring, the warning and the guide line for where the player stands,
  // and the push back in beyond the outer radius.
  void ApplyBoundary();
};

}  // namespace Orvik
