#pragma once

#include <string>
#include <vector>

#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {

// The headless backend that also writes down every play and stop, for tests.
class RecordingAudioBackend : public HeadlessAudioBackend {
 public:
  enum class Kind { Play, Stop };

  struct Event {
    Kind kind = Kind::Play;
    const AudioSource* source = nullptr;  // for comparing only: it may be gone
    std::string clip;                     // the clip's name
    std::string group;                    // the output group's name, or empty
    float gain = 1.0f;                    // the source's volume times its group's
    bool loop = false;
    int frame = 0;                        // Time::frameCount() when it happened
  };

  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  void SetPaused(bool paused) override { pauses.push_back(paused); }

  // The names of the clips played, in order.
  std::vector<std::string> PlayedClips() const;

  std::vector<Event> events;
  // Each SetPaused, in order.
  std::vector<bool> pauses;
};

}  // namespace engine
