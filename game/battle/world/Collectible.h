#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/battle/characters/Character.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Prefab;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Orvik {

class CollectibleManager;
class Island;

// One farm animal on an island. It idles with a small living animation,
// flees from a character that comes near, stops at the shore and leaves play
// when it is eaten. The root (this component, a physics body, a collider
// tagged "Collectible") is pooled by the collectible manager; the body model
// of its kind is attached at each spawn.
//
// Hierarchy: root > body (the kind's model) > asset (body's first child, the
// animated model) > the mesh renderer on asset's first child.
class Collectible : public engine::Behaviour {
 public:
  enum class Type : int32_t { None = 0, Duck = 1, Chicken = 2, Goat = 3, Sheep = 4, Cow = 5 };

  // One animal kind of the collectible set.
  struct Data {
    Type type = Type::None;
    // The animal's body template; null until its model is registered.
    engine::Prefab* prefab = nullptr;
    int point = 0;
    float speed = 0.0f;
    int count = 0;
    // Resource path the prefab is resolved from.
    std::string prefabPath;
  };

  Type type = Type::None;
  // The body model from the body pool; null while pooled.
  engine::Ref<engine::GameObject> body;
  // The body's first child, the animated model.
  engine::Transform* asset = nullptr;
  // The renderer under asset, whose visibility gates the animation.
  engine::MeshRenderer* assetRenderer = nullptr;
  // The root's physics body, looked up before the first frame.
  engine::Rigidbody* rigidBody = nullptr;

  // Idle standing, Run fleeing, Die eaten. Setting the same value does
  // nothing; any change is filed with the manager (RegisterAction).
  Character::State state() const { return _state; }
  void state(Character::State value);

  // May still flee; false for good once the animal reached the shore fleeing.
  bool canRun = true;
  // The node of the character it flees from; null when not fleeing.
  engine::Ref<engine::Transform> chaser;

  // Set and cleared by the island it is registered on.
  Island* currentIsland() const { return _currentIsland; }
  void currentIsland(Island* value) { _currentIsland = value; }

  float assetInitialRotation = 0.0f;  // degrees
  float assetTargetRotation = 0.0f;   // degrees
  float assetRotationTimer = 0.0f;
  float assetRotationDir = 1.0f;
  float assetRotationSpeed = 0.0f;  // per second
  float assetScaleTimer = 0.0f;
  float assetScaleDir = 1.0f;
  float assetJumpTimer = 0.0f;
  float assetJumpDir = 1.0f;

  // true: position and rotation locked on every axis; false: free to flee
  // (vertical position and the horizontal rotations locked).
  void isFrozen(bool value);

  // Flees from `chaserNode` (a character whose nearby trigger reached it).
  void Escape(engine::Transform* chaserNode);
  // Stands again, frozen, with no chaser.
  void StopEscaping();
  // Eaten: pooled, and its points booked as eaten on its island.
  void WasCollected();
  // Attaches a body model of its kind (a pooled one when available).
  void AddBody();
  // Gives the body back to the manager's body pool under its kind.
  void RemoveBody();
  // Zeroes the physics body's velocity and angular velocity.
  void Stop();

  CollectibleManager* manager() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  Character::State _state = Character::State::Idle;
  Island* _currentIsland = nullptr;
  // True when the body's model may be on the main camera's screen: a ball
  // around the root that holds the model in every pose of its animation
  // touches the view volume (conservative like the renderer's own box test,
  // and far cheaper: it reads only the root's position, which physics keeps
  // fresh, instead of the model's whole transform chain).
  bool IsOnScreen() const;
  // Measured from the attached model when the body is added.
  void MeasureOnScreenBall();

  // The layers the shore probe hits: "Sea" and "Island".
  int _shoreProbeMask = 0;
  // The ball of IsOnScreen: its centre this high above the root's position.
  float _onScreenHeight = 0.0f;
  float _onScreenRadius = 0.0f;
  // The drawn model's layer as a culling-mask bit; 0 when it has none.
  uint32_t _assetLayerBit = 0;
};

}  // namespace Orvik
