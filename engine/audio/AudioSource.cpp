/*
 * Forwards each call of a source to the backend of its scene's AudioSystem, looked up anew every
 * time, so a swapped backend takes effect at the next call. The source itself holds only settings,
 * no playing state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Runs on disabling and again on destroying, so a backend must accept a Release for a source it
// has already forgotten.
void ReleaseSource(Behaviour& b) {
  if (AudioSystem* audio = AudioSystem::Of(b)) audio->backend().Release(static_cast<AudioSource&>(b));
}
const SystemHooks kAudioSourceHooks{nullptr, ReleaseSource, ReleaseSource};
}  // namespace

AudioSource::AudioSource() { SetSystemHooks(kAudioSourceHooks); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Cannot play a disabled audio source on " + gameObject()->name());
    return;
  }
  if (clip == nullptr) return;
  if (AudioSystem* audio = AudioSystem::Of(*this)) audio->backend().Play(*this);
}

void AudioSource::Stop() {
  if (!isActiveAndEnabled()) return;
  if (AudioSystem* audio = AudioSystem::Of(*this)) audio->backend().Stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!isActiveAndEnabled()) return false;
  AudioSystem* audio = AudioSystem::Of(*this);
  return audio != nullptr && audio->backend().IsPlaying(*this);
}

float AudioSource::gain() const {
  // Own volume 0.5 into a group at 0.4 gives 0.2; 1.5 counts as 1, and a negative or NaN volume as
  // 0.
  const float own = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
  return outputAudioMixerGroup != nullptr ? own * outputAudioMixerGroup->volume() : own;
}

}  // namespace engine
