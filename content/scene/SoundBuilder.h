#pragma once

#include <filesystem>
#include <vector>

#include "game/services/CollectibleSfx.h"
#include "game/services/GameSfx.h"
#include "game/services/UISfx.h"

namespace Orvik {

class SoundManager;

// The game's sound clips, read once from the content folder's sounds/ (one
// WAV a sound, named after its id: "ButtonTap.wav", "WinBattle.wav",
// "Duck.wav", ...) and kept for the scene's reloads.
struct SoundClips {
  std::vector<UISfx> uiSounds;
  std::vector<GameSfx> gameSfxSounds;
  std::vector<CollectibleSfx> collectibleSounds;
};

// The file stem of each sound id; empty for None.
const char* SoundFileStem(UISfx::Type type);
const char* SoundFileStem(GameSfx::Type type);
const char* SoundFileStem(Collectible::Type type);

// Every sound of the game that has a readable file. A missing folder is one
// warning line (the game then plays no sound); a missing or unreadable file
// in it is an error line naming the file, and that sound is left out.
SoundClips LoadSoundClips(const std::filesystem::path& contentDir);

// The "SoundManager" object, wired as below.
SoundManager* BuildSoundManager(const SoundClips& clips);
// Gives a sound manager (before its first frame) the mixer with its three
// groups ("UI", "GameSfx", "CollectibleSfx"), a child object for each
// group's sources ("UISounds", "GameSounds", "AnimalSounds") and the clips.
void WireSoundManager(SoundManager& manager, const SoundClips& clips);

}  // namespace Orvik
