#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/serialization/NrbfDocument.h"

namespace engine {

struct NrbfReadResult {
  std::optional<NrbfDocument> document;
  // When reading failed: what was wrong, ending in "at offset N".
  std::string error;
  std::size_t errorOffset = 0;

  bool ok() const { return document.has_value(); }
};

// Reads one MS-NRBF stream, from its header to MessageEnd (bytes after
// MessageEnd are ignored). Every length, count and id is checked against the
// bytes that remain and against fixed caps, references must resolve, ids must
// be unique and nesting is bounded, so damaged or hostile input gives an error
// and never a crash, a hang or an unbounded allocation.
class NrbfReader {
 public:
  static constexpr std::int32_t maxMemberCount = 4096;
  static constexpr std::int32_t maxArrayLength = 1 << 20;
  static constexpr int maxDepth = 64;
  // The document a stream describes may take this many bytes, plus
  // modelBytesPerInputByte for each byte of the stream. Runs of nulls and
  // ClassWithId records (which repeat their class's names) describe much in
  // a few bytes; this keeps what they cost in proportion to the input.
  static constexpr std::size_t baseModelBytes = 1 << 20;
  static constexpr std::size_t modelBytesPerInputByte = 128;

  static NrbfReadResult Read(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
