#pragma once

#include <memory>
#include <string>

#include "content/models/Archipelago.h"
#include "content/scene/SoundBuilder.h"

namespace engine {
class Prefab;
}

namespace Orvik {

// What the scene is built from besides the settings: the archipelago and
// the templates the managers are wired with. The resource store holds the
// prefabs found by path (character models, animal bodies, battle effects);
// these are the ones wired directly, owned here for the scene's life.
struct SceneContent {
  Models::Archipelago archipelago;
  // The file the archipelago was read from, for messages.
  std::string archipelagoFile;
  // The island top the characters and animals stand on.
  float groundHeight = 0.5f;
  // One rank box per character of the largest battle either table sets up.
  int rankBoxCount = 0;

  std::shared_ptr<engine::Prefab> opponentPrefab;
  std::shared_ptr<engine::Prefab> characterPiecePrefab;
  std::shared_ptr<engine::Prefab> collectiblePrefab;
  std::shared_ptr<engine::Prefab> eliminateFxPrefab;
  // The battle screen's copies: an opponent's power bar, a "+N" point label.
  std::shared_ptr<engine::Prefab> powerBarPrefab;
  std::shared_ptr<engine::Prefab> pointCollectLabelPrefab;
  // A gold coin of the end screen's earnings animation.
  std::shared_ptr<engine::Prefab> earningCoinPrefab;
  // The sound manager's clips, read from sounds/.
  SoundClips sounds;
};

}  // namespace Orvik
