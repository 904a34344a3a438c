#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound an audio source can play: its name (the file's stem), the WAV file
// it came from, and its format and length. The backends read the file
// themselves (the SDL one through SDL2_mixer); the headless ones need only
// the length.
class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, int64_t frames, std::filesystem::path path = {});

  // Reads a 16-bit PCM WAV file; null with an error line naming the file
  // when it cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

  const std::string& name() const { return _name; }
  const std::filesystem::path& path() const { return _path; }
  int frequency() const { return _frequency; }
  int channels() const { return _channels; }
  int64_t samples() const { return _frames; }  // sample frames, per channel
  // Seconds.
  double length() const { return _frequency > 0 ? static_cast<double>(_frames) / _frequency : 0.0; }

 private:
  std::string _name;
  std::filesystem::path _path;
  int _frequency = 0;
  int _channels = 0;
  int64_t _frames = 0;
};

}  // namespace engine
