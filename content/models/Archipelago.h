#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace Orvik::Models {

// A boulder on an island, tagged "Obstacle" in the scene.
struct RockLayout {
  // Relative to the island's centre, standing on its top (y = top height).
  engine::Vector3 position{0.0f};
  // Rough diameter in world units.
  float size = 1.0f;
  uint32_t seed = 0;
};

// One island of the archipelago as the designer set it
// (content/world/Archipelago.json). In the file every position is [x, z];
// the island's own points are relative to its centre.
struct IslandLayout {
  std::string name;
  // World position of the island node (y = 0).
  engine::Vector3 center{0.0f};
  // Mean radius of the top's outline; the outline wanders by
  // `irregularity` × radius either way, shaped by `shapeSeed`.
  float radius = 8.0f;
  float irregularity = 0.08f;
  uint32_t shapeSeed = 0;
  // Height of the flat top above the sea (which lies at 0).
  float topHeight = 0.5f;
  // Arrival point, relative to the centre, at height 0.
  engine::Vector3 spawnPoint{0.0f};
  // Centre point, relative to the centre, at the top's height (inward
  // directions from the rim then stay level).
  engine::Vector3 centerPoint{0.0f};
  std::vector<RockLayout> rocks;

  engine::Vector3 WorldPoint(const engine::Vector3& local) const { return center + local; }
};

struct Archipelago {
  // Edge length of the square sea plane, centred on the origin.
  float seaSize = 200.0f;
  // The animals' spawn-point rings stop at this distance from the origin
  // (optional in the file; the islands animals stand on lie within it).
  float spawnRingRadius = 50.0f;
  // The first island is the small one the battle never starts on.
  std::vector<IslandLayout> islands;
};

// A read archipelago, or the reason it could not be read (file and field).
struct ArchipelagoLoad {
  Archipelago archipelago;
  std::string error;

  bool ok() const { return error.empty(); }
};

// `contentDir`/world/Archipelago.json.
std::filesystem::path ArchipelagoFile(const std::filesystem::path& contentDir);
ArchipelagoLoad LoadArchipelago(const std::filesystem::path& file);
// `source` names the document in messages.
ArchipelagoLoad ParseArchipelago(const nlohmann::json& document, const std::string& source);

}  // namespace Orvik::Models
