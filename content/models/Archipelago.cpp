#include "content/models/Archipelago.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace Orvik::Models {

namespace {

using nlohmann::json;

// The layout is a few kilobytes; anything far bigger is not ours.
constexpr std::uintmax_t maxLayoutBytes = 1024 * 1024;
// Beyond this the outline may fold back on itself or lose its rim.
constexpr float maxIrregularity = 0.3f;

// A fault in one field; thrown only inside this file and turned into the
// load error.
struct FieldError {
  std::string field;
  std::string message;
};

std::string Join(const std::string& parent, std::string_view key) {
  return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string At(const std::string& parent, size_t index) { return parent + "[" + std::to_string(index) + "]"; }

const json& Member(const json& object, const std::string& parent, std::string_view key) {
  if (!object.is_object()) throw FieldError{parent, "expected an object"};
  auto it = object.find(key);
  if (it == object.end()) throw FieldError{Join(parent, key), "missing"};
  return *it;
}

float FloatValue(const json& value, const std::string& field) {
  if (!value.is_number()) throw FieldError{field, "expected a number"};
  const double number = value.get<double>();
  if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
    throw FieldError{field, "expected a number in the single-precision range"};
  }
  return static_cast<float>(number);
}

float Float(const json& object, const std::string& parent, std::string_view key) {
  return FloatValue(Member(object, parent, key), Join(parent, key));
}

float Positive(const json& object, const std::string& parent, std::string_view key) {
  const float value = Float(object, parent, key);
  if (!(value > 0.0f)) throw FieldError{Join(parent, key), "must be above 0"};
  return value;
}

uint32_t Seed(const json& object, const std::string& parent, std::string_view key) {
  const json& value = Member(object, parent, key);
  if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<int64_t>() < 0) ||
      value.get<uint64_t>() > std::numeric_limits<uint32_t>::max()) {
    throw FieldError{Join(parent, key), "expected an integer from 0 to 4294967295"};
  }
  return static_cast<uint32_t>(value.get<uint64_t>());
}

std::string String(const json& object, const std::string& parent, std::string_view key) {
  const json& value = Member(object, parent, key);
  if (!value.is_string() || value.get<std::string>().empty()) {
    throw FieldError{Join(parent, key), "expected a non-empty string"};
  }
  return value.get<std::string>();
}

const json& Array(const json& object, const std::string& parent, std::string_view key) {
  const json& value = Member(object, parent, key);
  if (!value.is_array()) throw FieldError{Join(parent, key), "expected a list"};
  return value;
}

// A horizontal point [x, z] at the given height.
engine::Vector3 Point(const json& object, const std::string& parent, std::string_view key, float height) {
  const json& value = Member(object, parent, key);
  const std::string field = Join(parent, key);
  if (!value.is_array() || value.size() != 2) throw FieldError{field, "expected a point [x, z]"};
  return {FloatValue(value[0], field), height, FloatValue(value[1], field)};
}

IslandLayout ParseIsland(const json& object, const std::string& field) {
  IslandLayout island;
  island.name = String(object, field, "name");
  island.center = Point(object, field, "center", 0.0f);
  island.radius = Positive(object, field, "radius");
  island.irregularity = Float(object, field, "irregularity");
  if (!(island.irregularity >= 0.0f && island.irregularity <= maxIrregularity)) {
    throw FieldError{Join(field, "irregularity"), "must be from 0 to 0.3"};
  }
  island.shapeSeed = Seed(object, field, "shapeSeed");
  island.topHeight = Positive(object, field, "topHeight");
  island.spawnPoint = Point(object, field, "spawnPoint", 0.0f);
  island.centerPoint = Point(object, field, "centerPoint", island.topHeight);
  const json& rocks = Array(object, field, "rocks");
  for (size_t i = 0; i < rocks.size(); ++i) {
    const std::string rockField = At(Join(field, "rocks"), i);
    RockLayout rock;
    rock.position = Point(rocks[i], rockField, "position", island.topHeight);
    rock.size = Positive(rocks[i], rockField, "size");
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
    if (!document.is_object()) throw FieldError{"", "expected an object at the top level"};
    load.archipelago.seaSize = Positive(document, "", "seaSize");
    if (document.contains("spawnRingRadius")) {
      load.archipelago.spawnRingRadius = Positive(document, "", "spawnRingRadius");
    }
    const json& islands = Array(document, "", "islands");
    if (islands.empty()) throw FieldError{"islands", "needs at least one island"};
    std::set<std::string> names;
    for (size_t i = 0; i < islands.size(); ++i) {
      const std::string field = At("islands", i);
      IslandLayout island = ParseIsland(islands[i], field);
      if (!names.insert(island.name).second) {
        throw FieldError{Join(field, "name"), "\"" + island.name + "\" is used by an earlier island"};
      }
      load.archipelago.islands.push_back(std::move(island));
    }
  } catch (const FieldError& fault) {
    load.archipelago = Archipelago();
    load.error = source + ": " + (fault.field.empty() ? "" : "field \"" + fault.field + "\": ") + fault.message;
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
  if (size > maxLayoutBytes) {
    load.error = file.string() + ": too large for a layout file (" + std::to_string(size) + " bytes)";
    return load;
  }
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  if (!stream) {
    load.error = file.string() + ": cannot be read";
    return load;
  }
  json document;
  try {
    document = json::parse(text.str());
  } catch (const json::parse_error& fault) {
    load.error = file.string() + ": not valid JSON (" + fault.what() + ")";
    return load;
  }
  return ParseArchipelago(document, file.string());
}

}  // namespace Orvik::Models
