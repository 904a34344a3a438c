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
// sounds ship in. Reading accepts what SDL_mixer plays of that format and
// refuses the rest with a reason, so a clip that loads also plays: a plain or
// an extensible PCM format chunk (the extensible one with its extension), a
// block size that whole frames fill, at least one whole frame of data, the
// chunks found inside the RIFF chunk's stated size (the first format and data
// chunks count; others are skipped). It is stricter where the mixer would
// play something no sound is: a chunk running past the end of the file (a cut
// file), more than two channels, or a rate outside minSampleRate ...
// maxSampleRate (the mixer converts a 1 Hz clip of a thousand frames into
// 176 MB). Nothing is read past the bytes given.
class WavFile {
 public:
  static constexpr uint32_t minSampleRate = 8000;
  static constexpr uint32_t maxSampleRate = 384000;

  static bool Parse(const std::vector<uint8_t>& bytes, WavData& out, std::string& error);
  static bool Read(const std::filesystem::path& path, WavData& out, std::string& error);
  static std::vector<uint8_t> Encode(const WavData& data);
  static bool Write(const std::filesystem::path& path, const WavData& data, std::string& error);
};

}  // namespace engine
