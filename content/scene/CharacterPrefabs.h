#pragma once

#include <memory>
#include <string>

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace Orvik {

class GameSettings;
class Player;

// The resource path of a level's model: "Characters/" and the game's prefab
// name of the level, the level in at least three digits, "-" and the meta's
// name without blanks ("Characters/007-Ironhoof").
std::string CharacterPrefabPath(int level, const std::string& metaName);

// Registers a model prefab for every level of both character tables: the
// procedural creature of that level (mesh renderers, blob shadow), its
// capsule collider, an animator with "Idle", "Run" and "Attack" (the attack
// with its own length, raising "DidCompleteAttack" at its end), an
// animation-event sender, and the level's local scale on the root.
void RegisterCharacterModels(const GameSettings& settings);

// The opponent template: the root with the Opponent, its physics body and
// the nearby trigger volume; the `body` node with the power ring; the power
// bar's anchor. Its model is mounted at run time.
std::shared_ptr<engine::Prefab> MakeOpponentPrefab();

// The one player character, of the same shape with the Player component
// and the upgrade effect, standing at `groundHeight` under `parent`.
Player* BuildPlayer(engine::Transform* parent, float groundHeight);

// The piece template: CharacterPiece, a dynamic physics body and a small
// collider tagged "CharacterPiece" on the layer of the same name.
std::shared_ptr<engine::Prefab> MakeCharacterPiecePrefab();

}  // namespace Orvik
