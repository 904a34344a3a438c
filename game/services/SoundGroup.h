#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Orvik {

// One group of the sound manager: a ring of audio sources on its object, the
// clips by id, and the battle rule that drops a clip started again within
// `playDelayFrame` frames.
class SoundGroup {
 public:
  engine::GameObject* groupObject = nullptr;               // designer-set: carries the sources
  std::shared_ptr<engine::AudioMixerGroup> mixerGroup;    // designer-set: where they play into
  // Least recently started first.
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  std::unordered_map<int, std::shared_ptr<engine::AudioClip>> soundLib;
  // The frame at which each clip, by name, last started during a battle.
  std::unordered_map<std::string, int> cliopPlayTimes;
  int playDelayFrame = 8;

  // A new ring of `sourceCount` sources added to groupObject, each playing
  // into mixerGroup.
  void Create(int sourceCount);
  bool Exists(int index) const;
  void Add(int index, std::shared_ptr<engine::AudioClip> clip);
  // The clip of that id, or the error line "Sound not found in the library
  // with index: <id>".
  void Play(int index);
  // Restarts the least recently started source with the clip, unless the
  // same clip started less than playDelayFrame frames ago in this battle.
  void Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
  void Stop() {}
};

}  // namespace Orvik
