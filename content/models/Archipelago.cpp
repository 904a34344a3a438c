/*
 * Turns the world's layout file into an Archipelago, or into one line of text that says what is
 * wrong with it. LoadArchipelago checks the size, reads the file and parses the JSON, then hands
 * the document to ParseArchipelago, which reads through the field table and sends island after
 * island through ParseIsland. The table holds the ranges; checks that compare fields with one
 * another are made here. A broken rule surfaces as a FieldError, which ParseArchipelago turns into
 * the error text.
 */
#include "content/models/Archipelago.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "content/models/ArchipelagoFields.h"
#include "content/scene/SettingsDocument.h"
#include "content/scene/SettingsFieldReader.h"

namespace Orvik::Models {

namespace {

using nlohmann::json;

// The layout is a few kilobytes; anything far bigger is not ours.
constexpr std::uintmax_t maxLayoutBytes = 1024 * 1024;

// A float as a designer wrote it ("8.4", not "8.399999619").
std::string Shown(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// A point of the island, relative to its centre, must lie on it.
void RequireOnIsland(const engine::Vector3& local, const IslandLayout& island, const std::string& field) {
  const float distance = std::hypot(local.x, local.z);
  RequireField(distance <= island.radius, field,
               "lies " + Shown(distance) + " units from the island's centre, beyond its radius " + Shown(island.radius));
}

IslandLayout ParseIsland(SettingsFieldReader& reader, float seaSize) {
  IslandLayout island;
  island.name = reader.Text("name");
  island.center = reader.Point("center", 0.0f);
  island.radius = reader.Float("radius");
  island.irregularity = reader.Float("irregularity");
  island.shapeSeed = static_cast<uint32_t>(reader.Whole("shapeSeed"));
  island.topHeight = reader.Float("topHeight");
  island.spawnPoint = reader.Point("spawnPoint", 0.0f);
  // Needs topHeight to be read already, since that becomes the point's height.
  island.centerPoint = reader.Point("centerPoint", island.topHeight);
  // Farthest the centre may lie from the origin along x or z: a sea of 200 and a radius of 8 leave
  // 100 - 8 = 92. An island wider than the sea gives a negative reach, which no centre can meet.
  const float reach = 0.5f * seaSize - island.radius;
  RequireField(std::fabs(island.center.x) <= reach && std::fabs(island.center.z) <= reach, reader.FieldPath("center"),
               "the island reaches past the sea's edge (the sea spans " + Shown(-0.5f * seaSize) + " to " +
                   Shown(0.5f * seaSize) + ")");
  RequireOnIsland(island.spawnPoint, island, reader.FieldPath("spawnPoint"));
  RequireOnIsland(island.centerPoint, island, reader.FieldPath("centerPoint"));
  std::vector<SettingsFieldReader> rocks = reader.Entries("rocks");
  for (size_t i = 0; i < rocks.size(); ++i) {
    // The seed below depends on the place in the list: shapeSeed 2 gives the first two rocks 63
    // and 64, so reordering rocks in the file changes their shapes.
    RockLayout rock;
    rock.position = rocks[i].Point("position", island.topHeight);
    rock.size = rocks[i].Float("size");
    RequireOnIsland(rock.position, island, rocks[i].FieldPath("position"));
    // Each rock its own shape, fixed by the island's seed and its place.
    rock.seed = island.shapeSeed * 31u + static_cast<uint32_t>(i) + 1u;
    island.rocks.push_back(rock);
  }
  return island;
}

}  // namespace

std::filesystem::path ArchipelagoFile(const std::filesystem::path& contentDir) {
  return contentDir / "world" / "Archipelago.json";
}

ArchipelagoLoad ParseArchipelago(const json& document, const std::string& source) {
  ArchipelagoLoad load;
  try {
    SettingsFieldReader reader(document, "", ArchipelagoFields());
    load.archipelago.seaSize = reader.Float("seaSize");
    load.archipelago.spawnRingRadius = reader.Float("spawnRingRadius");
    std::vector<SettingsFieldReader> islands = reader.Entries("islands");
    std::set<std::string> names;
    for (size_t i = 0; i < islands.size(); ++i) {
      IslandLayout island = ParseIsland(islands[i], load.archipelago.seaSize);
      // insert reports false for a name already in the set. The set keeps its own copy, so the
      // island can be moved away afterwards.
      RequireField(names.insert(island.name).second, islands[i].FieldPath("name"),
                   "\"" + island.name + "\" is used by an earlier island");
      load.archipelago.islands.push_back(std::move(island));
    }
  } catch (const FieldError& fault) {
    // Drops the islands read before the fault, so a failed load carries the defaults and no
    // half-filled list.
    load.archipelago = Archipelago();
    load.error = fault.Line(source);
  }
  return load;
}

ArchipelagoLoad LoadArchipelago(const std::filesystem::path& file) {
  ArchipelagoLoad load;
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) {
    load.error = file.string() + ": cannot be read (" + code.message() + ")";
    return load;
  }
  // Checked before reading, so an oversized file is not pulled into memory.
  if (size > maxLayoutBytes) {
    load.error = file.string() + ": too large for a layout file (" + std::to_string(size) + " bytes)";
    return load;
  }
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  // Catches a file whose size could be read but which could not be opened.
  if (!stream) {
    load.error = file.string() + ": cannot be read";
    return load;
  }
  const SettingsDocument document = SettingsDocument::Parse(text.str());
  if (!document.error.empty()) {
    load.error = file.string() + ": " + document.error;
    return load;
  }
  return ParseArchipelago(document.value, file.string());
}

}  // namespace Orvik::Models
