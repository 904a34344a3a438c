/*
 * Describes the fields of the world file as data: type, unit, meaning, accepted range and, for an
 * optional field, its fallback. The tables nest: the top one points at the islands' table, which
 * points at the rocks' table, so a reader that starts at the top can reach them all. A range
 * covers a field by itself. Rules that compare fields are listed as text in the top table, while
 * ParseArchipelago and ParseIsland do the checking, so text and checks must be changed together.
 */
#include "content/models/ArchipelagoFields.h"

namespace Orvik::Models {

namespace {

using T = FieldType;

// The largest island radius. Points of an island are relative to its centre
// and lie within its radius, so none lies farther off than this.
constexpr double islandReach = 50.0;

// Built on the first call and kept until the program ends, which lets the islands' table hold its
// address. The position's range is the same for small and large islands: on an island of radius 8,
// a rock at x = 20 is within -50 to 50 here, and ParseIsland turns it down for lying beyond the
// radius.
const FieldTable& RockFields() {
  static const FieldTable table{
      .name = "rocks[]",
      .meaning = "One boulder on an island's top.",
      .fields =
          {
              {.name = "position",
               .type = T::Point,
               .unit = "units",
               .meaning = "where the rock stands, relative to the island's centre",
               .min = -islandReach,
               .max = islandReach},
              {.name = "size",
               .type = T::Number,
               .unit = "units",
               .meaning = "rough diameter of the rock",
               .min = 0.1,
               .max = 5},
          },
  };
  return table;
}

// Taking the address for `entries` builds the rocks' table first. The seed's upper limit is the
// largest uint32_t, the type the loader casts to. A minimum count of 0 lets an island have no
// rocks.
const FieldTable& IslandFields() {
  static const FieldTable table{
      .name = "islands[]",
      .meaning = "One island. Its points are [x, z], relative to its centre.",
      .fields =
          {
              {.name = "name",
               .type = T::Text,
               .meaning = "the island's name in the scene and in reports",
               .minCount = 1,
               .maxCount = 40},
              {.name = "center",
               .type = T::Point,
               .unit = "units",
               .meaning = "world position of the island's centre, at sea level",
               .min = -1000,
               .max = 1000},
              {.name = "radius",
               .type = T::Number,
               .unit = "units",
               .meaning = "mean radius of the outline of the island's flat top",
               .min = 1,
               .max = islandReach},
              {.name = "irregularity",
               .type = T::Number,
               .unit = "factor",
               .meaning = "how far the outline wanders either way, as a share of the radius",
               .min = 0,
               .max = 0.3},
              {.name = "shapeSeed",
               .type = T::Integer,
               .meaning = "seed of the outline's shape and of the rocks' shapes",
               .min = 0,
               .max = 4294967295.0},
              {.name = "topHeight",
               .type = T::Number,
               .unit = "units",
               .meaning = "height of the flat top above the sea (which lies at 0); characters and animals "
                          "stand at the highest island's height, so the islands keep close to one height",
               .min = 0.25,
               .max = 0.75},
              {.name = "spawnPoint",
               .type = T::Point,
               .unit = "units",
               .meaning = "where a character arrives on or starts from the island",
               .min = -islandReach,
               .max = islandReach},
              {.name = "centerPoint",
               .type = T::Point,
               .unit = "units",
               .meaning = "the point inward and outward directions on the island start from",
               .min = -islandReach,
               .max = islandReach},
              {.name = "rocks",
               .type = T::ObjectList,
               .meaning = "the boulders on the island",
               .minCount = 0,
               .maxCount = 32,
               .entries = &RockFields()},
          },
  };
  return table;
}

}  // namespace

// The ranges fit together: the widest sea, 2000, ends 1000 from the origin, the limit of an
// island's `center`. The loader's own rule is tighter, since it takes off the radius: at the least
// radius of 1 the centre may go to 999. The fallback of 50 for `spawnRingRadius` equals the
// default in Archipelago; keep the two alike.
const FieldTable& ArchipelagoFields() {
  static const FieldTable table{
      .name = "Archipelago.json",
      .meaning = "The archipelago: the sea and the islands. Every position is [x, z] on the sea's plane.",
      .fields =
          {
              {.name = "seaSize",
               .type = T::Number,
               .unit = "units",
               .meaning = "edge length of the square sea, centred on the origin",
               .min = 20,
               .max = 2000},
              {.name = "spawnRingRadius",
               .type = T::Number,
               .unit = "units",
               .meaning = "the animals' spawn-point rings around the origin stop at this distance",
               .min = 5,
               .max = 500,
               .optional = true,
               .fallback = 50},
              {.name = "islands",
               .type = T::ObjectList,
               .meaning = "the islands; the first is the small one no battle starts on",
               .minCount = 1,
               .maxCount = 64,
               .entries = &IslandFields()},
          },
      .rules =
          {
              "every island has its own `name`",
              "every island lies inside the sea: its `center` at least its `radius` from the sea's edge",
              "an island's `spawnPoint`, `centerPoint` and rock positions lie within its `radius` of its centre",
          },
  };
  return table;
}

}  // namespace Orvik::Models
