/*
 * Builds WAV files in memory from a description of their header. A WavLayout starts as a valid
 * stereo 16-bit file, a WavHeaderKind changes some of its fields and says whether the reader
 * accepts the outcome, and BuildWav writes the bytes without checking that the fields agree. Sizes
 * and alignments are therefore free to contradict the real contents, which is how the broken files
 * come about. The samples follow PatternSample, so a test can tell whether the right bytes were
 * read.
 */
#pragma once

// WAV files of every header kind the reader must judge as SDL_mixer does,
// shared by the reader's tests and the check against the mixer itself.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// The fields of a RIFF/WAVE file, ready to be spoiled one at a time.
struct WavLayout {
  uint16_t format = 1;
  uint16_t channels = 2;
  uint32_t rate = 22050;
  // Bytes per frame, here 2 channels of 2 bytes. It is not derived, so a kind that changes
  // channels or bits must set it as well to stay consistent.
  uint16_t blockAlign = 4;
  uint16_t bits = 16;
  uint32_t formatBytes = 16;  // 16, 18, or at least 40 for the extension
  // The size the extension claims: 2 bytes of valid bits, 4 of speaker mask and 16 of GUID make
  // 22. It is written when formatBytes is at least 18.
  uint16_t extensionBytes = 22;
  uint8_t subFormat = 1;  // first byte of the sub-format GUID: 1 PCM, 3 float
  uint32_t dataBytes = 400;
  uint32_t dataBytesPresent = 400;  // fewer than dataBytes: a cut file
  bool dataFirst = false;
  bool secondFormatWithAlign0 = false;
  // Zero or more is written as it stands, and riffSizeCut is then ignored.
  int riffSize = -1;  // -1: the true size
  int riffSizeCut = 0;  // bytes taken off the true size
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}
// Copies exactly four characters, so the tag must have at least four.
inline void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Sample i of the data, as the reader returns it.
inline int16_t PatternSample(std::size_t i) { return static_cast<int16_t>(1000 + (i * 37) % 9000); }

// Writes the format and data chunks separately, joins them behind "WAVE" in the order the layout
// asks for, and puts the RIFF header in front last, when the body's size is known.
inline std::vector<uint8_t> BuildWav(const WavLayout& l) {
  // The alignment is a parameter because the optional second format chunk differs from the first
  // in that field alone.
  auto formatChunk = [&l](uint16_t blockAlign) {
    std::vector<uint8_t> f;
    PutU16(f, l.format);
    PutU16(f, l.channels);
    PutU32(f, l.rate);
    // Bytes per second: 22050 * 2 * 16 / 8 = 88200 for the default layout.
    PutU32(f, l.rate * l.channels * l.bits / 8);
    PutU16(f, blockAlign);
    PutU16(f, l.bits);
    if (l.formatBytes >= 18) PutU16(f, l.extensionBytes);
    if (l.formatBytes >= 40) {
      PutU16(f, l.bits);  // valid bits
      PutU32(f, l.channels == 1 ? 4 : 3);  // speaker mask
      const uint8_t guid[16] = {l.subFormat, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
      f.insert(f.end(), guid, guid + 16);
    }
    // Fits the fields to the claimed size: 48 adds 8 zero bytes after the 40 written, while 14
    // cuts off the bits per sample.
    f.resize(l.formatBytes, 0);
    std::vector<uint8_t> chunk;
    PutTag(chunk, "fmt ");
    PutU32(chunk, l.formatBytes);
    chunk.insert(chunk.end(), f.begin(), f.end());
    // RIFF chunks start on even offsets. The 8 header bytes do not change whether the size is odd.
    if (chunk.size() & 1u) chunk.push_back(0);
    return chunk;
  };
  std::vector<uint8_t> data;
  PutTag(data, "data");
  PutU32(data, l.dataBytes);
  // Writes whole samples only; an odd last byte is added below.
  for (std::size_t i = 0; 2 * i + 1 < l.dataBytesPresent; ++i) PutU16(data, static_cast<uint16_t>(PatternSample(i)));
  if (l.dataBytesPresent & 1u) data.push_back(7);
  // A cut file gets no padding, since it has to end right where its data stops.
  if (l.dataBytes == l.dataBytesPresent && (l.dataBytes & 1u)) data.push_back(0);

  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  const std::vector<uint8_t> format = formatChunk(l.blockAlign);
  if (l.dataFirst) body.insert(body.end(), data.begin(), data.end());
  body.insert(body.end(), format.begin(), format.end());
  if (l.secondFormatWithAlign0) {
    const std::vector<uint8_t> second = formatChunk(0);
    body.insert(body.end(), second.begin(), second.end());
  }
  if (!l.dataFirst) body.insert(body.end(), data.begin(), data.end());
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 + 24 + 8 + 400 = 436 by default. Taking off 300
  // leaves 136, which ends 100 bytes into the samples.
  PutU32(out, l.riffSize >= 0 ? static_cast<uint32_t>(l.riffSize)
                              : static_cast<uint32_t>(body.size()) - static_cast<uint32_t>(l.riffSizeCut));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

struct WavHeaderKind {
  const char* name;
  // Applied to a default layout, so it names just what differs from plain PCM.
  std::function<void(WavLayout&)> change;
  bool accepted;
  // False where the reader is stricter than the mixer on purpose.
  bool asTheMixer = true;
};

// Three groups: kinds that load, kinds that both reader and mixer refuse, and kinds that the
// reader alone refuses. A new kind should spoil one thing and keep the other fields consistent, as
// mono does by setting the alignment to 2, so that a refusal has one cause. The RIFF size of 4 +
// 24 covers "WAVE" and the format chunk and so stops just before the data.
inline std::vector<WavHeaderKind> WavHeaderKinds() {
  return {
      {"plain PCM", [](WavLayout&) {}, true},
      {"plain PCM, mono", [](WavLayout& l) { l.channels = 1; l.blockAlign = 2; }, true},
      {"a format chunk of 18 bytes", [](WavLayout& l) { l.formatBytes = 18; l.extensionBytes = 0; }, true},
      {"extensible PCM", [](WavLayout& l) { l.format = 0xFFFE; l.formatBytes = 40; }, true},
      {"extensible PCM in a longer chunk", [](WavLayout& l) { l.format = 0xFFFE; l.formatBytes = 48; }, true},
      {"block align 1", [](WavLayout& l) { l.blockAlign = 1; }, true},
      {"block align 2", [](WavLayout& l) { l.blockAlign = 2; }, true},
      {"a RIFF size of 0", [](WavLayout& l) { l.riffSize = 0; }, true},
      {"a RIFF size past the end", [](WavLayout& l) { l.riffSize = 0x7FFFFFF0; }, true},
      {"a RIFF size ending inside the data", [](WavLayout& l) { l.riffSizeCut = 300; }, true},
      {"a second format chunk", [](WavLayout& l) { l.secondFormatWithAlign0 = true; }, true},
      {"a half frame after the data", [](WavLayout& l) { l.dataBytes = l.dataBytesPresent = 402; }, true},
      {"rate 8000 Hz", [](WavLayout& l) { l.rate = 8000; }, true},
      {"rate 384000 Hz", [](WavLayout& l) { l.rate = 384000; }, true},

      {"format 0xFFFE in 16 bytes", [](WavLayout& l) { l.format = 0xFFFE; }, false},
      {"format 0xFFFE in 18 bytes", [](WavLayout& l) { l.format = 0xFFFE; l.formatBytes = 18; }, false},
      {"extensible with a short extension", [](WavLayout& l) { l.format = 0xFFFE; l.formatBytes = 40; l.extensionBytes = 21; },
       false},
      {"extensible float", [](WavLayout& l) { l.format = 0xFFFE; l.formatBytes = 40; l.subFormat = 3; }, false},
      {"extensible of no known encoding", [](WavLayout& l) { l.format = 0xFFFE; l.formatBytes = 40; l.subFormat = 0; },
       false},
      {"block align 0", [](WavLayout& l) { l.blockAlign = 0; }, false},
      {"block align 65535", [](WavLayout& l) { l.blockAlign = 65535; }, false},
      {"block align 3", [](WavLayout& l) { l.blockAlign = 3; }, false},
      {"block align 8", [](WavLayout& l) { l.blockAlign = 8; }, false},
      {"an empty data chunk", [](WavLayout& l) { l.dataBytes = l.dataBytesPresent = 0; }, false},
      {"data shorter than a frame", [](WavLayout& l) { l.dataBytes = l.dataBytesPresent = 2; }, false},
      {"a RIFF size ending before the data", [](WavLayout& l) { l.riffSize = 4 + 24; }, false},
      {"data before the format", [](WavLayout& l) { l.dataFirst = true; }, false},
      {"a format chunk of 14 bytes", [](WavLayout& l) { l.formatBytes = 14; }, false},
      {"another encoding", [](WavLayout& l) { l.format = 2; }, false},

      {"rate 1 Hz", [](WavLayout& l) { l.rate = 1; }, false, false},
      {"rate 7999 Hz", [](WavLayout& l) { l.rate = 7999; }, false, false},
      {"8-bit", [](WavLayout& l) { l.bits = 8; l.blockAlign = 2; }, false, false},
      {"three channels", [](WavLayout& l) { l.channels = 3; l.blockAlign = 6; }, false, false},
      {"a data chunk cut short", [](WavLayout& l) { l.dataBytes = 800; }, false, false},
  };
}

inline std::vector<uint8_t> WavOfKind(const WavHeaderKind& kind) {
  WavLayout layout;
  kind.change(layout);
  return BuildWav(layout);
}

}  // namespace engine::testing
