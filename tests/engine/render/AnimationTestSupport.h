#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationPropertyReceiver.h"

namespace engine::testing {

// One journal of "what@frame" lines that every receiver in a test writes to.
inline std::vector<std::string>& AnimationJournal() {
  static std::vector<std::string> journal;
  return journal;
}

inline void NoteFrame(const std::string& what) {
  AnimationJournal().push_back(what + "@" + std::to_string(Time::frameCount()));
}

// Notes each animation event it gets, and may react to one.
class EventNotes : public Behaviour, public AnimationEventReceiver {
 public:
  std::string prefix;
  void (*react)(EventNotes& self, const std::string& eventName) = nullptr;

  void OnAnimationEvent(const std::string& eventName) override {
    NoteFrame(prefix + eventName);
    if (react != nullptr) react(*this, eventName);
  }
};

// Keeps the last value of each animated property it is handed.
class PropertySink : public Behaviour, public AnimationPropertyReceiver {
 public:
  std::vector<std::pair<std::string, float>> values;
  void SetAnimatedProperty(std::string_view property, float value) override {
    values.emplace_back(std::string(property), value);
  }
};

inline std::shared_ptr<AnimationClip> ClipWithEvents(std::string name, float length, bool loop,
                                                     std::vector<std::pair<float, std::string>> events) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
  for (auto& [time, eventName] : events) clip->AddEvent(time, std::move(eventName));
  return clip;
}

}  // namespace engine::testing
