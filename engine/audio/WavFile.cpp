#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kExtensibleFormat = 0xFFFE;
// Game sounds are seconds long; a bigger file is not one of them.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

bool HasTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// The sub-format of an extensible chunk that holds PCM samples.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint32_t kExtensibleChunkBytes = 40;
constexpr uint16_t kExtensionBytes = 22;

// Reads a format chunk of `size` bytes at `f` into the rate and channel count
// of `out`; false with the reason when it is not a kind the mixer plays or
// not 16-bit mono or stereo PCM at a sound's rate.
bool ReadFormat(const uint8_t* f, uint32_t size, WavData& out, std::string& error) {
  if (size < 16) {
    error = "the format chunk is too short";
    return false;
  }
  const uint16_t format = ReadU16(f);
  const uint16_t channels = ReadU16(f + 2);
  const uint32_t rate = ReadU32(f + 4);
  const uint16_t blockAlign = ReadU16(f + 12);
  const uint16_t bits = ReadU16(f + 14);
  if (format == kExtensibleFormat) {
    // The extension names the encoding; without it the mixer plays nothing.
    if (size < kExtensibleChunkBytes || ReadU16(f + 16) < kExtensionBytes) {
      error = "the extensible format chunk lacks its extension";
      return false;
    }
    if (std::memcmp(f + 24, kPcmSubFormat, sizeof kPcmSubFormat) != 0) {
      error = "only 16-bit PCM is supported (the extensible format holds another encoding)";
      return false;
    }
  } else if (format != kPcmFormat) {
    error = "only 16-bit PCM is supported";
    return false;
  }
  if (bits != 16) {
    error = "only 16-bit PCM is supported";
    return false;
  }
  if (channels < 1 || channels > 2) {
    error = "only mono and stereo are supported";
    return false;
  }
  if (rate < WavFile::minSampleRate || rate > WavFile::maxSampleRate) {
    error = "the sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(WavFile::minSampleRate) +
            ".." + std::to_string(WavFile::maxSampleRate) + " Hz";
    return false;
  }
  // The mixer takes a block that whole frames fill (the samples read the same
  // for each); any other block size it refuses.
  const unsigned frameBytes = 2u * channels;
  if (blockAlign == 0 || frameBytes % blockAlign != 0) {
    error = "the block align " + std::to_string(blockAlign) + " does not fit " + std::to_string(channels) +
            " channel(s) of 16 bits";
    return false;
  }
  out.channels = channels;
  out.sampleRate = static_cast<int>(rate);
  return true;
}

}  // namespace

bool WavFile::Parse(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
  out = {};
  if (bytes.size() < 12 || !HasTag(bytes.data(), "RIFF") || !HasTag(bytes.data() + 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  // The mixer looks for chunks only inside the RIFF chunk's stated size (a
  // size of 0 stands for "unknown"); so does this reader.
  const uint32_t riffSize = ReadU32(bytes.data() + 4);
  const std::size_t chunksEnd = riffSize == 0 ? bytes.size() : std::min<std::size_t>(bytes.size(), 8u + riffSize);
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size() && at < chunksEnd) {
    const uint8_t* header = bytes.data() + at;
    const uint32_t size = ReadU32(header + 4);
    const std::size_t body = at + 8;
    if (size > bytes.size() - body) {
      error = "a chunk runs past the end of the file";
      return false;
    }
    // The first format chunk counts, as for the mixer.
    if (HasTag(header, "fmt ") && !haveFormat) {
      if (!ReadFormat(bytes.data() + body, size, out, error)) return false;
      haveFormat = true;
    } else if (HasTag(header, "data")) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      const std::size_t frameBytes = 2u * static_cast<std::size_t>(out.channels);
      const std::size_t frames = size / frameBytes;
      if (frames == 0) {
        out = {};
        error = "the data chunk holds no whole frame";
        return false;
      }
      const std::size_t count = frames * static_cast<std::size_t>(out.channels);
      out.samples.resize(count);
      const uint8_t* s = bytes.data() + body;
      for (std::size_t i = 0; i < count; ++i) out.samples[i] = static_cast<int16_t>(ReadU16(s + 2 * i));
      return true;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1u);
  }
  out = {};
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

bool WavFile::Read(const std::filesystem::path& path, WavData& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) {
    error = ec ? "cannot be sized" : "too large for a sound";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(bytes, out, error);
}

std::vector<uint8_t> WavFile::Encode(const WavData& data) {
  const uint32_t dataBytes = static_cast<uint32_t>(data.samples.size() * 2);
  const auto channels = static_cast<uint16_t>(data.channels);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kPcmFormat);
  PutU16(out, channels);
  PutU32(out, static_cast<uint32_t>(data.sampleRate));
  PutU32(out, static_cast<uint32_t>(data.sampleRate) * channels * 2);
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t sample : data.samples) PutU16(out, static_cast<uint16_t>(sample));
  return out;
}

bool WavFile::Write(const std::filesystem::path& path, const WavData& data, std::string& error) {
  const std::vector<uint8_t> bytes = Encode(data);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
