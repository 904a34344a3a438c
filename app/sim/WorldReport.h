#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace OrvikSim {

// The battle world as it stands: every island (name, centre, mean rim
// radius, rim point count, the animals' spawn points on it and the animals
// standing or fleeing on it now), the totals, and the sizes of the pools.
//
//   {"islands": [{"name": "Islet", "center": [0, 0], "radius": 4.2,
//                 "rimPoints": 24, "spawnPoints": 18, "animals": 0}, ...],
//    "spawnPoints": 170, "animals": 0,
//    "pools": {"opponents": 4, "characterModels": {"1": 4, ...},
//              "characterPieces": 20, "collectibles": 170,
//              "bodies": {"Duck": 60, ...}, "effects": {"CollectPoint": 8, ...},
//              "eliminateFx": 0},
//    "sceneObjects": 1234}
nlohmann::ordered_json WorldReport(const engine::Scene& scene);

}  // namespace OrvikSim
