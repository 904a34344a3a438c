#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/battle/world/Collectible.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace Orvik {

class Island;

// Single-instance manager of the animals. Once per scene it lays out spawn
// points on rings around the world origin; each battle it places the animals
// of the collectible set on them in a new random order, files them as
// standing or fleeing, and pools the animal roots, their bodies per kind and
// the elimination effect so that battles create no new objects.
class CollectibleManager : public engine::Behaviour {
 public:
  struct SpawnPoint {
    engine::Vector3 pos{0.0f};  // world space
    Island* island = nullptr;   // the island the point lies on
  };

  static CollectibleManager* Instance;

  // Designer-set: the generic animal root (Collectible, physics body,
  // collider tagged "Collectible").
  const engine::Prefab* collectiblePrefab = nullptr;
  // Designer-set: the effect ShowEliminateFx shows.
  const engine::Prefab* eliminateFxPrefab = nullptr;
  // Designer-set: parent of the animals in play.
  engine::Transform* collectibleContainer = nullptr;
  // Designer-set: parent of the pooled animal roots.
  engine::Transform* collectiblePoolContainer = nullptr;
  // Designer-set: parent of the pooled body models.
  engine::Transform* bodyPoolContainer = nullptr;
  // Designer-set: the spawn-point rings stop at this distance from the
  // origin; the islands the animals stand on lie within it.
  float maxSpawnRingRadius = 50.0f;

  // Animals in play that stand (Idle) and that flee (Run).
  std::vector<engine::Ref<Collectible>> staticCollectibles;
  std::vector<engine::Ref<Collectible>> movingCollectibles;
  std::vector<engine::Ref<engine::GameObject>> eliminateFxPool;
  std::vector<engine::Ref<Collectible>> collectiblePool;
  std::unordered_map<Collectible::Type, std::vector<engine::Ref<engine::GameObject>>> bodyPool;
  // Built once before the first frame, in build order.
  std::vector<SpawnPoint> spawnPoints;

  // Sum of the points of the animals spawned for the current battle.
  int totalCollectiblePoints() const { return _totalCollectiblePoints; }
  // The warm-up has run.
  bool didPreheat() const { return _didPreheat; }
  // The spawn points are built.
  bool isReady() const { return _isReady; }
  // Animals in play (standing and fleeing).
  int remainingCount() const { return static_cast<int>(staticCollectibles.size() + movingCollectibles.size()); }

  // Creates one root and one body per animal of a battle into the pools.
  void Preheat();
  // Places this battle's animals on the spawn points, shuffled.
  void SpawnCollectibles();
  void PrepareForBattle() { SpawnCollectibles(); }
  void SpawnCollectible(SpawnPoint point, Collectible::Type type);

  // The island an animal may stand on at `position`, or null (sea, no
  // ground, or the point `margin` further out is over the sea).
  Island* CheckPositionAvailability(engine::Vector3 position) const;

  int GetPoint(Collectible::Type type) const;
  float GetSpeed(Collectible::Type type) const;
  const engine::Prefab* GetBodyPrefab(Collectible::Type type) const;

  engine::GameObject* GetBody(Collectible::Type type, bool usePool);
  engine::GameObject* GetPooledBody(Collectible::Type type);
  void PoolBody(Collectible::Type type, engine::GameObject* body);

  void PoolCollectible(Collectible* collectible);
  void CollectionHandler(Collectible* collectible) { PoolCollectible(collectible); }
  // Files an animal under its new state (standing or fleeing).
  void RegisterAction(Collectible* collectible);

  // Shows the elimination effect at `position` for 2 s.
  engine::Routine ShowEliminateFx(engine::Vector3 position);

  // Returns every animal still in play to the pools.
  void PostBattleCleanUp();

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Finds an item's entry in one of the lists above without a scan, so
  // filing and pooling cost the same with thousands of animals. Each entry
  // gets a stamp, rising in list order: appends take the next stamp and an
  // erase keeps the order, so an item's stamp leads to its entry by binary
  // search. A list changed from outside (a different length, or an entry
  // that no longer matches) is stamped afresh on its next use. The lists
  // keep their order exactly, as the play order depends on it.
  template <class T>
  class ListIndex {
   public:
    using List = std::vector<engine::Ref<T>>;
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Makes room for the item's stamp, so filing it later allocates nothing.
    void Know(const T* item) { _stampOf.try_emplace(item, 0); }
    bool Contains(const List& list, const T* item) { return Find(list, item) != npos; }
    void Append(List& list, T* item);
    // Removes the item's entry; false when it was not listed.
    bool Remove(List& list, const T* item);
    // Takes the first live entry off the front (dead ones are dropped); null
    // when none is left.
    T* TakeFirst(List& list);

   private:
    size_t Find(const List& list, const T* item);
    size_t Lookup(const List& list, const T* item) const;
    void Restamp(const List& list);
    void Forget(const T* item);

    std::vector<uint64_t> _stamps;  // one per entry, rising
    // The stamp of each item's entry; 0 when it is not listed. Entries stay
    // once made, so a warm battle allocates nothing.
    std::unordered_map<const T*, uint64_t> _stampOf;
    uint64_t _lastStamp = 0;
  };

  // Lays out the spawn points (once per scene).
  void Build();
  // The battle's animal list into _animals: each kind of the collectible set
  // repeated by its count, in set order (refilled in place, so a battle
  // allocates nothing once warm).
  void FillAnimalList();
  // A new animal root has a place in every list index from the start, so
  // filing it in a warm battle allocates nothing.
  void KnowCollectible(const Collectible* collectible);

  std::vector<Collectible::Type> _animals;
  std::vector<engine::Ref<Collectible>> _cleanUpSnapshot;
  ListIndex<Collectible> _staticIndex;
  ListIndex<Collectible> _movingIndex;
  ListIndex<Collectible> _poolIndex;
  std::unordered_map<Collectible::Type, ListIndex<engine::GameObject>> _bodyPoolIndex;

  int _totalCollectiblePoints = 0;
  bool _didPreheat = false;
  bool _isReady = false;
};

}  // namespace Orvik
