#include "engine/audio/AudioSystem.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSystem::AudioSystem(World& world) { SetBackend(world.services().audio); }

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
  World* world = World::current();
  return world != nullptr ? &world->Get<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Of(const Component& component) {
  Scene* scene = component.gameObject()->scene();
  return scene != nullptr ? &scene->world().Get<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
  _backend = backend ? std::move(backend) : std::make_shared<HeadlessAudioBackend>();
}

RecordingAudioBackend& AudioSystem::UseRecording() {
  auto recorder = std::make_shared<RecordingAudioBackend>();
  RecordingAudioBackend& reference = *recorder;
  _backend = std::move(recorder);
  return reference;
}

RecordingAudioBackend* AudioSystem::recording() { return dynamic_cast<RecordingAudioBackend*>(_backend.get()); }

}  // namespace engine
