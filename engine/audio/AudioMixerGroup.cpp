/*
 * Keeps the gain of each mixer group and passes real changes on to the current backend, and lets a
 * mixer create and find its groups by name.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
int NextGroupId() {
  static int last = 0;
  return ++last;
}
}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name) : _name(std::move(name)), _id(NextGroupId()) {}

void AudioMixerGroup::volume(float value) {
  const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN reads as silent
  // Compares after clamping: setting 2.5 on a group already at 1 gives 1 again and the backend
  // hears nothing.
  if (clamped == _volume) return;
  _volume = clamped;
  // Groups belong to no scene: the current World's sources follow.
  if (AudioSystem* audio = AudioSystem::current()) audio->backend().GroupVolumeChanged(*this);
}

// The mixer and the caller share the group, so sources may keep it beyond the mixer's life.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name) {
  auto group = std::make_shared<AudioMixerGroup>(std::move(name));
  _groups.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& group : _groups) {
    if (group->name() == name) return group;
  }
  return nullptr;
}

}  // namespace engine
