#include "game/services/SoundManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/core/Config.h"
#include "game/services/Extensions.h"

namespace Orvik {

namespace {

// A debug trace of each request, heard or not, so a run's log tells which
// moments asked for which sound.
void TraceRequest(const char* group, int index, float delay) {
  // A sound plays at every animal eaten; the line is built only when it is seen.
  if (!engine::Log::Enabled(engine::LogLevel::Debug)) return;
  engine::Log::Debug(std::string("SoundManager: ") + group + " sound " + std::to_string(index) + " after " +
                     std::to_string(delay) + " s");
}

// A group without an object of its own keeps its sources on the manager's.
template <class Entry>
void Fill(SoundGroup& group, const std::vector<Entry>& entries, engine::GameObject* managerObject) {
  if (group.groupObject == nullptr) group.groupObject = managerObject;
  group.Create(SoundManager::sourcesPerGroup);
  for (const Entry& entry : entries) {
    const int index = Extensions::Index(entry.type);
    if (!group.Exists(index)) group.Add(index, entry.clip);
  }
}

}  // namespace

void SoundManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void SoundManager::Start() {
  Fill(gameSfxGroup, gameSfxSounds, gameObject());
  Fill(collectibleSfxGroup, collectibleSounds, gameObject());
  Fill(uiGroup, uiSounds, gameObject());
}

void SoundManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SoundManager::Play(UISfx::Type sfx, float delay) {
  const int index = Extensions::Index(sfx);
  TraceRequest("UI", index, delay);
  if (Config::isUISfxOn()) PlayInGroup(uiGroup, index, delay);
}

void SoundManager::Play(GameSfx::Type sfx, float delay) {
  const int index = Extensions::Index(sfx);
  TraceRequest("game", index, delay);
  if (Config::isGameSfxOn()) PlayInGroup(gameSfxGroup, index, delay);
}

void SoundManager::Play(Collectible::Type sfx, float delay) {
  const int index = Extensions::Index(sfx);
  TraceRequest("animal", index, delay);
  if (Config::isGameSfxOn()) PlayInGroup(collectibleSfxGroup, index, delay);
}

void SoundManager::PlayInGroup(SoundGroup& group, int index, float delay) {
  if (delay > 0.0f) {
    StartRoutine(PlayAfter(&group, index, delay));
  } else {
    group.Play(index);
  }
}

engine::Routine SoundManager::PlayAfter(SoundGroup* group, int index, float delay) {
  co_await engine::Seconds(delay);
  group->Play(index);
}

}  // namespace Orvik
