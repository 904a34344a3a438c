#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct SdlAudioOptions {
  int frequency = 44100;
  int channels = 2;         // output channels: 1 mono, 2 stereo
  int bufferSamples = 1024;  // per callback; about 23 ms at 44.1 kHz
};

// Plays audio sources through SDL2_mixer. Each source that plays gets a
// mixer channel of its own (reused once the source goes away); each mixer
// group is a channel group whose tag is the group's id, and a channel's
// volume is the source's gain. Clips are loaded from their WAV files with
// Mix_LoadWAV on first play and kept; a clip that cannot be loaded is
// reported once and stays silent.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the audio device; null, with the reason in `error`, when none can
  // be opened (a machine without sound hardware).
  static std::unique_ptr<SdlAudioBackend> Open(const SdlAudioOptions& options, std::string* error);

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  void Release(const AudioSource& source) override;
  void GroupVolumeChanged(const AudioMixerGroup& group) override;
  // Pauses or resumes every mixer channel and the music.
  void SetPaused(bool paused) override;

  // The mixer channel a source plays on, or -1 when it has none.
  int ChannelOf(const AudioSource& source) const;
  // Whether the source's channel is held by SetPaused.
  bool IsPaused(const AudioSource& source) const;

 private:
  SdlAudioBackend() = default;

  struct Voice {
    int channel = -1;
    int groupId = 0;  // 0: no group
    float volume = 1.0f;  // the source's own volume, before the group's gain
  };

  void* ChunkFor(const AudioSource& source);  // Mix_Chunk*, or null
  Voice& VoiceFor(const AudioSource& source);
  int TakeChannel();

  std::unordered_map<const AudioSource*, Voice> _voices;
  std::unordered_map<std::string, void*> _chunks;  // Mix_Chunk* by file; null when it failed to load
  std::vector<int> _freeChannels;
  int _channelCount = 0;
};

// The SDL2_mixer backend, for a program to hand to its World
// (WorldServices::audio). When no device can be opened the game goes on
// silently: one warning line and a HeadlessAudioBackend. The device closes
// with the last owner of the backend (the World, with its scene): let that go
// before SDL_Quit.
std::shared_ptr<AudioBackend> OpenSdlAudio(const SdlAudioOptions& options = {});

}  // namespace engine
