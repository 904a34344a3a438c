/*
 * Turns a running battle into a JSON snapshot, checks that a snapshot has the expected shape, and
 * finds where two snapshots part. Capturing reads the shared manager and game data objects and
 * leaves null, zero or empty values where one is absent. The check walks the JSON with small
 * helpers that throw a Fault at the first mismatch, which the public function turns into its
 * returned text. The comparison recurses and stops at the first difference. Field names and
 * allowed words appear in both the capturing and the checking half, so the two must change
 * together.
 */
#include "app/replay/ReplayState.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/characters/Character.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "engine/core/Transform.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/core/GameData.h"

namespace OrvikReplay {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Orvik::Character;

// More characters than any battle holds; a longer list is damage.
constexpr size_t maxCharacters = 1000;

// These words end up in the stored state, so each must be in the set CheckShape allows for "side".
const char* SideName(Character::Side side) {
  switch (side) {
    case Character::Side::Player: return "Player";
    case Character::Side::Opponent: return "Opponent";
    case Character::Side::None: break;
  }
  return "None";
}

const char* StateName(Character::State state) {
  switch (state) {
    case Character::State::Idle: return "Idle";
    case Character::State::Run: return "Run";
    case Character::State::Die: return "Die";
    case Character::State::Survive: return "Survive";
  }
  return "Idle";
}

// Millimetres are plenty to tell two runs apart and keep the line readable.
double Millimetres(float metres) { return std::round(static_cast<double>(metres) * 1000.0) / 1000.0; }

// CheckShape lists the same keys for a row; a key added here alone would make it refuse the state
// as holding an unknown field.
ordered_json Row(const Character& character) {
  ordered_json row;
  row["index"] = character.index;
  row["side"] = SideName(character.side);
  row["state"] = StateName(character.state());
  row["points"] = character.battleCollectedPoint();
  row["rank"] = character.rank.value;
  row["battleLevel"] = character.battleLevel();
  // The height y is left out; x and z are rounded, so 3.51234 is stored as 3.512.
  const engine::Vector3 position = character.transform()->position();
  row["position"] = ordered_json::array({Millimetres(position.x), Millimetres(position.z)});
  return row;
}

// The result the end screen reads from the player: eliminated is Fail; the
// final Survive state with the winner's rank is Win, without it Survive.
ordered_json Result(const Character* player) {
  // The nullptr becomes JSON null. A player still in Idle or Run reaches the last return and gives
  // null too.
  if (player == nullptr) return nullptr;
  if (player->state() == Character::State::Die) return "Fail";
  if (player->state() == Character::State::Survive) return player->rank.isWinner ? "Win" : "Survive";
  return nullptr;
}

ordered_json Progress() {
  const Orvik::GameData* data = Orvik::GameData::Agent::data();
  // Without game data the whole object is null, which CheckShape accepts in its place.
  if (data == nullptr) return nullptr;
  ordered_json progress;
  progress["gameLevel"] = data->gameLevel;
  progress["playerStartLevel"] = data->playerStartLevel;
  progress["battleCount"] = data->battleCount;
  progress["arenaBattleCount"] = data->arenaBattleCount;
  progress["purchaseCount"] = data->purchaseCount;
  progress["gold"] = Orvik::Finance::GetValue(Orvik::Currency::Gold);
  return progress;
}

// ---- shape check ----

struct Fault {
  // Complete message, field path included, that CheckReplayState hands back. Throwing it lets a
  // helper at any depth end the check without passing errors upwards.
  std::string text;
};

// Join("characters[2]", "rank") gives "characters[2].rank"; with an empty path, at the top level,
// the key stands alone.
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// The returned reference points into `object` and is good only as long as that lives.
const json& Field(const json& object, const std::string& path, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end()) throw Fault{Join(path, key) + ": missing"};
  return *it;
}

void OnlyKeys(const json& object, const std::string& path, const std::set<std::string>& keys) {
  for (const auto& [key, value] : object.items()) {
    if (keys.count(key) == 0) throw Fault{Join(path, key) + ": not a field of a replay state"};
  }
}

// The upper bound is INT32_MAX whatever the caller passes; only the lower one varies.
void WholeNumber(const json& object, const std::string& path, const std::string& key, int64_t min) {
  const json& value = Field(object, path, key);
  if (!value.is_number_integer()) throw Fault{Join(path, key) + ": expected a whole number"};
  // The parser stores non-negative integers as unsigned, and reading a huge one as int64_t could
  // wrap to a negative number, so each kind is compared in its own type. 4294967295 takes the
  // unsigned branch and is refused. That branch never looks at `min`, which works as long as
  // callers pass zero or less.
  const bool inRange = value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                                  : value.get<int64_t>() >= min && value.get<int64_t>() <= INT32_MAX;
  if (!inRange) throw Fault{Join(path, key) + ": out of range"};
}

void OneOf(const json& object, const std::string& path, const std::string& key, const std::set<std::string>& names,
           bool nullAllowed) {
  const json& value = Field(object, path, key);
  if (nullAllowed && value.is_null()) return;
  // The type test must come first: get<std::string>() on another type throws the JSON library's
  // own exception, which CheckReplayState does not catch.
  if (!value.is_string() || names.count(value.get<std::string>()) == 0) {
    throw Fault{Join(path, key) + ": not a known value"};
  }
}

// Containers are tested for their type before their fields are read, and unknown keys are reported
// before missing ones. The first fault ends the walk, so later fields may be wrong as well.
void CheckShape(const json& state) {
  if (!state.is_object()) throw Fault{"expected an object"};
  OnlyKeys(state, "", {"frames", "gameTime", "characters", "animalsLeft", "result", "progress"});
  WholeNumber(state, "", "frames", 0);
  const json& time = Field(state, "", "gameTime");
  if (!time.is_number() || !std::isfinite(time.get<double>()) || time.get<double>() < 0.0) {
    throw Fault{"gameTime: expected a number of seconds"};
  }
  const json& characters = Field(state, "", "characters");
  if (!characters.is_array() || characters.size() > maxCharacters) throw Fault{"characters: expected a list"};
  for (size_t i = 0; i < characters.size(); ++i) {
    const std::string path = "characters[" + std::to_string(i) + "]";
    const json& row = characters[i];
    if (!row.is_object()) throw Fault{path + ": expected an object"};
    OnlyKeys(row, path, {"index", "side", "state", "points", "rank", "battleLevel", "position"});
    WholeNumber(row, path, "index", INT32_MIN);
    OneOf(row, path, "side", {"None", "Player", "Opponent"}, false);
    OneOf(row, path, "state", {"Idle", "Run", "Die", "Survive"}, false);
    WholeNumber(row, path, "points", INT32_MIN);
    WholeNumber(row, path, "rank", INT32_MIN);
    WholeNumber(row, path, "battleLevel", INT32_MIN);
    const json& position = Field(row, path, "position");
    if (!position.is_array() || position.size() != 2 || !position[0].is_number() || !position[1].is_number() ||
        !std::isfinite(position[0].get<double>()) || !std::isfinite(position[1].get<double>())) {
      throw Fault{path + ".position: expected [x, z]"};
    }
  }
  WholeNumber(state, "", "animalsLeft", 0);
  OneOf(state, "", "result", {"Win", "Survive", "Fail"}, true);
  const json& progress = Field(state, "", "progress");
  if (progress.is_null()) return;
  if (!progress.is_object()) throw Fault{"progress: expected an object"};
  // One list feeds both the unknown-key test and the number checks, so a counter added to
  // Progress() needs adding only here.
  const std::vector<std::string> counters{"gameLevel",    "playerStartLevel", "battleCount",
                                          "arenaBattleCount", "purchaseCount", "gold"};
  OnlyKeys(progress, "progress", std::set<std::string>(counters.begin(), counters.end()));
  for (const std::string& key : counters) WholeNumber(progress, "progress", key, INT32_MIN);
}

// ---- comparison ----

std::string Describe(const json& value) {
  // The result is at most 80 characters long: 77 from the dump plus three dots.
  std::string text = value.dump();
  return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

// Returns an empty string for equal values, which is how the recursive calls tell the loops to go
// on. `path` is empty only at the root, where messages about the value itself say "state".
std::string Difference(const json& recorded, const json& reached, const std::string& path) {
  const std::string where = path.empty() ? "state" : path;
  // Two numbers may differ in type and still be equal: a captured 14 is a signed integer, while
  // the same 14 parsed from a file is unsigned. They go on to the value comparison at the end.
  if (recorded.type() != reached.type() && !(recorded.is_number() && reached.is_number())) {
    return where + ": recorded " + Describe(recorded) + ", reached " + Describe(reached);
  }
  if (recorded.is_object()) {
    // A plain json object keeps its keys sorted, so the difference reported is the first by name:
    // "animalsLeft" comes before "characters", whatever order the state was written in.
    for (const auto& [key, value] : recorded.items()) {
      const auto it = reached.find(key);
      if (it == reached.end()) return Join(path, key) + ": recorded " + Describe(value) + ", reached nothing";
      std::string inner = Difference(value, *it, Join(path, key));
      if (!inner.empty()) return inner;
    }
    // The loop above visits recorded keys only; this one finds keys that exist only in the reached
    // state.
    for (const auto& [key, value] : reached.items()) {
      if (!recorded.contains(key)) return Join(path, key) + ": recorded nothing, reached " + Describe(value);
    }
    return "";
  }
  if (recorded.is_array()) {
    // Shared entries are compared before the lengths, so with 3 recorded and 2 reached rows a
    // difference in the first two is reported rather than the count.
    const size_t common = std::min(recorded.size(), reached.size());
    for (size_t i = 0; i < common; ++i) {
      std::string inner = Difference(recorded[i], reached[i], where + "[" + std::to_string(i) + "]");
      if (!inner.empty()) return inner;
    }
    if (recorded.size() != reached.size()) {
      return where + ": recorded " + std::to_string(recorded.size()) + " entries, reached " +
             std::to_string(reached.size());
    }
    return "";
  }
  if (recorded != reached) return where + ": recorded " + Describe(recorded) + ", reached " + Describe(reached);
  return "";
}

}  // namespace

// With no character manager the list is empty and the result null, yet every field is still
// written, since CheckShape demands them all.
ordered_json CaptureReplayState(int frames) {
  ordered_json state;
  state["frames"] = frames;
  state["gameTime"] = engine::Time::timeAsDouble();
  std::vector<const Character*> characters;
  const Orvik::CharacterManager* manager = Orvik::CharacterManager::Instance;
  const Character* player = manager != nullptr ? manager->player : nullptr;
  if (player != nullptr) characters.push_back(player);
  if (manager != nullptr) {
    for (const engine::Ref<Orvik::Opponent>& opponent : manager->opponents) {
      // Entries whose reference yields null get no row.
      if (const Orvik::Opponent* live = opponent.get()) characters.push_back(live);
    }
  }
  // Sorting makes the rows independent of the manager's list order. Equal indexes keep the order
  // they were added in, with the player first.
  std::stable_sort(characters.begin(), characters.end(),
                   [](const Character* a, const Character* b) { return a->index < b->index; });
  ordered_json rows = ordered_json::array();
  for (const Character* character : characters) rows.push_back(Row(*character));
  state["characters"] = std::move(rows);
  const Orvik::CollectibleManager* animals = Orvik::CollectibleManager::Instance;
  state["animalsLeft"] = animals != nullptr ? animals->remainingCount() : 0;
  state["result"] = Result(player);
  state["progress"] = Progress();
  return state;
}

std::string CheckReplayState(const json& state) {
  try {
    CheckShape(state);
  } catch (const Fault& fault) {
    return fault.text;
  }
  return "";
}

std::string FirstDifference(const json& recorded, const json& reached) { return Difference(recorded, reached, ""); }

}  // namespace OrvikReplay
