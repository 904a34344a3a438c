/*
 * Plays clips over a ring of audio sources. Create builds the ring; Play looks the id up, takes
 * the source at the front, restarts it with the clip and moves it to the back. Create has to run
 * first, because with an empty ring a clip is dropped without a message.
 */
#include "game/services/SoundGroup.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"

namespace Orvik {

void SoundGroup::Create(int sourceCount) {
  audioSources.clear();
  if (groupObject == nullptr) {
    engine::Log::Error("SoundGroup has no object to carry its audio sources");
    return;
  }
  for (int i = 0; i < sourceCount; ++i) {
    auto* source = groupObject->AddComponent<engine::AudioSource>();
    source->outputAudioMixerGroup = mixerGroup;
    audioSources.emplace_back(source);
  }
}

bool SoundGroup::Exists(int index) const { return soundLib.contains(index); }

void SoundGroup::Add(int index, std::shared_ptr<engine::AudioClip> clip) { soundLib[index] = std::move(clip); }

void SoundGroup::Play(int index) {
  auto found = soundLib.find(index);
  if (found == soundLib.end()) {
    engine::Log::Error("Sound not found in the library with index: " + std::to_string(index));
    return;
  }
  Play(found->second, false);
}

void SoundGroup::Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop) {
  if (clip == nullptr) return;
  if (Config::isBattleActive()) {
    const int frame = engine::Time::frameCount();
    auto last = cliopPlayTimes.find(clip->name());
    // With a delay of 8, a clip started at frame 100 is dropped through frame 107 and plays again
    // at 108. A dropped request leaves the recorded frame alone, so steady requests cannot silence
    // a clip for good.
    if (last != cliopPlayTimes.end() && frame - last->second < playDelayFrame) return;
    cliopPlayTimes[clip->name()] = frame;
  }
  // A source destroyed with its object leaves the ring.
  while (!audioSources.empty() && !audioSources.front()) audioSources.erase(audioSources.begin());
  if (audioSources.empty()) return;
  // Copied before the erase below, so the reference can go to the back.
  engine::Ref<engine::AudioSource> ref = audioSources.front();
  engine::AudioSource* source = ref.get();
  if (source->isPlaying()) source->Stop();
  source->loop = loop;
  source->clip = clip;
  source->Play();
  audioSources.erase(audioSources.begin());
  audioSources.push_back(std::move(ref));
}

}  // namespace Orvik
