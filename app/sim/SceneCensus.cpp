/*
 * Counts the scene's objects by walking transform trees from the roots, then sorts the total into
 * character models, character pieces and the rest. TakeCensus does the counting, reading the
 * models and pieces from the CharacterManager instance if there is one, and ToJson turns the
 * result into JSON with its keys in a fixed order.
 */
#include "app/sim/SceneCensus.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CharacterPiece.h"

namespace OrvikSim {

namespace {

// The node counts itself, so a leaf gives 1 and a parent of two leaves gives 3.
int CountSubtree(const engine::Transform& node) {
  int count = 1;
  for (const engine::Transform* child : node.children()) count += CountSubtree(*child);
  return count;
}

// Pieces listed in the pool and in play, each counted once.
void CountPieces(const Orvik::CharacterManager& characters, SceneCensus& census) {
  std::vector<const Orvik::CharacterPiece*> seen;
  const auto add = [&](const std::vector<engine::Ref<Orvik::CharacterPiece>>& list) {
    for (const engine::Ref<Orvik::CharacterPiece>& entry : list) {
      const Orvik::CharacterPiece* piece = entry.get();
      if (piece == nullptr) continue;
      bool known = false;
      // Compared by address, so a piece standing in both lists adds its subtree once.
      for (const Orvik::CharacterPiece* other : seen) known = known || other == piece;
      if (known) continue;
      seen.push_back(piece);
      ++census.pieces;
      census.pieceObjects += CountSubtree(*piece->transform());
    }
  };
  add(characters.characterPiecePool);
  add(characters.characterPieces);
}

}  // namespace

int CountSceneObjects(const engine::Scene& scene) {
  int count = 0;
  for (const engine::Transform* root : scene.rootTransforms()) count += CountSubtree(*root);
  return count;
}

SceneCensus TakeCensus(const engine::Scene& scene) {
  SceneCensus census;
  census.sceneObjects = CountSceneObjects(scene);
  if (const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance) {
    for (const auto& [level, list] : characters->characterAssetPool) {
      ++census.modelLevels;
      for (const engine::Ref<engine::GameObject>& model : list) {
        if (model) census.modelObjects += CountSubtree(*model->transform());
      }
    }
    CountPieces(*characters, census);
  }
  // Right only while models and pieces hang below the scene's roots and not inside one another:
  // 100 objects with 30 in models and 10 in pieces leave 60. Without a CharacterManager, the whole
  // scene lands here.
  census.otherObjects = census.sceneObjects - census.modelObjects - census.pieceObjects;
  return census;
}

nlohmann::ordered_json ToJson(const SceneCensus& census) {
  nlohmann::ordered_json out;
  out["sceneObjects"] = census.sceneObjects;
  out["modelLevels"] = census.modelLevels;
  out["modelObjects"] = census.modelObjects;
  out["pieces"] = census.pieces;
  out["pieceObjects"] = census.pieceObjects;
  out["otherObjects"] = census.otherObjects;
  return out;
}

}  // namespace OrvikSim
