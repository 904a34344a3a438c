#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scene/SettingsFieldTable.h"
#include "engine/math/Math.h"

namespace Orvik {

// A fault in one field of a content file. The loaders throw it while reading
// and turn it into their error line; it never leaves them.
struct FieldError {
  std::string field;  // "metas[2].name"; empty for the document itself
  std::string message;

  // The loader's error line: `file: field "metas[2].name": message`, or
  // `file: message` for the document itself.
  std::string Line(const std::string& file) const;
};

// Throws FieldError unless `condition` holds.
void RequireField(bool condition, std::string field, std::string message);

// Reads one object of a content file through its field table: every key
// must be listed, every listed field that is not optional must be there, and
// every value must have its type and lie in its range. Each fault throws a
// FieldError naming the field.
class SettingsFieldReader {
 public:
  // Refuses a value that is not an object, and any key the table does not
  // list (checked first, so a misspelling is named as such rather than as a
  // missing field).
  SettingsFieldReader(const nlohmann::json& object, std::string path, const FieldTable& table);

  bool Has(std::string_view name) const;
  float Float(std::string_view name);
  int Int(std::string_view name);
  // Integers whose range goes past 32 bits (seeds).
  int64_t Whole(std::string_view name);
  std::string Text(std::string_view name);
  // The index of the value among the field's choices.
  std::size_t Choice(std::string_view name);
  std::vector<int> IntList(std::string_view name);
  engine::Vector3 Vector3(std::string_view name);
  std::vector<engine::Vector3> Vector3List(std::string_view name);
  // A horizontal point [x, z], placed at `height`.
  engine::Vector3 Point(std::string_view name, float height);
  // A reader for each entry of a list of objects.
  std::vector<SettingsFieldReader> Entries(std::string_view name);

  // "metas[2].name": where a field of this object sits in its file.
  std::string FieldPath(std::string_view name) const;
  static std::string At(const std::string& list, std::size_t index);

 private:
  // The value of a field that must be present.
  const nlohmann::json& Present(const FieldSpec& spec) const;
  double NumberValue(const nlohmann::json& value, const FieldSpec& spec, const std::string& field) const;
  int64_t IntegerValue(const nlohmann::json& value, const FieldSpec& spec, const std::string& field) const;
  const nlohmann::json& ListValue(const FieldSpec& spec) const;
  engine::Vector3 VectorValue(const nlohmann::json& value, const FieldSpec& spec, const std::string& field) const;
  // Checks the type the code reads against the table's, and the bound to
  // another field once the value is known.
  const FieldSpec& Spec(std::string_view name, FieldType type) const;
  void CheckNotBelow(const FieldSpec& spec, double value);

  const nlohmann::json* _object;
  std::string _path;
  const FieldTable* _table;
  // Numbers read so far, for the bounds of later fields.
  std::map<std::string_view, double> _read;
};

}  // namespace Orvik
