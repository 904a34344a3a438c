/*
 * Plays audio sources on SDL2_mixer channels. Play looks up or loads the clip's chunk, finds or
 * takes a channel for the source, and sets the channel's group tag and volume before starting it.
 * The voice map ties a source's address to its channel until Release, so Stop and a later Play use
 * the same one. Chunks are cached by path and freed in the destructor.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Mix_Chunk* AsChunk(void* chunk) { return static_cast<Mix_Chunk*>(chunk); }

// A gain of 1 gives MIX_MAX_VOLUME (128); 0.3 gives 38.4, rounded to 38.
int MixerVolume(float gain) { return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)); }

// NaN fails the comparison and so becomes 0, as a negative volume does; 1.5 becomes 1.
float OwnVolume(const AudioSource& source) {
  return source.volume > 0.0f ? std::min(source.volume, 1.0f) : 0.0f;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const SdlAudioOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error != nullptr) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, options.channels, options.bufferSamples) != 0) {
    if (error != nullptr) *error = Mix_GetError();
    // Subsystems are counted, so this gives back only the reference taken above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  // -1 reads the count without changing it. Pushing downwards leaves channel 0 at the back, where
  // TakeChannel takes from.
  backend->_channelCount = Mix_AllocateChannels(-1);
  for (int channel = backend->_channelCount - 1; channel >= 0; --channel) backend->_freeChannels.push_back(channel);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops first, and the chunks are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : _chunks) {
    if (chunk != nullptr) Mix_FreeChunk(AsChunk(chunk));
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::TakeChannel() {
  if (_freeChannels.empty()) {
    // Doubling from 8 gives 16 and adds channels 15 down to 8, so 8 is taken next.
    const int grown = Mix_AllocateChannels(_channelCount * 2 > 0 ? _channelCount * 2 : 8);
    for (int channel = grown - 1; channel >= _channelCount; --channel) _freeChannels.push_back(channel);
    _channelCount = grown;
  }
  const int channel = _freeChannels.back();
  _freeChannels.pop_back();
  return channel;
}

SdlAudioBackend::Voice& SdlAudioBackend::VoiceFor(const AudioSource& source) {
  auto found = _voices.find(&source);
  if (found != _voices.end()) return found->second;
  Voice voice;
  voice.channel = TakeChannel();
  // References into an unordered_map survive rehashing, so Play can hold the voice. The key is an
  // address: a source must be released before another can occupy it.
  return _voices.emplace(&source, voice).first->second;
}

void* SdlAudioBackend::ChunkFor(const AudioSource& source) {
  const AudioClip& clip = *source.clip;
  const std::string key = clip.path().string();
  auto found = _chunks.find(key);
  if (found != _chunks.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  if (key.empty()) {
    Log::Warning("Audio clip " + Log::Escape(clip.name()) + " has no file to play");
  } else {
    chunk = Mix_LoadWAV(key.c_str());
    if (chunk == nullptr) {
      Log::Warning("Audio clip " + Log::Escape(key) + " cannot be played: " + Mix_GetError());
    }
  }
  // A failed load is stored as null too, so later plays neither retry nor warn again.
  _chunks.emplace(key, chunk);
  return chunk;
}

void SdlAudioBackend::Play(const AudioSource& source) {
  if (source.clip == nullptr) return;
  // The chunk comes first, so a clip that cannot play takes no channel.
  Mix_Chunk* chunk = AsChunk(ChunkFor(source));
  if (chunk == nullptr) return;
  Voice& voice = VoiceFor(source);
  voice.groupId = source.outputAudioMixerGroup != nullptr ? source.outputAudioMixerGroup->id() : 0;
  voice.volume = OwnVolume(source);
  // Tag -1 takes the channel out of a group it had on an earlier Play.
  Mix_GroupChannel(voice.channel, voice.groupId != 0 ? voice.groupId : -1);
  Mix_Volume(voice.channel, MixerVolume(source.gain()));
  Mix_PlayChannel(voice.channel, chunk, source.loop ? -1 : 0);
}

void SdlAudioBackend::Stop(const AudioSource& source) {
  auto found = _voices.find(&source);
  if (found != _voices.end()) Mix_HaltChannel(found->second.channel);
}

bool SdlAudioBackend::IsPlaying(const AudioSource& source) const {
  auto found = _voices.find(&source);
  return found != _voices.end() && Mix_Playing(found->second.channel) != 0;
}

void SdlAudioBackend::Release(const AudioSource& source) {
  auto found = _voices.find(&source);
  if (found == _voices.end()) return;
  Mix_HaltChannel(found->second.channel);
  Mix_GroupChannel(found->second.channel, -1);
  _freeChannels.push_back(found->second.channel);
  _voices.erase(found);
}

void SdlAudioBackend::GroupVolumeChanged(const AudioMixerGroup& group) {
  for (const auto& [source, voice] : _voices) {
    // Uses the volume recorded at the last Play: 0.5 in a group at 0.5 gives 0.25, which is 32 of
    // 128.
    if (voice.groupId == group.id()) Mix_Volume(voice.channel, MixerVolume(voice.volume * group.volume()));
  }
}

int SdlAudioBackend::ChannelOf(const AudioSource& source) const {
  auto found = _voices.find(&source);
  return found != _voices.end() ? found->second.channel : -1;
}

std::shared_ptr<AudioBackend> OpenSdlAudio(const SdlAudioOptions& options) {
  std::string error;
  std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(options, &error);
  if (backend == nullptr) {
    Log::Warning("No audio device could be opened (" + Log::Escape(error) + "); the game goes on without sound");
    return std::make_shared<HeadlessAudioBackend>();
  }
  return backend;
}

bool SdlAudioBackend::IsPaused(const AudioSource& source) const {
  const int channel = ChannelOf(source);
  // The check matters because Mix_Paused(-1) would count the paused channels of all sources.
  return channel >= 0 && Mix_Paused(channel) != 0;
}

void SdlAudioBackend::SetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace engine
