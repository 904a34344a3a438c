/*
 * Holds the backend that a World's audio sources reach through Of, and replaces it on request.
 * Each path that sets the backend leaves it non-null, which backend() relies on when it
 * dereferences the pointer.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

AudioSystem::AudioSystem(World& world) { SetBackend(world.services().audio); }

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() { return World::CurrentSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Of(const Component& component) { return World::SystemOf<AudioSystem>(component); }

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_shared<HeadlessAudioBackend>();
}

RecordingAudioBackend& AudioSystem::UseRecording() {
  auto recorder = std::make_shared<RecordingAudioBackend>();
  // Taken before the move empties `recorder`; it stays valid only while something still owns this
  // recorder.
  RecordingAudioBackend& reference = *recorder;
  _backend = std::move(recorder);
  return reference;
}

RecordingAudioBackend* AudioSystem::recording() { return dynamic_cast<RecordingAudioBackend*>(_backend.get()); }

}  // namespace engine
