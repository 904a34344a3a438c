/*
 * Finds places for the animals on the islands, spawns them there and pools their roots and models
 * between battles. Build probes rings of candidate points at start, and SpawnCollectibles pairs
 * the shuffled animals with those points, so it needs Build to have run. An animal moves between
 * the static, moving and pool lists: its state setter calls RegisterAction, and PoolCollectible
 * takes it out of play. Each of these lists is changed through a ListIndex, which finds an entry
 * by its stamp instead of scanning. Models are pooled apart from the roots, with one list per
 * kind.
 */
#include "game/battle/world/CollectibleManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/core/RefLists.h"
#include "game/services/Extensions.h"

namespace Orvik {

namespace {

const engine::Vector3 kUp(0.0f, 1.0f, 0.0f);
const engine::Vector3 kForward(0.0f, 0.0f, 1.0f);

// Animals made at run time go on this physics layer.
constexpr int kCollectibleLayer = 7;

// The spawn-point rings: 1.5 units apart, the first at radius 3, none beyond
// maxSpawnRingRadius.
constexpr float kRingStep = 1.5f;
constexpr float kSpawnJitter = 0.5f;

// The position test: sphere casts straight down from 4 units above.
constexpr float kProbeHeight = 4.0f;
constexpr float kProbeRadius = 0.2f;
// Starting 4 above, the centre of the sphere travels down to 6 below the tested point.
constexpr float kProbeLength = 10.0f;

constexpr float kEliminateFxSeconds = 2.0f;

void PlaceAtOrigin(engine::GameObject* object) {
  object->transform()->SetPositionAndRotation(engine::Vector3(0.0f), engine::Quaternions::identity());
}

// Null without a Gamification instance or its settings; points and speeds then read as zero and no
// body prefab is found.
const GameSettings* Settings() {
  return Gamification::Instance != nullptr ? Gamification::Instance->gameSettings : nullptr;
}

}  // namespace

CollectibleManager* CollectibleManager::Instance = nullptr;

// --- List index -----------------------------------------------------------

template <class T>
size_t CollectibleManager::ListIndex<T>::Lookup(const List& list, const T* item) const {
  // Stamps grow along the list and keep their order when entries are erased, so a binary search
  // turns a stamp into a position. With stamps 1, 2, 3, erasing the second entry leaves 1, 3, and
  // stamp 3 is now found at index 1. Stamp 0 marks an item that is not in the list.
  const auto known = _stampOf.find(item);
  if (known == _stampOf.end() || known->second == 0) return npos;
  const auto at = std::lower_bound(_stamps.begin(), _stamps.end(), known->second);
  if (at == _stamps.end() || *at != known->second) return npos;
  const size_t index = static_cast<size_t>(at - _stamps.begin());
  // A destroyed item reads as null, so a new object at its address never
  // matches the old entry.
  return list[index].get() == item ? index : npos;
}

template <class T>
size_t CollectibleManager::ListIndex<T>::Find(const List& list, const T* item) {
  if (item == nullptr) return npos;
  // Different sizes show that the list was changed from outside, so the stamps are rebuilt before
  // they serve as positions.
  if (_stamps.size() != list.size()) Restamp(list);
  const size_t index = Lookup(list, item);
  if (index != npos) return index;
  const auto known = _stampOf.find(item);
  if (known == _stampOf.end() || known->second == 0) return npos;
  // Stamped but not where the stamp says: the list changed from outside.
  Restamp(list);
  return Lookup(list, item);
}

template <class T>
void CollectibleManager::ListIndex<T>::Restamp(const List& list) {
  // Known items all start as absent, and only those met in the list get a stamp again. _lastStamp
  // keeps counting up, so old stamps are not reused.
  for (auto& [item, stamp] : _stampOf) stamp = 0;
  _stamps.clear();
  for (const engine::Ref<T>& entry : list) {
    // A null entry takes a stamp too, because the stamps must run parallel to the list for
    // positions to match.
    _stamps.push_back(++_lastStamp);
    if (const T* item = entry.get()) {
      uint64_t& stamp = _stampOf[item];
      if (stamp == 0) stamp = _lastStamp;  // the first entry counts, as in a scan
    }
  }
}

template <class T>
void CollectibleManager::ListIndex<T>::Forget(const T* item) {
  const auto known = _stampOf.find(item);
  // The map entry stays with stamp 0, so the item reads as absent and can be appended again.
  if (known != _stampOf.end()) known->second = 0;
}

template <class T>
void CollectibleManager::ListIndex<T>::Append(List& list, T* item) {
  // Checked before the new entry goes in, so that the stamp added below lands at the same position
  // as the item. Duplicates are not looked for; the callers here test Contains first where one
  // could occur.
  if (_stamps.size() != list.size()) Restamp(list);
  list.emplace_back(item);
  _stamps.push_back(++_lastStamp);
  uint64_t& stamp = _stampOf[item];
  if (stamp == 0) stamp = _lastStamp;
}

template <class T>
bool CollectibleManager::ListIndex<T>::Remove(List& list, const T* item) {
  const size_t index = Find(list, item);
  if (index == npos) return false;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  // List and stamps lose the same position, which keeps them parallel without renumbering the
  // entries behind it.
  _stamps.erase(_stamps.begin() + static_cast<std::ptrdiff_t>(index));
  Forget(item);
  return true;
}

template <class T>
T* CollectibleManager::ListIndex<T>::TakeFirst(List& list) {
  if (_stamps.size() != list.size()) Restamp(list);
  // Destroyed items read as null and are dropped on the way, so the result is a live item, or null
  // once the list runs out.
  while (!list.empty()) {
    T* item = list.front().get();
    list.erase(list.begin());
    _stamps.erase(_stamps.begin());
    if (item != nullptr) {
      Forget(item);
      return item;
    }
  }
  return nullptr;
}

// --- Manager ----------------------------------------------------------------

void CollectibleManager::Awake() {
  // A second manager destroys only its own component and leaves the first one registered.
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
}

void CollectibleManager::Start() { Build(); }

void CollectibleManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the manager in use.
  if (Instance == this) Instance = nullptr;
}

void CollectibleManager::FillAnimalList() {
  // Rebuilt from the settings on each call, grouped by kind: two ducks and one cow give Duck,
  // Duck, Cow. Without settings the list stays empty.
  _animals.clear();
  const GameSettings* settings = Settings();
  if (settings == nullptr) {
    engine::Log::Error("CollectibleManager: no game settings to read the collectible set from");
    return;
  }
  for (const Collectible::Data& data : settings->collectibleSet) {
    for (int i = 0; i < data.count; ++i) _animals.push_back(data.type);
  }
}

void CollectibleManager::Build() {
  FillAnimalList();
  int left = static_cast<int>(_animals.size());
  spawnPoints.clear();
  spawnPoints.reserve(_animals.size());

  // Starts one step short, because the first pass adds a step before using the radius; the first
  // ring is therefore at 3.
  float radius = kRingStep;
  int pointsLeftOnRing = 0;
  float angleStep = 0.0f;
  while (left > 0) {
    if (pointsLeftOnRing == 0) {
      radius += kRingStep;
      // About one point per unit of circumference: radius 3 gives floor(18.85) = 18 points, 20
      // degrees apart, and radius 4.5 gives 28.
      const int ringPoints = static_cast<int>(std::floor(2.0f * engine::Mathf::PI * radius));
      angleStep = 360.0f / static_cast<float>(ringPoints);
      pointsLeftOnRing = ringPoints;
    }
    // Ends the search when the islands have too little room. spawnPoints is then shorter than the
    // animal list, which SpawnCollectibles allows for.
    if (radius > maxSpawnRingRadius) {
      engine::Log::Warning("<color=red>count : " + std::to_string(left) + "</color>");
      break;
    }
    // The counter runs down, so the angles on the first ring go from 360 to 20 degrees before the
    // jitter.
    engine::Vector3 candidate = engine::Quaternions::AngleAxis(angleStep * static_cast<float>(pointsLeftOnRing), kUp) *
                                (kForward * radius);
    candidate.x += engine::Random::Range(-kSpawnJitter, kSpawnJitter);
    candidate.z += engine::Random::Range(-kSpawnJitter, kSpawnJitter);
    // Only an accepted point lowers left, while each candidate uses up a place on its ring.
    if (Island* island = CheckPositionAvailability(candidate)) {
      spawnPoints.push_back(SpawnPoint{candidate, island});
      --left;
    }
    --pointsLeftOnRing;
  }

  if (EnvironmentManager::Instance != nullptr) EnvironmentManager::Instance->HideIslandSpawnPositions();
  _isReady = true;
}

Island* CollectibleManager::CheckPositionAvailability(engine::Vector3 position) const {
  const int seaAndIsland = engine::LayerMask::GetMask({"Sea", "Island"});
  engine::RaycastHit hit;
  // The nearest hit decides: the point is refused when the cast finds nothing, the sea or a
  // collider without the Island tag.
  if (!engine::Physics::SphereCast(position + kProbeHeight * kUp, kProbeRadius, -kUp, hit, kProbeLength,
                                   seaAndIsland) ||
      hit.collider == nullptr || hit.collider->CompareTag("Sea") || !hit.collider->CompareTag("Island")) {
    return nullptr;
  }
  engine::Transform* ground = hit.collider->transform()->parent();
  Island* island = ground != nullptr ? ground->GetComponent<Island>() : nullptr;
  if (island == nullptr) return nullptr;

  const engine::Vector3 center =
      island->centerPoint != nullptr ? island->centerPoint->position() : island->transform()->position();
  const engine::Vector3 outward = engine::Normalized(position - center);
  engine::RaycastHit shore;
  // A second probe, the island's margin further out from its centre, refuses points too near the
  // shore. For a point 5 units from the centre and a margin of 1, the ground 6 units out is
  // tested. A cast that hits nothing does not refuse the point.
  if (engine::Physics::SphereCast(position + island->margin * outward + kProbeHeight * kUp, kProbeRadius, -kUp, shore,
                                  kProbeLength, seaAndIsland) &&
      shore.collider != nullptr && shore.collider->CompareTag("Sea")) {
    return nullptr;
  }
  return island;
}

// Makes one root and one model per animal of the set, so that a battle spawning the same set can
// draw both from the pools instead of instantiating them.
void CollectibleManager::Preheat() {
  FillAnimalList();
  for (Collectible::Type type : _animals) {
    if (collectiblePrefab != nullptr) {
      engine::GameObject* root = engine::Instantiate(*collectiblePrefab);
      if (root != nullptr) {
        PlaceAtOrigin(root);
        if (Collectible* collectible = root->GetComponent<Collectible>()) {
          KnowCollectible(collectible);
          PoolCollectible(collectible);
        } else {
          engine::Log::Error("CollectibleManager: the collectible prefab has no Collectible component");
          engine::Destroy(root);
        }
      }
    }
    const engine::Prefab* bodyPrefab = GetBodyPrefab(type);
    if (bodyPrefab != nullptr) {
      engine::GameObject* model = engine::Instantiate(*bodyPrefab);
      if (model != nullptr) {
        PlaceAtOrigin(model);
        PoolBody(type, model);
      }
    }
  }
  if (collectiblePrefab == nullptr && !_animals.empty()) {
    engine::Log::Error("CollectibleManager: no collectible prefab is set");
  }
  _didPreheat = true;
}

// All three indexes are told, because one animal travels between all three lists.
void CollectibleManager::KnowCollectible(const Collectible* collectible) {
  _staticIndex.Know(collectible);
  _movingIndex.Know(collectible);
  _poolIndex.Know(collectible);
}

void CollectibleManager::SpawnCollectibles() {
  engine::Log::Debug("CollectibleManager.SpawnCollectibles");
  FillAnimalList();
  // Shuffling pairs kinds with points at random and, when room is short, also decides which
  // animals are left out.
  Extensions::Shuffle(_animals);
  _totalCollectiblePoints = 0;

  size_t count = _animals.size();
  if (count > spawnPoints.size()) {
    // More animals than the islands have room for: the ones shuffled to the
    // end stay in the pool rather than being placed past the last point.
    engine::Log::Error("CollectibleManager: " + std::to_string(count - spawnPoints.size()) + " of " +
                       std::to_string(count) + " animals have no spawn point; " +
                       std::to_string(spawnPoints.size()) + " are spawned");
    count = spawnPoints.size();
  }
  for (size_t i = 0; i < count; ++i) {
    // Only animals given a point count, so those left without one do not raise the total.
    _totalCollectiblePoints += GetPoint(_animals[i]);
    SpawnCollectible(spawnPoints[i], _animals[i]);
  }
}

void CollectibleManager::SpawnCollectible(SpawnPoint point, Collectible::Type type) {
  // Takes the root that has waited longest; a new one is made only when the pool has no live
  // entry.
  Collectible* collectible = _poolIndex.TakeFirst(collectiblePool);
  if (collectible != nullptr) {
    collectible->gameObject()->SetActive(true);
  } else {
    if (collectiblePrefab == nullptr) {
      engine::Log::Error("CollectibleManager: no collectible prefab is set");
      return;
    }
    engine::GameObject* root = engine::Instantiate(*collectiblePrefab);
    if (root == nullptr) return;
    PlaceAtOrigin(root);
    collectible = root->GetComponent<Collectible>();
    if (collectible == nullptr) {
      engine::Log::Error("CollectibleManager: the collectible prefab has no Collectible component");
      engine::Destroy(root);
      return;
    }
    KnowCollectible(collectible);
    root->layer(kCollectibleLayer);
    root->tag = "Collectible";
    char number[16];
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(staticCollectibles.size()));
    root->name(std::string("Collectible-") + number);
  }

  // Must be set before AddBody, which picks the model by type.
  collectible->type = type;
  // A root that was eaten enters the static list through this change. One fresh from Preheat is
  // already Idle, so the setter returns at once and the check at the end of this method adds it.
  collectible->state(Character::State::Idle);
  collectible->transform()->position(point.pos);
  collectible->transform()->SetParent(collectibleContainer);
  if (point.island != nullptr) point.island->RegisterCollectible(collectible);
  collectible->AddBody();
  if (!_staticIndex.Contains(staticCollectibles, collectible)) _staticIndex.Append(staticCollectibles, collectible);
}

void CollectibleManager::RegisterAction(Collectible* collectible) {
  if (collectible == nullptr) return;
  // Run and Idle each take the animal out of the other list first, so it is not left in both, and
  // the Contains tests make repeated calls harmless. Die needs nothing here, as PoolCollectible
  // handles the lists.
  switch (collectible->state()) {
    case Character::State::Run:
      _staticIndex.Remove(staticCollectibles, collectible);
      if (!_movingIndex.Contains(movingCollectibles, collectible)) _movingIndex.Append(movingCollectibles, collectible);
      break;
    case Character::State::Idle:
      _movingIndex.Remove(movingCollectibles, collectible);
      if (!_staticIndex.Contains(staticCollectibles, collectible)) _staticIndex.Append(staticCollectibles, collectible);
      break;
    default:
      break;
  }
}

int CollectibleManager::GetPoint(Collectible::Type type) const {
  const GameSettings* settings = Settings();
  return settings != nullptr ? settings->GetCollectiblePoint(type) : 0;
}

// Zero without settings, which leaves a fleeing animal on the spot.
float CollectibleManager::GetSpeed(Collectible::Type type) const {
  const GameSettings* settings = Settings();
  return settings != nullptr ? settings->GetCollectibleSpeed(type) : 0.0f;
}

const engine::Prefab* CollectibleManager::GetBodyPrefab(Collectible::Type type) const {
  const GameSettings* settings = Settings();
  const engine::Prefab* prefab = settings != nullptr ? settings->GetCollectiblePrefab(type) : nullptr;
  if (prefab == nullptr) {
    engine::Log::Error("CollectibleManager: no body prefab for collectible type " +
                       std::to_string(Extensions::Index(type)));
  }
  return prefab;
}

engine::GameObject* CollectibleManager::GetPooledBody(Collectible::Type type) {
  // Using find rather than the index operator keeps a mere lookup from creating an empty list for
  // the kind.
  auto it = bodyPool.find(type);
  return it != bodyPool.end() ? _bodyPoolIndex[type].TakeFirst(it->second) : nullptr;
}

// Null when the kind has no prefab or none could be made, so callers must check. A pooled model
// comes back inactive; AddBody switches it on.
engine::GameObject* CollectibleManager::GetBody(Collectible::Type type, bool usePool) {
  if (usePool) {
    if (engine::GameObject* pooled = GetPooledBody(type)) return pooled;
  }
  const engine::Prefab* prefab = GetBodyPrefab(type);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* model = engine::Instantiate(*prefab);
  if (model != nullptr) PlaceAtOrigin(model);
  return model;
}

void CollectibleManager::PoolBody(Collectible::Type type, engine::GameObject* body) {
  std::vector<engine::Ref<engine::GameObject>>& list = bodyPool[type];
  ListIndex<engine::GameObject>& index = _bodyPoolIndex[type];
  // A model already in the list is left alone; listed twice, it would be handed to two animals.
  if (body == nullptr || index.Contains(list, body)) return;
  body->transform()->SetParent(bodyPoolContainer);
  body->SetActive(false);
  index.Append(list, body);
}

void CollectibleManager::PoolCollectible(Collectible* collectible) {
  if (collectible == nullptr) return;
  // Deals with the root only, so the model has to be removed beforehand, as the Die change and
  // PostBattleCleanUp both do.
  collectible->gameObject()->SetActive(false);
  // Both removals come before the pool test, so an animal already pooled cannot stay listed as in
  // play.
  _staticIndex.Remove(staticCollectibles, collectible);
  _movingIndex.Remove(movingCollectibles, collectible);
  if (_poolIndex.Contains(collectiblePool, collectible)) return;
  collectible->transform()->SetParent(collectiblePoolContainer);
  _poolIndex.Append(collectiblePool, collectible);
}

engine::Routine CollectibleManager::ShowEliminateFx(engine::Vector3 position) {
  // The pool grows to the number of effects shown at once: two eliminations within 2 seconds need
  // two objects, and a later one reuses the first.
  engine::GameObject* effect = TakeFirst(eliminateFxPool);
  if (effect == nullptr) {
    if (eliminateFxPrefab == nullptr) {
      engine::Log::Error("CollectibleManager: no elimination effect prefab is set");
      co_return;
    }
    effect = engine::Instantiate(*eliminateFxPrefab, transform());
    if (effect == nullptr) co_return;
  }
  // The effect may be destroyed during the wait. A raw pointer could not tell, but the handle then
  // reads as empty and the routine ends without touching the object.
  const engine::Ref<engine::GameObject> shown(effect);
  effect->transform()->position(position);
  effect->SetActive(true);
  co_await engine::Seconds(kEliminateFxSeconds);
  if (!shown) co_return;
  effect->SetActive(false);
  if (!Contains(eliminateFxPool, effect)) eliminateFxPool.push_back(shown);
}

void CollectibleManager::PostBattleCleanUp() {
  engine::Log::Debug("CollectibleManager.PostBattleCleanUp");
  // Works on a copy, because StopEscaping can refile an animal through RegisterAction and
  // PoolCollectible erases it, and both change the lists being walked.
  _cleanUpSnapshot.clear();
  _cleanUpSnapshot.insert(_cleanUpSnapshot.end(), staticCollectibles.begin(), staticCollectibles.end());
  _cleanUpSnapshot.insert(_cleanUpSnapshot.end(), movingCollectibles.begin(), movingCollectibles.end());
  for (const engine::Ref<Collectible>& ref : _cleanUpSnapshot) {
    Collectible* collectible = ref.get();
    if (collectible == nullptr) continue;
    // The order matters: leaving Run puts the animal into the static list, and PoolCollectible,
    // coming last, takes it out again.
    collectible->StopEscaping();
    collectible->RemoveBody();
    PoolCollectible(collectible);
  }
  _cleanUpSnapshot.clear();
}

}  // namespace Orvik
