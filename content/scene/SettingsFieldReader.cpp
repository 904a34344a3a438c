/*
 * Checks one JSON object against a field table and converts its values, so that a fault in the
 * file surfaces as a FieldError with the field's path. The constructor refuses unlisted keys; each
 * typed read then looks up its spec, finds the value, checks its type and bounds, and converts it.
 * Mistakes in the calling code, such as a read of the wrong type, abort instead of throwing. The
 * reader holds pointers to the object and the table, so both must outlive it.
 */
#include "content/scene/SettingsFieldReader.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Orvik {

namespace {

using nlohmann::json;

// What a field of the type holds, for "missing, expected ..." and "expected
// ...".
std::string Expected(const FieldSpec& spec) {
  switch (spec.type) {
    case FieldType::Number:
      return "a number";
    case FieldType::Integer:
      return "an integer";
    case FieldType::Text:
      return "a string";
    case FieldType::Choice: {
      std::string names;
      for (std::string_view choice : spec.choices) {
        if (!names.empty()) names.append(", ");
        names.append(choice);
      }
      return "one of " + names;
    }
    case FieldType::IntegerList:
      return "a list of integers";
    case FieldType::Vector3:
      return "a 3-D vector [x, y, z]";
    case FieldType::Vector3List:
      return "a list of 3-D vectors [x, y, z]";
    case FieldType::Point:
      return "a point [x, z]";
    case FieldType::ObjectList:
      return "a list of objects";
  }
  return "a value";
}

// The value as it stood in the file, cut short when long.
std::string Shown(const json& value) {
  std::string text = value.dump();
  // A dump of 40 characters stays whole; one of 41 becomes its first 37 plus three dots, 40 again.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string Got(const json& value) { return " (got " + Shown(value) + ")"; }

bool InRange(double value, const FieldSpec& spec) {
  const bool aboveLow = spec.aboveMin ? value > spec.min : value >= spec.min;
  return aboveLow && value <= spec.max;
}

void RequireCount(std::size_t count, const FieldSpec& spec, const std::string& field, const char* what) {
  RequireField(count >= spec.minCount && count <= spec.maxCount, field,
               "must have " + CountRangeText(spec) + " " + what + " (got " + std::to_string(count) + ")");
}

}  // namespace

std::string FieldError::Line(const std::string& file) const {
  return file + ": " + (field.empty() ? "" : "field \"" + field + "\": ") + message;
}

void RequireField(bool condition, std::string field, std::string message) {
  if (!condition) throw FieldError{std::move(field), std::move(message)};
}

SettingsFieldReader::SettingsFieldReader(const json& object, std::string path, const FieldTable& table)
    : _object(&object), _path(std::move(path)), _table(&table) {
  // Must come before the loop: items() also walks arrays, so a list given here would be reported
  // as an unknown field "0".
  RequireField(object.is_object(), _path, _path.empty() ? "expected an object at the top level" : "expected an object");
  for (const auto& [key, value] : object.items()) {
    RequireField(table.Lists(key), FieldPath(key), "unknown field; expected one of " + table.Names());
  }
}

// The top-level object has an empty path, so no dot is put before its fields' names.
std::string SettingsFieldReader::FieldPath(std::string_view name) const {
  return _path.empty() ? std::string(name) : _path + "." + std::string(name);
}

std::string SettingsFieldReader::At(const std::string& list, std::size_t index) {
  return list + "[" + std::to_string(index) + "]";
}

bool SettingsFieldReader::Has(std::string_view name) const { return _object->contains(name); }

// A type mismatch lies in the code, not in the file, so it aborts rather than throwing an error
// that would blame the file. The returned reference points into the table.
const FieldSpec& SettingsFieldReader::Spec(std::string_view name, FieldType type) const {
  const FieldSpec& spec = _table->Field(name);
  if (spec.type != type) {
    std::fprintf(stderr, "the field %.*s is read as another type than its table gives\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return spec;
}

// Does not look at `optional`: Float, Whole and ListValue test Has first, while Text, Choice,
// Vector3 and Point call this directly and so need the field to be there.
const json& SettingsFieldReader::Present(const FieldSpec& spec) const {
  auto it = _object->find(spec.name);
  RequireField(it != _object->end(), FieldPath(spec.name), "missing, expected " + Expected(spec));
  return *it;
}

double SettingsFieldReader::NumberValue(const json& value, const FieldSpec& spec, const std::string& field) const {
  // Tested before get<double>(), which would throw the JSON library's own exception on a string
  // instead of a FieldError. Whole numbers pass too.
  RequireField(value.is_number(), field, "expected a number" + Got(value));
  const double number = value.get<double>();
  RequireField(InRange(number, spec), field, "must be " + ValueRangeText(spec) + Got(value));
  return number;
}

int64_t SettingsFieldReader::IntegerValue(const json& value, const FieldSpec& spec, const std::string& field) const {
  // A value stored as floating point is refused here even when it is whole, such as 3.0.
  RequireField(value.is_number_integer(), field, "expected an integer" + Got(value));
  // Every range fits a double exactly; a value far outside it may round but
  // stays outside.
  const double number = value.is_number_unsigned() ? static_cast<double>(value.get<uint64_t>())
                                                   : static_cast<double>(value.get<int64_t>());
  RequireField(InRange(number, spec), field, "must be " + ValueRangeText(spec) + Got(value));
  // Converted only after the range check: 18446744073709551615 would turn into -1, which a range
  // with negative numbers could accept.
  return value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
}

// Equal values pass. With minSpeed read as 3, a maxSpeed of 2.5 gives "must not be below minSpeed
// (2.5 < 3)". Each reader has its own _read, so a bound only reaches fields of the same object.
void SettingsFieldReader::CheckNotBelow(const FieldSpec& spec, double value) {
  if (!spec.notBelow.empty()) {
    auto other = _read.find(spec.notBelow);
    if (other == _read.end()) {
      std::fprintf(stderr, "the field %.*s is read before the field it may not be below\n",
                   static_cast<int>(spec.name.size()), spec.name.data());
      std::abort();
    }
    RequireField(value >= other->second, FieldPath(spec.name),
                 "must not be below " + std::string(spec.notBelow) + " (" + ShowNumber(value) + " < " +
                     ShowNumber(other->second) + ")");
  }
  // Stored for fields without a bound too, since a later field may name them. The key is the
  // table's name, because the caller's view may not last as long as the map.
  _read[spec.name] = value;
}

// An absent optional field takes the fallback, which skips the range check but not the notBelow
// check. Bounds are compared as double, and the narrowing to float comes last.
float SettingsFieldReader::Float(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::Number);
  double value = spec.fallback;
  if (!spec.optional || Has(name)) value = NumberValue(Present(spec), spec, FieldPath(name));
  CheckNotBelow(spec, value);
  return static_cast<float>(value);
}

int64_t SettingsFieldReader::Whole(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::Integer);
  int64_t value = static_cast<int64_t>(spec.fallback);
  if (!spec.optional || Has(name)) value = IntegerValue(Present(spec), spec, FieldPath(name));
  CheckNotBelow(spec, static_cast<double>(value));
  return value;
}

// Tests the table's range, not the value: once min and max fit 32 bits, a number that passed
// IntegerValue fits too. Whole checks the type, so a plain lookup is enough here.
int SettingsFieldReader::Int(std::string_view name) {
  const FieldSpec& spec = _table->Field(name);
  if (spec.min < -2147483648.0 || spec.max > 2147483647.0) {
    std::fprintf(stderr, "the field %.*s has a range past 32 bits\n", static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return static_cast<int>(Whole(name));
}

std::string SettingsFieldReader::Text(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::Text);
  const json& value = Present(spec);
  RequireField(value.is_string(), FieldPath(name), "expected a string" + Got(value));
  std::string text = value.get<std::string>();
  RequireCount(text.size(), spec, FieldPath(name), "characters");
  return text;
}

// The index follows the table's order, so reordering `choices` changes the result for the same
// file. The match is case-sensitive, and a value that is not a string ends at the same throw.
std::size_t SettingsFieldReader::Choice(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::Choice);
  const json& value = Present(spec);
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    for (std::size_t i = 0; i < spec.choices.size(); ++i) {
      if (spec.choices[i] == text) return i;
    }
  }
  throw FieldError{FieldPath(name), "expected " + Expected(spec) + Got(value)};
}

// An absent optional list skips the count check. The empty array is static because a reference to
// it is returned.
const json& SettingsFieldReader::ListValue(const FieldSpec& spec) const {
  static const json empty = json::array();
  if (spec.optional && !Has(spec.name)) return empty;
  const json& list = Present(spec);
  const std::string field = FieldPath(spec.name);
  RequireField(list.is_array(), field, "expected " + Expected(spec) + Got(list));
  RequireCount(list.size(), spec, field, "entries");
  return list;
}

// The counts bound the list's length, min and max each entry. The cast to int needs a table range
// within 32 bits.
std::vector<int> SettingsFieldReader::IntList(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::IntegerList);
  const json& list = ListValue(spec);
  std::vector<int> values;
  for (std::size_t i = 0; i < list.size(); ++i) {
    values.push_back(static_cast<int>(IntegerValue(list[i], spec, At(FieldPath(name), i))));
  }
  return values;
}

engine::Vector3 SettingsFieldReader::VectorValue(const json& value, const FieldSpec& spec,
                                                 const std::string& field) const {
  RequireField(value.is_array() && value.size() == 3, field, "expected a 3-D vector [x, y, z]" + Got(value));
  return {static_cast<float>(NumberValue(value[0], spec, At(field, 0))),
          static_cast<float>(NumberValue(value[1], spec, At(field, 1))),
          static_cast<float>(NumberValue(value[2], spec, At(field, 2)))};
}

engine::Vector3 SettingsFieldReader::Vector3(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::Vector3);
  return VectorValue(Present(spec), spec, FieldPath(name));
}

std::vector<engine::Vector3> SettingsFieldReader::Vector3List(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::Vector3List);
  const json& list = ListValue(spec);
  std::vector<engine::Vector3> values;
  for (std::size_t i = 0; i < list.size(); ++i) values.push_back(VectorValue(list[i], spec, At(FieldPath(name), i)));
  return values;
}

// The height comes from the caller and is not range-checked: [4, -7] at height 0.5 becomes (4,
// 0.5, -7).
engine::Vector3 SettingsFieldReader::Point(std::string_view name, float height) {
  const FieldSpec& spec = Spec(name, FieldType::Point);
  const json& value = Present(spec);
  const std::string field = FieldPath(name);
  RequireField(value.is_array() && value.size() == 2, field, "expected a point [x, z]" + Got(value));
  return {static_cast<float>(NumberValue(value[0], spec, At(field, 0))), height,
          static_cast<float>(NumberValue(value[1], spec, At(field, 1)))};
}

// Building the readers checks the keys of every entry, so an unknown key in the last one is
// refused before the caller reads a value from the first. An ObjectList spec must have `entries`
// set, since it is dereferenced for each element.
std::vector<SettingsFieldReader> SettingsFieldReader::Entries(std::string_view name) {
  const FieldSpec& spec = Spec(name, FieldType::ObjectList);
  const json& list = ListValue(spec);
  std::vector<SettingsFieldReader> readers;
  readers.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) readers.emplace_back(list[i], At(FieldPath(name), i), *spec.entries);
  return readers;
}

}  // namespace Orvik
