#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class Component;
class RecordingAudioBackend;

// The audio of one World: the backend its audio sources play through. It is
// the one the program handed to the World (WorldServices::audio), else a
// HeadlessAudioBackend, so the simulator and tests link no device library.
class AudioSystem : public SceneSystem {
 public:
  static constexpr World::Stage kStage = World::Stage::Audio;
  static constexpr uint8_t kPhases = 0;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  // The current World's (made if needed), or null with no current scene.
  static AudioSystem* current();
  // The system of the component's scene (made if needed), or null outside
  // any scene.
  static AudioSystem* Of(const Component& component);

  AudioBackend& backend() { return *_backend; }
  // Null puts a fresh HeadlessAudioBackend in its place.
  void SetBackend(std::shared_ptr<AudioBackend> backend);
  // Holds or resumes everything the backend plays (see AudioBackend::SetPaused).
  void SetPaused(bool paused) { backend().SetPaused(paused); }
  // Installs a fresh recorder and returns it (for tests).
  RecordingAudioBackend& UseRecording();
  // The installed recorder, or null when the backend is another kind.
  RecordingAudioBackend* recording();

 private:
  std::shared_ptr<AudioBackend> _backend;
};

}  // namespace engine
