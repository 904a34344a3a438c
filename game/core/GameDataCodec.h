#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfDocument.h"
#include "game/core/GameData.h"

namespace Orvik {

// GameData as an MS-NRBF stream, byte for byte the way the reference binary
// formatter writes the record (class Orvik.GameData in the game library, the
// map as the runtime's generic Dictionary of the Currency enum). Every save
// the game writes has this one layout, so reading accepts exactly it: a
// class, library or member name or a member type that differs, a member
// missing or unknown, means a damaged file and gives an error, never a record
// filled with defaults. Values, the id numbering, the record order and the
// member order may differ, and bytes after the end record are ignored.
class GameDataCodec {
 public:
  static constexpr std::string_view libraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view recordClassName = "Orvik.GameData";
  static constexpr std::string_view currencyClassName = "Orvik.Currency";

  struct DecodeResult {
    std::optional<GameData> data;
    std::string error;  // why the bytes are not a GameData record, ending in "at offset N"
  };

  static std::vector<std::uint8_t> Encode(const GameData& data);
  // The object graph Encode writes (tests change it to build variants).
  static engine::NrbfDocument ToDocument(const GameData& data);
  static DecodeResult Decode(std::span<const std::uint8_t> bytes);

  // The bucket count the runtime's dictionary has after `count` insertions
  // into a new one: 0 before any, 3 up to 3, 7 up to 7, then the next prime
  // at least twice the previous size each time it fills up.
  static std::int32_t HashSizeFor(std::size_t count);
};

}  // namespace Orvik
