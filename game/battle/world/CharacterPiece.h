#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Orvik {

class Island;

// A piece an eliminated character bursts into: a small physics object that
// carries part of its points, lands on an island or floats in the sea, and
// pays its points once to the character that eats it. The physics body and
// the collider tagged "CharacterPiece" sit on the same object.
class CharacterPiece : public engine::Behaviour {
 public:
  int32_t points = 0;  // 0 while pooled and once eaten

  Island* currentIsland() const { return _currentIsland; }
  // Moves the piece's registration from its island to the new one.
  void currentIsland(Island* value);

  // Velocity and spin of the physics body to zero.
  virtual void Stop();

 protected:
  // Landing: on an island's ground it joins that island; in the sea it
  // leaves its island, is listed as a sea piece and stops.
  void OnCollisionEnter(engine::Collider* other) override;

 private:
  Island* _currentIsland = nullptr;
};

}  // namespace Orvik
