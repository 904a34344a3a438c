#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

// The process's one audio backend, reached from anywhere on the main thread.
// Until a program installs its own (UseSdlAudio in engine/platform/sdl) it is
// a HeadlessAudioBackend, so the simulator and tests link no device library.
class AudioSystem {
 public:
  static AudioBackend& backend();
  // Null puts a fresh HeadlessAudioBackend in its place.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Holds or resumes everything the backend plays (see AudioBackend::SetPaused).
  static void SetPaused(bool paused) { backend().SetPaused(paused); }

  // Installs a fresh recorder and returns it (for tests).
  static RecordingAudioBackend& UseRecording();
  // The installed recorder, or null when the backend is another kind.
  static RecordingAudioBackend* recording();

  // Back to a fresh HeadlessAudioBackend.
  static void ResetStatics();
};

}  // namespace engine
