// libFuzzer target: the MS-NRBF reader and the GameData decoder on arbitrary
// bytes. Any crash, sanitizer report or broken round trip is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/core/GameDataCodec.h"

namespace {

bool SameRecord(const Orvik::GameData& a, const Orvik::GameData& b) {
  return a.accounts == b.accounts && a.gameLevel == b.gameLevel && a.playerStartLevel == b.playerStartLevel &&
         a.purchaseCount == b.purchaseCount && a.battleCount == b.battleCount &&
         a.arenaBattleCount == b.arenaBattleCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;
  const std::span<const std::uint8_t> bytes(data, size);

  engine::NrbfReadResult read = engine::NrbfReader::Read(bytes);
  if (read.ok()) {
    // Whatever graph the reader accepts, the writer must be able to write.
    const std::vector<std::uint8_t> written = engine::NrbfWriter::Write(*read.document);
    if (written.empty()) __builtin_trap();
    (void)engine::NrbfReader::Read(written);
  } else if (read.errorOffset > size) {
    __builtin_trap();
  }

  Orvik::GameDataCodec::DecodeResult decoded = Orvik::GameDataCodec::Decode(bytes);
  if (decoded.data) {
    // A record the game accepts comes back unchanged from its own bytes.
    Orvik::GameDataCodec::DecodeResult again = Orvik::GameDataCodec::Decode(Orvik::GameDataCodec::Encode(*decoded.data));
    if (!again.data || !SameRecord(*again.data, *decoded.data)) __builtin_trap();
  }
  return 0;
}
