#include "engine/audio/AudioSystem.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {
namespace {
std::unique_ptr<AudioBackend>& installed() {
  static std::unique_ptr<AudioBackend> backend;
  return backend;
}
}  // namespace

AudioBackend& AudioSystem::backend() {
  auto& backend = installed();
  if (!backend) backend = std::make_unique<HeadlessAudioBackend>();
  return *backend;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  installed() = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

RecordingAudioBackend& AudioSystem::UseRecording() {
  auto recorder = std::make_unique<RecordingAudioBackend>();
  RecordingAudioBackend& reference = *recorder;
  installed() = std::move(recorder);
  return reference;
}

RecordingAudioBackend* AudioSystem::recording() { return dynamic_cast<RecordingAudioBackend*>(installed().get()); }

void AudioSystem::ResetStatics() { installed() = std::make_unique<HeadlessAudioBackend>(); }

}  // namespace engine
