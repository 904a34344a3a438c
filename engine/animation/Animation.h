#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayback.h"

namespace engine {

// Plays simple clips on its object, one at a time (a pulse, a bounce, a
// fade): no states, just clips by name. Advanced in the frame's animation
// step after the animators, like them: tracks applied, events raised at
// their time to the object's AnimationEventReceiver components. A clip that
// does not loop stops playing at its end (after its last pose and events);
// the object keeps that pose. Deactivating or disabling it stops playback.
class Animation : public Behaviour {
 public:
  // The default clip; designer-set. It is one of the clips by name too.
  std::shared_ptr<const AnimationClip> clip;
  // Play the default clip whenever the component becomes active and enabled.
  bool playAutomatically = true;

  // Adds a clip to play by its name; one of the same name is replaced.
  void AddClip(std::shared_ptr<const AnimationClip> added);
  // The default clip or an added one with that name, or null.
  const AnimationClip* GetClip(std::string_view clipName) const;
  // The default clip (if any) first, then the added ones.
  int GetClipCount() const;

  // Plays the default clip from its start (again from the start if it was
  // playing). False, with a warning, when there is none or the component is
  // not active and enabled.
  bool Play();
  bool Play(std::string_view clipName);
  // Stops where it is; the object keeps the pose.
  void Stop();

  bool isPlaying() const { return _playing; }
  bool IsPlaying(std::string_view clipName) const;
  // The clip playing, or null.
  const AnimationClip* playingClip() const { return _playing ? _playback.clip() : nullptr; }
  // Seconds into the playing clip (not wrapped); 0 when none plays.
  float time() const { return _playing ? static_cast<float>(_playback.time()) : 0.0f; }

  Animation();
  ~Animation() override;

 private:
  friend class AnimationSystem;
  struct Hooks;

  std::shared_ptr<const AnimationClip> Find(std::string_view clipName) const;
  bool PlayClip(const std::shared_ptr<const AnimationClip>& played, std::string_view clipName);
  void Step(float dt);

  std::vector<std::shared_ptr<const AnimationClip>> _clips;
  detail::ClipPlayback _playback;
  uint32_t _playSerial = 0;
  bool _playing = false;
};

}  // namespace engine
