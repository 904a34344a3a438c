/*
 * Keeps a piece's island registration in step with what its body touches. A collision picks the
 * case by tag, and the island setter leaves the old island before it joins the new one.
 */
#include "game/battle/world/CharacterPiece.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/Island.h"

namespace Orvik {

// The same island again is ignored, so repeated contacts do not register the piece twice; null
// only leaves the current island.
void CharacterPiece::currentIsland(Island* value) {
  if (value != nullptr && value == _currentIsland) return;
  if (_currentIsland != nullptr) _currentIsland->UnregisterCharacterPiece(this);
  _currentIsland = value;
  if (value != nullptr) value->RegisterCharacterPiece(this);
}

void CharacterPiece::Stop() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (body == nullptr) return;
  body->velocity(engine::Vector3(0.0f));
  body->angularVelocity(engine::Vector3(0.0f));
}

void CharacterPiece::OnCollisionEnter(engine::Collider* other) {
  engine::GameObject* touched = other->gameObject();
  if (touched->CompareTag("Island")) {
    // The tagged collider sits on a child object; the Island component is looked up on its parent.
    engine::GameObject* parent = touched->parentObject();
    if (Island* island = parent != nullptr ? parent->GetComponent<Island>() : nullptr) currentIsland(island);
  } else if (touched->CompareTag("Sea")) {
    if (_currentIsland != nullptr) currentIsland(nullptr);
    if (CharacterManager::Instance != nullptr) CharacterManager::Instance->RegisterSeaPiece(this);
    Stop();
  }
}

}  // namespace Orvik
