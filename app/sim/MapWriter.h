#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace OrvikSim {

// The map's size in pixels (square).
constexpr int mapSize = 1024;

// Draws the battle in play, seen from straight above, and writes it as a PNG
// of mapSize x mapSize pixels: the sea, every island's ground (grass top
// inside its rim, beach, shallows), rocks, the animals' spawn points and the
// islands' arrival points, every animal as a dot coloured by kind, the
// characters by side with their nearby-trigger radius, the battle boundary,
// island names with their animal counts, a legend and a scale bar. `title`
// heads the legend. Returns what was drawn (per island, per kind); sets
// `error` when the file could not be written.
nlohmann::ordered_json WriteBattleMap(const std::string& path, const std::string& title, std::string& error);

}  // namespace OrvikSim
