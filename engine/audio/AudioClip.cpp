/*
 * Describes a sound from its WAV file: Load decodes the whole file, keeps the format and frame
 * count, and lets the samples go with the local WavData.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, int64_t frames, std::filesystem::path path)
    : _name(std::move(name)), _path(std::move(path)), _frequency(frequency), _channels(channels), _frames(frames) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  WavData data;
  std::string error;
  if (!WavFile::Read(path, data, error)) {
    Log::Error("Audio clip " + Log::Escape(path.string()) + " cannot be read: " + error);
    return nullptr;
  }
  // The stem drops the directory and extension, so sounds/tap.wav is named "tap".
  return std::make_shared<AudioClip>(path.stem().string(), data.sampleRate, data.channels, data.frames(), path);
}

}  // namespace engine
