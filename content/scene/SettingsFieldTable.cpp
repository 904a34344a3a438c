/*
 * Finds a table's fields by linear search and words their bounds for the messages of the field
 * reader.
 */
#include "content/scene/SettingsFieldTable.h"

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace Orvik {

// The reference points into `fields`, so it holds only while that vector is unchanged.
const FieldSpec& FieldTable::Field(std::string_view fieldName) const {
  for (const FieldSpec& spec : fields) {
    if (spec.name == fieldName) return spec;
  }
  std::fprintf(stderr, "the field table %.*s lists no field %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(fieldName.size()), fieldName.data());
  std::abort();
}

bool FieldTable::Lists(std::string_view fieldName) const {
  for (const FieldSpec& spec : fields) {
    if (spec.name == fieldName) return true;
  }
  return false;
}

std::string FieldTable::Names() const {
  std::string names;
  for (const FieldSpec& spec : fields) {
    if (!names.empty()) names += ", ";
    names += spec.name;
  }
  return names;
}

std::string ShowNumber(double value) {
  std::ostringstream text;
  // Ten digits show 4294967295 in full; the stream's default of six would give 4.29497e+09.
  text << std::setprecision(10) << value;
  return text.str();
}

std::string ValueRangeText(const FieldSpec& spec) {
  if (spec.aboveMin) return "above " + ShowNumber(spec.min) + ", at most " + ShowNumber(spec.max);
  return "from " + ShowNumber(spec.min) + " to " + ShowNumber(spec.max);
}

std::string CountRangeText(const FieldSpec& spec) {
  // Two equal counts of 2 read "exactly 2" rather than "from 2 to 2".
  if (spec.minCount == spec.maxCount) return "exactly " + std::to_string(spec.minCount);
  return "from " + std::to_string(spec.minCount) + " to " + std::to_string(spec.maxCount);
}

}  // namespace Orvik
