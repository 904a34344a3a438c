#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/battle/characters/BattleFX.h"
#include "game/battle/characters/Character.h"
#include "game/battle/characters/CharacterLoader.h"
#include "game/battle/characters/Player.h"
#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace Orvik {

class BattleTimer;
class CharacterPiece;
class CharacterSettings;
class CharacterView;
class FxManager;
class Opponent;
class PowerBarManager;
class RankBox;

// Single-instance manager of the battle's characters: warms the pools of
// opponents, character models and pieces at start-up, sets up the player and
// the opponents for each battle, keeps the rank records, and returns
// everything to the pools at the end of the battle. It also owns the model
// pool (one list per character level), the attack clip length of each level
// and the character pieces in play.
class CharacterManager : public engine::Behaviour {
 public:
  static CharacterManager* Instance;

  CharacterView* characterView = nullptr;           // designer-set
  FxManager* fxManager = nullptr;                   // designer-set
  const engine::Prefab* opponentPrefab = nullptr;       // designer-set; root carries an Opponent
  const engine::Prefab* characterPiecePrefab = nullptr;  // designer-set; root carries a CharacterPiece
  Player* player = nullptr;                         // designer-set
  PowerBarManager* powerBarManager = nullptr;       // designer-set
  std::vector<RankBox*> rankBoxes;                  // designer-set; entry i for the character of index i
  BattleTimer* battleTimer = nullptr;               // designer-set
  // The rank records of the current battle (each lives in its character).
  std::vector<Character::Rank*> ranks;
  std::vector<engine::Vector2> rankBoxPositions;
  std::vector<engine::Vector2> rankBoxSizes;
  float lastRankUpdateTime = 0.0f;
  std::unique_ptr<CharacterLoader> characterLoader;
  std::vector<engine::Ref<Opponent>> opponents;
  std::vector<engine::Ref<CharacterPiece>> characterPieces;
  std::vector<engine::Ref<CharacterPiece>> seaPieces;
  engine::Transform* characterPoolContainer = nullptr;       // designer-set
  engine::Transform* characterPiecePoolContainer = nullptr;  // designer-set
  engine::Transform* assetPoolContainer = nullptr;           // designer-set
  std::vector<engine::Ref<Opponent>> opponentPool;
  engine::OrderedMap<int32_t, std::vector<engine::Ref<engine::GameObject>>> characterAssetPool;
  std::vector<engine::Ref<CharacterPiece>> characterPiecePool;
  std::unordered_map<int32_t, float> attackAnimLenghts;

  CharacterManager();
  ~CharacterManager() override;

  bool didPreheat() const { return _didPreheat; }

  // The active character table.
  const CharacterSettings& settings() const;
  // A model of the player's start level, for the menu view.
  engine::GameObject* playerAsset();
  engine::Vector3 playerAssetScale() const;
  // A new opponent / piece from its template, at the origin.
  Opponent* instantiateOpponent();
  CharacterPiece* instantiateCharacterPiece();

  // --- Warm-up, set-up and clean-up ------------------------------------

  void Preheat();
  void PrepareForBattle();
  void PostBattleCleanUp();
  void CreateOpponent(int index);
  void RemoveOpponent(Opponent* opponent);
  void PoolOpponent(Opponent* opponent);

  // --- The model pool ---------------------------------------------------

  engine::GameObject* GetAssetForValue(int level, bool usePool);
  engine::GameObject* GetCharacterAssetFromPool(int level);
  void PoolCharacterAsset(int level, engine::GameObject* asset);
  engine::Vector3 GetAssetScale(int level) const;
  // The attack clip length of the level's model; 0.5 s when none is recorded.
  float GetAttackAnimDuration(int level) const;
  // Creates a whole model level ahead of need (only if it has no pool list).
  void HeatCharacterAsset(int heatLevel);
  // Destroys and unloads the model level that can no longer occur.
  void CoolCharacterAssets();

  // Shows a battle effect unless the sender is an opponent off screen.
  void ShowFX(Character* sender, BattleFX type, engine::Vector3 position);

  // --- Ranking and outcome ----------------------------------------------

  // A battle runs from its clock's start (the first press) until it ends
  // (BattleComplete or BattleTimeout, when the level-end routine begins).
  bool isBattleRunning() const;
  // The current battle has ended; cleared by the next set-up.
  bool didEndBattle() const { return _didEndBattle; }

  // Shows the countdown unless one runs; a countdown starts only while the
  // battle runs.
  void StartBattleTimer(float seconds);
  // Something was eaten or someone eliminated.
  void BattleProgressed();
  // The countdown reached zero: a tie between the player and the last
  // opponent goes to the player; the win or survive sound plays.
  void BattleTimeOutResultHandler();
  // Every opponent's power against the player's battle level.
  void ComparePowers();
  // Re-sorts the ranks by points (at most once per second unless forced;
  // not once the battle has ended) and shows them; forceUpdate slides every
  // box to its slot.
  void CheckRanks(bool forced, bool forceUpdate);
  // The eliminated character's box moves aside into the lowest slot in use
  // and its record leaves the ranking.
  void EliminatedRankHandler(Character* eliminated);
  bool isPlayerLastManStanding() const;
  void CheckPlayerLastManStanding();
  // Another opponent with a lower battle level, or null.
  Character* GetCombatTargetFor(Opponent* opponent) const;
  // The final states: every opponent left and a living player Survive; the
  // countdown is hidden.
  void BattleCompleteHandler();

  // --- Character pieces ---------------------------------------------------

  // Spreads the points over pieces that fly out of pos.
  void CreateCharacterPiece(engine::Vector3 pos, int points);
  void RemoveCharacterPiece(CharacterPiece* piece);
  void PoolCharacterPiece(CharacterPiece* piece);
  void RegisterSeaPiece(CharacterPiece* piece);
  // The nearest sea piece that is nearer to the opponent than the arrival
  // point of its target island, or null.
  CharacterPiece* GetCloserSeaPiece(Opponent* opponent) const;

  static void ResetStatics() { Instance = nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  // The timed rank refresh while the battle is active.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // A running battle in which nothing was eaten and nobody eliminated for
  // the game settings' battleStallTime starts the countdown (one info line),
  // so a state the rules did not foresee cannot keep the player waiting.
  void CheckStalledBattle();
  // `ranks` by collectedPoints, highest first (the order rules of the
  // ranking: stable for two and for four or more records, three
  // compare-and-swap steps for three).
  void SortRanks();
  // Each record's value from its place in `ranks`, and its box refreshed
  // (slid to its slot when its place changed, or always with forceUpdate).
  void ShowRanks(bool forceUpdate);
  RankBox* RankBoxOf(int characterIndex) const;

  // The game data's levels, the game level limited to the highest
  // character level where it stands for a character level.
  int playerStartLevel() const;
  int gameLevel() const;
  int gameCharacterLevel() const;
  int arenaBattleCount() const;
  bool headStartRulesApply() const;

  void DestroyAssetLevel(int level);

  bool _didPreheat = false;
  bool _didEndBattle = false;
  // Engine time of the last animal or piece eaten or elimination.
  float _lastProgressTime = 0.0f;
  EventConnection _gameEvents;
};

}  // namespace Orvik
