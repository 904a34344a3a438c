/*
 * Loads the game's WAV files into three lists of clips and wires them into a sound manager. Each
 * list is driven by a table of ids: SoundFileStem turns an id into a file name, and LoadGroup
 * keeps the ids whose clip loaded. Loading and wiring meet only in SoundClips, which the wiring
 * takes as const, so one load can serve several managers in turn.
 */
#include "content/scene/SoundBuilder.h"

#include <memory>
#include <string>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/services/SoundManager.h"

namespace Orvik {

namespace {

// Only ids listed in these tables are loaded, so a new sound needs an entry here as well as a case
// in SoundFileStem. None is left out because its stem is empty.
constexpr UISfx::Type kUISounds[] = {
    UISfx::Type::ButtonTap,        UISfx::Type::GoldPurchase,   UISfx::Type::UpgradePurchase,
    UISfx::Type::CharacterUpgrade, UISfx::Type::SwitchToggleOn, UISfx::Type::SwitchToggleOff,
    UISfx::Type::TimerTick,        UISfx::Type::TimeStart,
};
constexpr GameSfx::Type kGameSounds[] = {
    GameSfx::Type::WinBattle,    GameSfx::Type::LoseBattle,  GameSfx::Type::SurviveBattle, GameSfx::Type::Collect,
    GameSfx::Type::CollectPiece, GameSfx::Type::Elimination, GameSfx::Type::BattleLevelUp, GameSfx::Type::SubLevelUp,
};
constexpr Collectible::Type kAnimals[] = {
    Collectible::Type::Duck,  Collectible::Type::Chicken, Collectible::Type::Goat,
    Collectible::Type::Sheep, Collectible::Type::Cow,
};

// The id type picks the SoundFileStem overload, and Entry is deduced from the output list, so it
// needs a type and a clip member. The list follows the table's order but skips failed files; find
// an entry by its type, not by its position in the table.
template <class Entry, class Types>
void LoadGroup(const std::filesystem::path& folder, const Types& types, std::vector<Entry>& out) {
  for (auto type : types) {
    // For Collectible::Type::Duck this gives the folder's "Duck.wav".
    std::shared_ptr<engine::AudioClip> clip =
        engine::AudioClip::Load(folder / (std::string(SoundFileStem(type)) + ".wav"));
    if (clip == nullptr) continue;  // the error line names the file
    Entry entry;
    entry.type = type;
    entry.clip = std::move(clip);
    out.push_back(std::move(entry));
  }
}

}  // namespace

const char* SoundFileStem(UISfx::Type type) {
  // With no default label, a compiler that checks switches can report an id without a case. A
  // value outside the cases falls through to the empty stem below, the same result as None.
  switch (type) {
    case UISfx::Type::None:
      return "";
    case UISfx::Type::ButtonTap:
      return "ButtonTap";
    case UISfx::Type::GoldPurchase:
      return "GoldPurchase";
    case UISfx::Type::UpgradePurchase:
      return "UpgradePurchase";
    case UISfx::Type::CharacterUpgrade:
      return "CharacterUpgrade";
    case UISfx::Type::SwitchToggleOn:
      return "SwitchToggleOn";
    case UISfx::Type::SwitchToggleOff:
      return "SwitchToggleOff";
    case UISfx::Type::TimerTick:
      return "TimerTick";
    case UISfx::Type::TimeStart:
      return "TimeStart";
  }
  return "";
}

// All three groups read the same folder, so stems must differ across the overloads too; two ids
// with equal stems would load the same file.
const char* SoundFileStem(GameSfx::Type type) {
  switch (type) {
    case GameSfx::Type::None:
      return "";
    case GameSfx::Type::WinBattle:
      return "WinBattle";
    case GameSfx::Type::LoseBattle:
      return "LoseBattle";
    case GameSfx::Type::SurviveBattle:
      return "SurviveBattle";
    case GameSfx::Type::Collect:
      return "Collect";
    case GameSfx::Type::CollectPiece:
      return "CollectPiece";
    case GameSfx::Type::Elimination:
      return "Elimination";
    case GameSfx::Type::BattleLevelUp:
      return "BattleLevelUp";
    case GameSfx::Type::SubLevelUp:
      return "SubLevelUp";
  }
  return "";
}

const char* SoundFileStem(Collectible::Type type) {
  switch (type) {
    case Collectible::Type::None:
      return "";
    case Collectible::Type::Duck:
      return "Duck";
    case Collectible::Type::Chicken:
      return "Chicken";
    case Collectible::Type::Goat:
      return "Goat";
    case Collectible::Type::Sheep:
      return "Sheep";
    case Collectible::Type::Cow:
      return "Cow";
  }
  return "";
}

SoundClips LoadSoundClips(const std::filesystem::path& contentDir) {
  SoundClips clips;
  const std::filesystem::path folder = contentDir / "sounds";
  // With an error code the check returns false instead of throwing, so a folder that cannot be
  // queried is handled like a missing one.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    engine::Log::Warning("No sounds folder at " + engine::Log::Escape(folder.string()) + ": the game plays no sound");
    // Leaving here with empty lists gives one warning in place of 21 failed loads (8 + 8 + 5 ids).
    return clips;
  }
  LoadGroup(folder, kUISounds, clips.uiSounds);
  LoadGroup(folder, kGameSounds, clips.gameSfxSounds);
  LoadGroup(folder, kAnimals, clips.collectibleSounds);
  return clips;
}

// The mixer must be set before the groups, since each AddGroup call goes through it. Object names
// and mixer group names differ: the animals' object is "AnimalSounds" while their mixer group is
// "CollectibleSfx". Groups are created even when their clip list is empty.
void WireSoundManager(SoundManager& manager, const SoundClips& clips) {
  engine::Transform* parent = manager.transform();
  manager.audioMixer = std::make_shared<engine::AudioMixer>("Mixer");

  manager.uiGroup.groupObject = engine::GameObject::Create("UISounds", parent);
  manager.uiGroup.mixerGroup = manager.audioMixer->AddGroup("UI");
  manager.uiSounds = clips.uiSounds;

  manager.gameSfxGroup.groupObject = engine::GameObject::Create("GameSounds", parent);
  manager.gameSfxGroup.mixerGroup = manager.audioMixer->AddGroup("GameSfx");
  manager.gameSfxSounds = clips.gameSfxSounds;

  manager.collectibleSfxGroup.groupObject = engine::GameObject::Create("AnimalSounds", parent);
  manager.collectibleSfxGroup.mixerGroup = manager.audioMixer->AddGroup("CollectibleSfx");
  manager.collectibleSounds = clips.collectibleSounds;
}

// The component exists before it is wired, so code that runs while it is being added cannot count
// on the mixer, groups or clips.
SoundManager* BuildSoundManager(const SoundClips& clips) {
  auto* manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  WireSoundManager(*manager, clips);
  return manager;
}

}  // namespace Orvik
