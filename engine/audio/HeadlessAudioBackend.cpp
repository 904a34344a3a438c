/*
 * Simulates playback by noting when each source started and comparing that with game time when
 * asked. A voice that ran out stays in the map until Stop, Release or the next Play.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

void HeadlessAudioBackend::Play(const AudioSource& source) {
  const double length = source.clip != nullptr ? source.clip->length() : 0.0;
  _voices[&source] = Voice{Time::timeAsDouble(), length, source.loop};
}

void HeadlessAudioBackend::Stop(const AudioSource& source) { _voices.erase(&source); }

bool HeadlessAudioBackend::IsPlaying(const AudioSource& source) const {
  auto found = _voices.find(&source);
  if (found == _voices.end()) return false;
  const Voice& voice = found->second;
  if (voice.length <= 0.0) return false;
  // A 2 second clip started at 10 plays until just under 12; a looping one has no end.
  return voice.loop || Time::timeAsDouble() - voice.startTime < voice.length - Time::epsilon;
}

void HeadlessAudioBackend::Release(const AudioSource& source) { _voices.erase(&source); }

}  // namespace engine
