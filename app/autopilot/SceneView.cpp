/*
 * Turns the running battle into the flat picture that the autopilot steers by. Look empties the
 * lists, then reads the player, the battle area, the camera and finally the rivals and food,
 * skipping whatever is gone, inactive or dead. Positions are projected onto the ground, so
 * distances and directions taken from the view ignore height. The game is only read, through its
 * manager singletons, and a missing one leaves its part empty or at a fallback.
 */
#include "app/autopilot/SceneView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/render/Camera.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"

namespace OrvikAutopilot {

namespace {

// How far inside the pushing edge food is still fetched.
constexpr float kReachMargin = 1.5f;

engine::Vector3 Ground(engine::Vector3 v) {
  v.y = 0.0f;
  return v;
}

// An animal type that the settings do not list, or settings that are not there, gives 1 point, so
// the animal still counts as food.
int AnimalPoints(Orvik::Collectible::Type type) {
  const Orvik::Gamification* rules = Orvik::Gamification::Instance;
  if (rules != nullptr && rules->gameSettings != nullptr) {
    const auto& lib = rules->gameSettings->collectibleLib;
    if (const auto found = lib.find(type); found != lib.end()) return found->second.point;
  }
  return 1;
}

void AddAnimals(const std::vector<engine::Ref<Orvik::Collectible>>& animals, std::vector<SeenFood>& out) {
  for (const engine::Ref<Orvik::Collectible>& ref : animals) {
    const Orvik::Collectible* animal = ref.get();
    // The reference may no longer lead to an object, so null is tested before anything else is
    // read.
    if (animal == nullptr || !animal->gameObject()->activeInHierarchy() ||
        animal->state() == Orvik::Character::State::Die) {
      continue;
    }
    out.push_back(SeenFood{Ground(animal->transform()->position()), AnimalPoints(animal->type)});
  }
}

}  // namespace

void Look(SceneView& view) {
  // Reset before the early return below, so that a scene without a player leaves no old rivals or
  // food behind. The other fields keep their last values in that case.
  view.playerInPlay = false;
  view.rivals.clear();
  view.food.clear();

  const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  const Orvik::Player* player = characters != nullptr ? characters->player : nullptr;
  if (player == nullptr) return;
  view.playerInPlay = player->gameObject()->activeInHierarchy() && player->isAlive();
  view.player = Ground(player->transform()->position());
  view.playerLevel = player->battleLevel();
  view.center = Ground(player->worldCenter);

  const Orvik::Gamification* rules = Orvik::Gamification::Instance;
  if (rules != nullptr && rules->gameSettings != nullptr) {
    const Orvik::BattleBoundarySettings& boundary = rules->gameSettings->battleBoundarySettings;
    view.safeRadius = boundary.visibleRadius;
    // The reach never falls below the visible radius. With a radius of 30 and a visible one of 25
    // it is 28.5; with 26 and 25 the margin would give 24.5, so 25 is used.
    view.reachRadius = std::max(boundary.visibleRadius, boundary.radius - kReachMargin);
  } else {
    view.safeRadius = 0.0f;
    view.reachRadius = 0.0f;
  }

  if (const engine::Camera* camera = engine::Camera::main()) {
    // Flattened before normalizing, so a tilted camera still gives directions of full length on
    // the ground.
    const engine::Vector3 forward = engine::Normalized(Ground(camera->transform()->forward()));
    const engine::Vector3 right = engine::Normalized(Ground(camera->transform()->right()));
    // A usable direction has a squared length of about 1. If either one has vanished, as forward
    // does for a camera looking straight down, both old axes are kept so that they still belong
    // together.
    if (engine::SqrMagnitude(forward) > 0.5f && engine::SqrMagnitude(right) > 0.5f) {
      view.cameraForward = forward;
      view.cameraRight = right;
    }
  }

  for (const engine::Ref<Orvik::Opponent>& ref : characters->opponents) {
    const Orvik::Opponent* opponent = ref.get();
    if (opponent == nullptr || !opponent->gameObject()->activeInHierarchy() || !opponent->isAlive()) continue;
    view.rivals.push_back(SeenCharacter{Ground(opponent->transform()->position()), opponent->battleLevel()});
  }

  if (const Orvik::CollectibleManager* animals = Orvik::CollectibleManager::Instance) {
    AddAnimals(animals->staticCollectibles, view.food);
    AddAnimals(animals->movingCollectibles, view.food);
  }
  for (const engine::Ref<Orvik::CharacterPiece>& ref : characters->characterPieces) {
    const Orvik::CharacterPiece* piece = ref.get();
    // A piece worth nothing is left out, as there is no gain in running to it.
    if (piece == nullptr || piece->points <= 0 || !piece->gameObject()->activeInHierarchy()) continue;
    view.food.push_back(SeenFood{Ground(piece->transform()->position()), piece->points});
  }
}

}  // namespace OrvikAutopilot
