/*
 * Plays one clip at a time on an object, chosen by name or by default. The hooks register the
 * component with the AnimationSystem while it is enabled, PlayClip starts the playback, and Step
 * advances it, applies the pose and raises events. Every successful play and every stop changes
 * _playSerial, which is how Step notices that an event handler has changed the playback.
 */
#include "engine/animation/Animation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/animation/AnimationSystem.h"

namespace engine {

struct Animation::Hooks {
  static const SystemHooks table;
  static void Enabled(Behaviour& b) {
    auto& animation = static_cast<Animation&>(b);
    if (AnimationSystem* system = AnimationSystem::Of(animation)) system->Add(&animation);
    if (animation.playAutomatically && animation.clip != nullptr) animation.Play();
  }
  static void Disabled(Behaviour& b) {
    auto& animation = static_cast<Animation&>(b);
    animation.Stop();
    if (AnimationSystem* system = AnimationSystem::Existing(animation)) system->Remove(&animation);
  }
};

// Disabled fills two of the slots; repeating its Stop merely changes the serial again.
const SystemHooks Animation::Hooks::table{Enabled, Disabled, Disabled};

Animation::Animation() { SetSystemHooks(Hooks::table); }

// Leaves the system here too, so that it does not keep a pointer to a destroyed component.
Animation::~Animation() {
  if (AnimationSystem* system = AnimationSystem::Existing(*this)) system->Remove(this);
}

// Only the list changes. The playback is not touched, so replacing a clip that is playing takes
// effect at the next Play.
void Animation::AddClip(std::shared_ptr<const AnimationClip> added) {
  if (added == nullptr) return;
  for (auto& existing : _clips) {
    if (existing->name() == added->name()) {
      existing = std::move(added);
      return;
    }
  }
  _clips.push_back(std::move(added));
}

std::shared_ptr<const AnimationClip> Animation::Find(std::string_view clipName) const {
  // The default clip is checked first, so it hides an added clip of the same name.
  if (clip != nullptr && clip->name() == clipName) return clip;
  for (const auto& c : _clips) {
    if (c->name() == clipName) return c;
  }
  return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view clipName) const { return Find(clipName).get(); }

int Animation::GetClipCount() const {
  int count = clip != nullptr ? 1 : 0;
  for (const auto& c : _clips) {
    // Compares pointers, not names: a default clip that was also added counts once.
    if (c != clip) ++count;
  }
  return count;
}

bool Animation::Play() { return PlayClip(clip, clip != nullptr ? std::string_view(clip->name()) : "(default clip)"); }

bool Animation::Play(std::string_view clipName) { return PlayClip(Find(clipName), clipName); }

bool Animation::PlayClip(const std::shared_ptr<const AnimationClip>& played, std::string_view clipName) {
  // Messages are built only when something is wrong: playing allocates nothing.
  const auto warn = [this](const std::string& what) { Log::Warning("Animation on '" + name() + "': " + what); };
  if (played == nullptr) {
    warn("no clip named \"" + std::string(clipName) + "\"");
    return false;
  }
  if (!isActiveAndEnabled()) {
    warn("not active, \"" + std::string(clipName) + "\" not played");
    return false;
  }
  // Reached only after both checks, so a failed call leaves the current playback running.
  _playback.Start(played, 0.0);
  _playing = true;
  ++_playSerial;
  return true;
}

void Animation::Stop() {
  _playing = false;
  ++_playSerial;
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return _playing && _playback.clip() != nullptr && _playback.clip()->name() == clipName;
}

void Animation::Step(float dt) {
  if (!_playing) return;
  const detail::ClipPlayback::Span span = _playback.Advance(static_cast<double>(dt));
  const std::shared_ptr<const AnimationClip> played = _playback.sharedClip();  // an event may replace it
  // The pose is applied before the events, so handlers see the object as it is at this step.
  if (!played->tracks().empty()) played->Sample(*gameObject(), _playback.clipTime());

  const Ref<Animation> self(this);
  const uint32_t serial = _playSerial;
  const bool whole = detail::ClipPlayback::RaiseEvents(*played, span, [&](const AnimationEvent& event) {
    AnimationSystem::RaiseEvent(*gameObject(), event.name);
    // A handler may destroy this component, so self is tested before any member is read. If a
    // handler plays another clip, the serial moves on, say from 4 to 5, and the old clip's
    // remaining events are dropped.
    return self && _playSerial == serial && isActiveAndEnabled();
  });
  // Ended, unless an event played something else meanwhile.
  if (whole && _playback.finished()) _playing = false;
}

}  // namespace engine
