#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// 16-bit PCM sound as a WAV file holds it: interleaved samples of one or two
// channels at a sample rate.
struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved, samples.size() / channels frames

  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
  // Seconds of sound; 0 when the rate is unknown.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

// Reads and writes RIFF/WAVE files of 16-bit PCM, the format the game's
// sounds ship in. Chunks other than "fmt " and "data" are skipped. A file
// that is not such a WAV (wrong tags, another encoding, a length that runs
// past the end, more than two channels, a rate outside 1 Hz..384 kHz) is
// refused with a reason; nothing is read past the bytes given.
class WavFile {
 public:
  static bool Parse(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);
  static bool Read(const std::filesystem::path& path, WavData& out, std::string& error);
  static std::vector<uint8_t> Encode(const WavData& data);
  static bool Write(const std::filesystem::path& path, const WavData& data, std::string& error);
};

}  // namespace engine
