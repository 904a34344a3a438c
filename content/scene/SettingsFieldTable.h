#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Orvik {

// The kinds of value a content file holds.
enum class FieldType {
  Number,       // a decimal number, read as a float
  Integer,      // a whole number
  Text,         // a string
  Choice,       // a string, one of `choices`
  IntegerList,  // a list of whole numbers
  Vector3,      // [x, y, z]
  Vector3List,  // a list of [x, y, z]
  Point,        // a horizontal point [x, z]
  ObjectList,   // a list of objects, each read with `entries`
};

struct FieldTable;

// One field of a content file: what it means and what the loader accepts.
// The loaders read every value through its field (so the range given here is
// the range checked), and the settings reference is printed from the same
// tables.
struct FieldSpec {
  std::string_view name{};
  FieldType type = FieldType::Number;
  std::string_view unit{};
  std::string_view meaning{};
  // Numbers and integers; the entries of integer lists; every coordinate of
  // vectors and points.
  double min = 0.0;
  double max = 0.0;
  // The lower bound itself is refused ("above 0").
  bool aboveMin = false;
  // Lists: entries; texts: characters.
  std::size_t minCount = 0;
  std::size_t maxCount = 0;
  // Numbers and integers: the field of the same object this one may not be
  // below (read before it).
  std::string_view notBelow{};
  // An optional field may be left out: a number then takes `fallback`, a
  // list is empty.
  bool optional = false;
  double fallback = 0.0;
  std::vector<std::string_view> choices{};
  // ObjectList: the fields of each entry.
  const FieldTable* entries = nullptr;
};

// The fields of one file (or of each entry of a list) and the rules that tie
// fields together, which the loader checks in code and the reference lists.
struct FieldTable {
  std::string_view name{};
  std::string_view meaning{};
  std::vector<FieldSpec> fields{};
  std::vector<std::string_view> rules{};

  // The field by name; asking for a field the table does not list is a
  // programming error (it aborts).
  const FieldSpec& Field(std::string_view fieldName) const;
  bool Lists(std::string_view fieldName) const;
  // "a, b, c": the names, in table order.
  std::string Names() const;
};

// A bound as a designer writes it: "20", "0.5", "4294967295".
std::string ShowNumber(double value);
// "from 0.5 to 20" or "above 0, at most 50": the values a number, an
// integer, a list entry or a coordinate may take.
std::string ValueRangeText(const FieldSpec& spec);
// "from 1 to 100": the entries of a list, the characters of a text.
std::string CountRangeText(const FieldSpec& spec);

}  // namespace Orvik
