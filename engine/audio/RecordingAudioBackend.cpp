/*
 * Logs plays and stops in call order, then hands them to the headless clock, so IsPlaying still
 * answers as it does there. Release is not overridden: a source silenced by disabling leaves no
 * Stop event.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Copies names and gain at the moment of the call, so later changes to the source, or its
// destruction, do not alter the event.
RecordingAudioBackend::Event Describe(RecordingAudioBackend::Kind kind, const AudioSource& source) {
  RecordingAudioBackend::Event event;
  event.kind = kind;
  event.source = &source;
  if (source.clip != nullptr) event.clip = source.clip->name();
  if (source.outputAudioMixerGroup != nullptr) event.group = source.outputAudioMixerGroup->name();
  event.gain = source.gain();
  event.loop = source.loop;
  event.frame = Time::frameCount();
  return event;
}
}  // namespace

void RecordingAudioBackend::Play(const AudioSource& source) {
  events.push_back(Describe(Kind::Play, source));
  HeadlessAudioBackend::Play(source);
}

void RecordingAudioBackend::Stop(const AudioSource& source) {
  events.push_back(Describe(Kind::Stop, source));
  HeadlessAudioBackend::Stop(source);
}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
  std::vector<std::string> names;
  for (const Event& event : events) {
    // A clip played twice is listed twice, and a play without a clip gives an empty name.
    if (event.kind == Kind::Play) names.push_back(event.clip);
  }
  return names;
}

}  // namespace engine
