#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/battle/world/Collectible.h"
#include "game/services/CollectibleSfx.h"
#include "game/services/GameSfx.h"
#include "game/services/SoundGroup.h"
#include "game/services/UISfx.h"

namespace Orvik {

// Plays the game's short sounds through three groups: UI sounds, game sounds
// and the animals' own sounds. Each group is filled from its list before the
// first frame (five sources, on the group's object or else on the manager's;
// the first entry of an id wins). A sound plays
// only while its switch in Config is on, tested when Play is called; a delay
// above 0 plays it that many seconds later.
//
//   SoundManager::Instance->Play(UISfx::Type::ButtonTap);
//   SoundManager::Instance->Play(GameSfx::Type::WinBattle, 0.5f);
class SoundManager : public engine::Behaviour {
 public:
  static inline SoundManager* Instance = nullptr;
  static constexpr int sourcesPerGroup = 5;

  std::shared_ptr<engine::AudioMixer> audioMixer;  // designer-set; the groups name their own mixer group
  SoundGroup uiGroup;
  std::vector<UISfx> uiSounds;
  SoundGroup gameSfxGroup;
  std::vector<GameSfx> gameSfxSounds;
  SoundGroup collectibleSfxGroup;
  std::vector<CollectibleSfx> collectibleSounds;

  // Only when Config::isUISfxOn; in uiGroup.
  void Play(UISfx::Type sfx, float delay = 0.0f);
  // Only when Config::isGameSfxOn; in gameSfxGroup.
  void Play(GameSfx::Type sfx, float delay = 0.0f);
  // An animal's own sound: only when Config::isGameSfxOn; in collectibleSfxGroup.
  void Play(Collectible::Type sfx, float delay = 0.0f);

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayInGroup(SoundGroup& group, int index, float delay);
  engine::Routine PlayAfter(SoundGroup* group, int index, float delay);
};

}  // namespace Orvik
