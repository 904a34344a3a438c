/*
 * Declares, as data, which fields each settings file may hold and the type, range, count and
 * default of each. Every table is a function-local static, built on the first call and kept at one
 * address, so the `entries` pointers and the list from SettingsFileFields stay valid. The field
 * reader enforces the `fields` part; the `rules` are only text to it, so a rule that ties values
 * together needs its own check in the loading code. A `notBelow` name must be that of a number in
 * the same table which is read earlier.
 */
#include "content/scene/SettingsFields.h"

#include <string>

#include "content/scene/SettingsAssets.h"

namespace Orvik {

namespace {

using T = FieldType;

// The effect is an Integer, not a Choice, so a read gives the number in the file, 1 to 4, and not
// an index from 0. The range alone keeps other numbers out: a fifth effect needs `max` raised
// along with the text. Each entry gets its own reader, which cannot see the others, so the ban on
// repeated types is a rule of GameSettingsFields.
const FieldTable& EffectFields() {
  static const FieldTable table{
      .name = "effects[]",
      .meaning = "One battle effect and its pool.",
      .fields =
          {
              {.name = "type",
               .type = T::Integer,
               .meaning = "the effect: 1 CollectPoint, 2 BattleLevelUpgrade, 3 BattleCharacterLevelUpgrade, "
                          "4 Elimination",
               .min = 1,
               .max = 4},
              {.name = "fxPrefab",
               .type = T::Text,
               .meaning = "resource path of the effect's template",
               .minCount = 1,
               .maxCount = 200},
              {.name = "preheatCount",
               .type = T::Integer,
               .unit = "effects",
               .meaning = "copies made at start; more are made when a battle needs them",
               .min = 1,
               .max = 100},
          },
  };
  return table;
}

// For `upgradeBoardPos` the range holds for each coordinate and not for the distance: [10, 10, 10]
// is accepted, [0, 10.5, 0] is refused under "metas[0].upgradeBoardPos[1]" in the first entry. The
// lower bound of 0.05 keeps zero and negative scales out.
const FieldTable& MetaFields() {
  static const FieldTable table{
      .name = "metas[]",
      .meaning = "One character level.",
      .fields =
          {
              {.name = "name",
               .type = T::Text,
               .meaning = "the character's display name, also the base of its model's resource name",
               .minCount = 1,
               .maxCount = 40},
              {.name = "upgradeBoardScale",
               .type = T::Number,
               .unit = "factor",
               .meaning = "scale of the model shown on the menu",
               .min = 0.05,
               .max = 10},
              {.name = "upgradeBoardPos",
               .type = T::Vector3,
               .unit = "units",
               .meaning = "position of the model shown on the menu",
               .min = -10,
               .max = 10},
          },
  };
  return table;
}

// The order of the choices fixes the index the reader returns: Duck 0, Chicken 1, Goat 2, Sheep 3,
// Cow 4. A name put in the middle shifts those behind it, so code that uses the index must change
// with it. `count` is bounded per entry and may be 0; the total over all entries is a rule of
// CollectibleSetFields.
const FieldTable& CollectibleFields() {
  static const FieldTable table{
      .name = "collectibleSet[]",
      .meaning = "One kind of animal.",
      .fields =
          {
              {.name = "type",
               .type = T::Choice,
               .meaning = "the kind of animal",
               .choices = {"Duck", "Chicken", "Goat", "Sheep", "Cow"}},
              {.name = "prefab",
               .type = T::Text,
               .meaning = "resource path of the animal's body",
               .minCount = 1,
               .maxCount = 200},
              {.name = "point",
               .type = T::Integer,
               .unit = "points",
               .meaning = "points a character gains by eating one",
               .min = 0,
               .max = 1000},
              {.name = "speed",
               .type = T::Number,
               .unit = "units/s",
               .meaning = "the animal's running speed when it flees",
               .min = 0,
               .max = 20},
              {.name = "count",
               .type = T::Integer,
               .unit = "animals",
               .meaning = "how many of this animal a battle spawns",
               .min = 0,
               .max = 10000},
          },
  };
  return table;
}

}  // namespace

// A file without `battleStallTime` gets 20 seconds. The reader does not range-check a fallback, so
// a new one has to be kept within 1 to 600 by hand. Leaving out `effects` gives the same empty
// list as writing []. The two gold fields need their rows even though the game does not use them,
// because the reader refuses a key that its table does not list.
const FieldTable& GameSettingsFields() {
  // Taking the address of EffectFields() builds the entry table while this one is being built, so
  // the pointer is good from the first use.
  static const FieldTable table{
      .name = "GameSettings.json",
      .meaning = "The battle cycle's timing, the gold figures and the battle effects.",
      .fields =
          {
              {.name = "postBattleTime",
               .type = T::Number,
               .unit = "s",
               .meaning = "wait between the end of a battle and the end screen",
               .min = 0,
               .max = 10},
              {.name = "maxBattleEarning",
               .type = T::Integer,
               .unit = "gold",
               .meaning = "the most a battle earns (not read by the game)",
               .min = 0,
               .max = 10000},
              {.name = "battleWinBonus",
               .type = T::Integer,
               .unit = "gold",
               .meaning = "the bonus of a win (not read by the game)",
               .min = 0,
               .max = 10000},
              {.name = "battleStallTime",
               .type = T::Number,
               .unit = "s",
               .meaning = "a battle in which nothing is eaten and nobody eliminated for this long starts the "
                          "countdown (a guard against states the rules did not foresee)",
               .min = 1,
               .max = 600,
               .optional = true,
               .fallback = 20},
              {.name = "effects",
               .type = T::ObjectList,
               .meaning = "the battle effects and their pool sizes; every effect the game plays must be listed",
               .minCount = 0,
               .maxCount = 16,
               .optional = true,
               .entries = &EffectFields()},
          },
      .rules = {"each effect `type` is listed at most once"},
  };
  return table;
}

// Read `minSpeed` before `maxSpeed` and `minPieceCount` before `maxPieceCount`, or the reader
// aborts. Equal pairs pass and give a fixed speed or piece count. `rotationSpeed` refuses 0, with
// which the player would never turn, and accepts 1. `piecePoint` starts at 1 because points are
// divided by it: 57 points at 10 each make 5 pieces, which a `minPieceCount` of 8 raises to 8.
const FieldTable& CharacterSettingsFields() {
  // The rules narrow the ranges further. A `maxBattleLevel` of 10 needs at least 9 `targetPoints`,
  // as nobody leaves the last level. `assetUpgradeLevels` needs four rising entries from 2 up, at
  // the lowest 2, 3, 4, 5, so `maxBattleLevel` has to be 5 or more although its own range starts
  // at 2. `bodyVerticalPositions` takes exactly two vectors, and its range binds x and z as well
  // as y.
  static const FieldTable table{
      .name = "CharacterSettings.json",
      .meaning = "One table of character balance. The first release's table "
                 "(CharacterSettingsFirstRelease.json) serves players who first installed version 1.0.0, the "
                 "other (CharacterSettings.json) everyone else.",
      .fields =
          {
              {.name = "minSpeed",
               .type = T::Number,
               .unit = "units/s",
               .meaning = "movement speed at battle level 1",
               .min = 0.5,
               .max = 20},
              {.name = "maxSpeed",
               .type = T::Number,
               .unit = "units/s",
               .meaning = "movement speed at `maxBattleLevel`; the levels between move on a straight line",
               .min = 0.5,
               .max = 20,
               .notBelow = "minSpeed"},
              {.name = "rotationSpeed",
               .type = T::Number,
               .unit = "factor per step",
               .meaning = "share of the turn toward the joystick's direction the player makes each physics step "
                          "(1 turns at once)",
               .min = 0,
               .max = 1,
               .aboveMin = true},
              {.name = "opponentCount",
               .type = T::Integer,
               .unit = "opponents",
               .meaning = "opponents in a battle; the world needs 2 more islands than this",
               .min = 0,
               .max = 4},
              {.name = "minPieceCount",
               .type = T::Integer,
               .unit = "pieces",
               .meaning = "fewest pieces an eliminated character drops",
               .min = 0,
               .max = 100},
              {.name = "maxPieceCount",
               .type = T::Integer,
               .unit = "pieces",
               .meaning = "most pieces an eliminated character drops; the piece pool holds twice this",
               .min = 0,
               .max = 100,
               .notBelow = "minPieceCount"},
              {.name = "piecePoint",
               .type = T::Integer,
               .unit = "points",
               .meaning = "points one piece is meant to carry: an eliminated character drops its points divided "
                          "by this (remainder dropped), within the two piece counts",
               .min = 1,
               .max = 1000},
              {.name = "maxBattleLevel",
               .type = T::Integer,
               .unit = "battle level",
               .meaning = "highest battle level; a character at it no longer levels up",
               .min = 2,
               .max = 100},
              {.name = "upgradeCounts",
               .type = T::IntegerList,
               .unit = "cards",
               .meaning = "cards to buy at each start level before the next, from start level 1; the last entry "
                          "serves every later level",
               .min = 1,
               .max = 1000,
               .minCount = 1,
               .maxCount = 100},
              {.name = "targetPoints",
               .type = T::IntegerList,
               .unit = "points",
               .meaning = "points needed to leave each battle level, from level 1",
               .min = 1,
               .max = 10000,
               .minCount = 1,
               .maxCount = 100},
              {.name = "assetUpgradeLevels",
               .type = T::IntegerList,
               .unit = "battle level",
               .meaning = "battle levels at which a character's model steps up one character level during a battle",
               .min = 2,
               .max = 100,
               .minCount = 4,
               .maxCount = 100},
              {.name = "bodyVerticalPositions",
               .type = T::Vector3List,
               .unit = "units",
               .meaning = "the body's local position in the sea (first) and on an island (second); further "
                          "off, characters pass over or under the animals",
               .min = -0.75,
               .max = 0.25,
               .minCount = 2,
               .maxCount = 2},
              {.name = "metas",
               .type = T::ObjectList,
               .meaning = "one entry per character level, from level 1; their number is the highest character "
                          "level",
               .minCount = 1,
               .maxCount = 100,
               .entries = &MetaFields()},
          },
      .rules =
          {
              "`targetPoints` has at least `maxBattleLevel` - 1 entries",
              "`assetUpgradeLevels` rise from entry to entry and none is above `maxBattleLevel`",
          },
  };
  return table;
}

// The file is an object with the single key `collectibleSet`, not a bare list. The ranges alone
// would let through 100 entries of 10000 animals, a million in all, or entries that all have a
// count of 0; the rule on the sum closes both ends.
const FieldTable& CollectibleSetFields() {
  // The table's rules hold views, not copies, so this text must be static and must be built before
  // the table. Making it from maxAnimals keeps the printed limit in step with the constant.
  static const std::string animalsRule = "the counts add up to from 1 to " + std::to_string(maxAnimals) + " animals";
  static const FieldTable table{
      .name = "CollectibleSet.json",
      .meaning = "The animals of a battle.",
      .fields =
          {
              {.name = "collectibleSet",
               .type = T::ObjectList,
               .meaning = "the kinds of animal; a kind listed twice is looked up by its first entry and spawned "
                          "for both",
               .minCount = 1,
               .maxCount = 100,
               .entries = &CollectibleFields()},
          },
      .rules = {animalsRule},
  };
  return table;
}

// The two `notBelow` bounds form a chain, visibleRadius <= warningRadius <= radius, so the three
// have to be read in this order. 40, 45, 50 passes, and so does 40, 40, 40. With a visibleRadius
// of 40, a warningRadius of 35 is refused with "must not be below visibleRadius (35 < 40)".
const FieldTable& BattleBoundaryFields() {
  static const FieldTable table{
      .name = "BattleBoundarySettings.json",
      .meaning = "The circular battle boundary around the battle centre.",
      .fields =
          {
              {.name = "visibleRadius",
               .type = T::Number,
               .unit = "units",
               .meaning = "distance from the battle centre at which the boundary ring shows",
               .min = 10,
               .max = 500},
              {.name = "warningRadius",
               .type = T::Number,
               .unit = "units",
               .meaning = "distance at which the boundary warning shows",
               .min = 10,
               .max = 500,
               .notBelow = "visibleRadius"},
              {.name = "radius",
               .type = T::Number,
               .unit = "units",
               .meaning = "distance past which the player is held back",
               .min = 10,
               .max = 500,
               .notBelow = "warningRadius"},
          },
  };
  return table;
}

// For the texts the table bounds only the length, so the scheme of the privacy-policy address is
// stated as a rule. Port 0 is refused, and 65535 is the highest number a UDP port can have. Both
// integer ranges fit 32 bits, as the reader's Int demands.
const FieldTable& ServiceSettingsFields() {
  static const FieldTable table{
      .name = "ServiceSettings.json",
      .meaning = "Addresses and time-outs of the outside services.",
      .fields =
          {
              {.name = "privacyPolicyBaseAddress",
               .type = T::Text,
               .meaning = "the privacy-policy page the settings pop-up opens, before the product name",
               .minCount = 8,
               .maxCount = 2000},
              {.name = "ntpHost",
               .type = T::Text,
               .meaning = "host name of the network-time server",
               .minCount = 1,
               .maxCount = 253},
              {.name = "ntpPort",
               .type = T::Integer,
               .meaning = "UDP port of the network-time server",
               .min = 1,
               .max = 65535},
              {.name = "ntpTimeoutMs",
               .type = T::Integer,
               .unit = "ms",
               .meaning = "how long a network-time query waits for the reply",
               .min = 10,
               .max = 10000},
          },
      .rules = {"`privacyPolicyBaseAddress` is an http or https address"},
  };
  return table;
}

// Pairs each settings file with its table. The list is built anew on each call, but the tables are
// only pointed to. The entry tables are not listed, since they are reached through `entries`. A
// new settings file needs a row here to be part of the result.
std::vector<ContentFileFields> SettingsFileFields() {
  const std::string folder = "settings/";
  // Each row starts with a list of names because one table can serve several files: both character
  // files share CharacterSettingsFields, so a change there applies to both.
  return {
      {{folder + SettingsAssets::gameSettingsFile}, &GameSettingsFields()},
      {{folder + SettingsAssets::firstCharacterSettingsFile, folder + SettingsAssets::characterSettingsFile},
       &CharacterSettingsFields()},
      {{folder + SettingsAssets::collectibleSetFile}, &CollectibleSetFields()},
      {{folder + SettingsAssets::boundaryFile}, &BattleBoundaryFields()},
      {{folder + SettingsAssets::serviceSettingsFile}, &ServiceSettingsFields()},
  };
}

}  // namespace Orvik
