#pragma once

#include <cstdint>
#include <vector>

#include "engine/serialization/NrbfDocument.h"

namespace engine {

// Writes a document as one MS-NRBF stream, laid out the way the reference
// binary formatter lays it out, so the same graph always gives the same bytes:
// - ids come from one counter shared by objects and libraries: the root is 1,
//   a referenced object gets the next number when it is first met as a value,
//   a library when the first record that needs it is written, and a value type
//   (written inline) the next number negated when it is written; an object
//   met again is a MemberReference to its id (the runtime never shares a
//   value-type object, so this only keeps odd graphs finite);
// - referenced objects are written after the object that refers to them, in
//   the order they were first met (a queue), each once;
// - a class's first record carries its member names and types; later objects
//   of the same class are ClassWithId records pointing at that first one;
// - strings are written inline the first time and referenced afterwards;
// - arrays of primitives, of objects and of strings use the single-array
//   records; other arrays a single BinaryArray; runs of nulls inside arrays
//   are one null record.
// Object ids stored in the document are ignored.
class NrbfWriter {
 public:
  static constexpr int maxDepth = 64;

  // A document without a root gives an empty result.
  static std::vector<std::uint8_t> Write(const NrbfDocument& document);
};

}  // namespace engine
