#pragma once

namespace engine {

class AudioMixerGroup;
class AudioSource;

// What plays the audio sources' clips: the SDL2_mixer device
// (engine/platform/sdl), the headless clock (HeadlessAudioBackend) or the
// recorder of the tests. Sources keep no backend state, so a backend can be
// swapped at any time; the new one knows no source until it plays.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the source's clip from its beginning (source.clip is not null),
  // with the source's loop flag and gain, cutting what it played before.
  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  // The source was disabled or is being destroyed: silence it and forget it.
  virtual void Release(const AudioSource& source) = 0;
  // The group's gain changed; sources playing into it follow.
  virtual void GroupVolumeChanged(const AudioMixerGroup& group) { (void)group; }
  // Holds everything playing where it is (the program went to the
  // background) or lets it go on from there. Sources stay playing meanwhile.
  virtual void SetPaused(bool paused) { (void)paused; }
};

}  // namespace engine
