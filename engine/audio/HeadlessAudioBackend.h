#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing aloud: a source is playing from its Play until its clip's
// length of game time has passed (for ever when looping) or it is stopped.
// The backend of the headless simulator and of a device without sound.
class HeadlessAudioBackend : public AudioBackend {
 public:
  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  void Release(const AudioSource& source) override;

 private:
  struct Voice {
    double startTime = 0.0;
    double length = 0.0;
    bool loop = false;
  };
  std::unordered_map<const AudioSource*, Voice> _voices;
};

}  // namespace engine
