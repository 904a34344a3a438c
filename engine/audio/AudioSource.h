#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays one clip at a time into a mixer group through the installed audio
// backend (AudioSystem). Defines no frame callback, so it costs a frame
// nothing; disabling, deactivating or destroying it silences it.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  // Where it plays into; null plays straight into the mixer at full gain.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
  bool loop = false;
  float volume = 1.0f;

  // Starts `clip` from its beginning, cutting what this source played. Does
  // nothing without a clip; on a disabled or inactive source a warning line.
  void Play();
  void Stop();
  bool isPlaying() const;

  // volume (0..1) times the output group's volume.
  float gain() const;

  AudioSource();
};

}  // namespace engine
