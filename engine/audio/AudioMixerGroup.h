#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A bus audio sources play into, with one gain for all of them (0 silent,
// 1 full). The SDL backend makes each group a channel group of the mixer.
class AudioMixerGroup {
 public:
  explicit AudioMixerGroup(std::string name);

  const std::string& name() const { return _name; }
  // Unique for the process; never 0.
  int id() const { return _id; }

  float volume() const { return _volume; }
  // Clamped to 0..1; sources already playing into the group follow at once.
  void volume(float value);

 private:
  std::string _name;
  int _id;
  float _volume = 1.0f;
};

// The designer's mixer: a named set of groups.
class AudioMixer {
 public:
  explicit AudioMixer(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return _groups; }

  // A new group of that name (names are not checked for repeats).
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
  // The first group of that name, or null.
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

 private:
  std::string _name;
  std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
};

}  // namespace engine
