#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace OrvikSim {

// Every object of the scene, inactive ones included.
int CountSceneObjects(const engine::Scene& scene);

// The scene's objects split by the two kinds whose numbers the game's rules
// let change from battle to battle:
// - character models: whole model levels are created when a start-level
//   upgrade brings them within reach and destroyed when the start level has
//   left them behind;
// - character pieces: the pool is warmed with two bursts' worth and grows
//   on demand when more pieces lie in play at once, keeping them afterwards.
// Everything else comes from pools sized at the warm-up or during the first
// battle, so `otherObjects` stays the same once a battle has been played.
struct SceneCensus {
  int sceneObjects = 0;
  int modelLevels = 0;   // pooled model levels (a list, even an empty one)
  int modelObjects = 0;  // objects of the pooled models and their children
  int pieces = 0;        // pooled pieces and pieces in play
  int pieceObjects = 0;  // objects of those pieces and their children
  int otherObjects = 0;
};

SceneCensus TakeCensus(const engine::Scene& scene);

//   {"sceneObjects": 1327, "modelLevels": 6, "modelObjects": 90,
//    "pieces": 20, "pieceObjects": 20, "otherObjects": 1217}
nlohmann::ordered_json ToJson(const SceneCensus& census);

}  // namespace OrvikSim
