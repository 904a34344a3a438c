/*
 * Runs the cast of a battle: it pools models, opponents and character pieces, sets up the
 * fighters, keeps the ranking with its boxes and settles outcomes such as a time-out tie. Preheat
 * fills the pools and records the rank boxes' places; without those places the boxes refresh but
 * do not move. PrepareForBattle sets up the player first, because the opponents' height and levels
 * are worked out from it. Eliminated opponents go back to the pool through RemoveOpponent, and
 * PostBattleCleanUp returns the rest. The ranking holds pointers to records inside the characters,
 * so a character must leave it before it is destroyed. Once _didEndBattle is set, the order is no
 * longer sorted.
 */
#include "game/battle/world/CharacterManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimationClip.h"
#include "game/battle/characters/CharacterView.h"
#include "game/battle/characters/FxManager.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "game/core/CharacterSettings.h"
#include "game/core/Config.h"
#include "game/core/EventManager.h"
#include "game/core/RefLists.h"
#include "game/core/GameData.h"
#include "game/core/GameSettings.h"
#include "game/core/Gamification.h"
#include "game/services/Extensions.h"
#include "game/services/SoundManager.h"
#include "game/ui/BattleTimer.h"
#include "game/ui/PowerBarManager.h"
#include "game/ui/RankBox.h"

namespace Orvik {
namespace {

// Stands in for the attack length of a level that has no measured clip, either because its model
// has none that matches or because no model of it was made yet.
constexpr float kDefaultAttackLength = 0.5f;
// The head-start rules apply to players whose first installed version is
// above this (versions as Utilities::ConvertVersion numbers).
constexpr int kHeadStartVersion = 1000;
// The upgrade levels a head start never reaches (the last three).
constexpr int kHeadStartReserve = 3;
// Offsets of the opponents' levels over the player's start level, by the
// player's gap to the game level (1, 2, 3 or more) and the opponent's index.
constexpr std::array<std::array<int, 4>, 3> kHeadStartOffsets{{{0, 0, 1, 1}, {0, 0, 1, 2}, {0, 1, 2, 3}}};
// The opponents' speed factor in the first game levels.
constexpr int kSlowGameLevels = 3;
// Speed taken off per step; 0.05 means that three steps leave a factor of 0.85.
constexpr float kSlowStep = 0.05f;
// Piece burst: distance from the eliminated character and impulse.
constexpr float kPieceDistance = 2.0f;
constexpr float kPieceImpulse = 2.5f;
// Divides the point where the impulse is applied, so a larger value keeps that point nearer the
// world origin.
constexpr float kPieceSpinLever = 5.0f;
// Unforced refreshes closer together than this are dropped, which spares the sort and the box
// updates when points come in quickly.
constexpr float kRankRefreshInterval = 1.0f;
// After each frame of an active battle the ranking refreshes once this long
// has passed without a refresh.
constexpr float kTimedRankRefreshInterval = 5.0f;
// An eliminated character's box: this x and width, in the slots' layout units.
constexpr float kEliminatedBoxX = 130.0f;
constexpr float kEliminatedBoxWidth = 220.0f;
// The countdown a stalled battle starts, as long as the others.
constexpr float kStallCountdown = 30.0f;

// The object is static so that settings() can hand out a reference that stays valid when there is
// no Gamification.
const CharacterSettings& EmptySettings() {
  static const CharacterSettings empty;
  return empty;
}

void PlaySound(GameSfx::Type type) {
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(type, 0.0f);
}

// Assigning a fresh record first clears what the last battle left, the winner mark included, since
// pooled characters keep their record object between battles.
void ResetRank(Character::Rank& rank, Character::Side side, int value, int characterIndex, int totalPoints) {
  rank = Character::Rank{};
  rank.side = side;
  rank.value = value;
  rank.characterIndex = characterIndex;
  rank.collectedPoints(0);
  rank.totalPoints = totalPoints;
}

}  // namespace

CharacterManager* CharacterManager::Instance = nullptr;

// The loader exists from construction on, so the scale and model lookups have one to call even
// before Awake replaces it.
CharacterManager::CharacterManager() : characterLoader(std::make_unique<CharacterLoader>()) {}
CharacterManager::~CharacterManager() = default;

// Keeps the first manager as the shared instance. A second one destroys itself and returns before
// touching its lists.
void CharacterManager::Awake() {
  if (Instance != nullptr && Instance != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
  characterLoader = std::make_unique<CharacterLoader>();
  opponents.clear();
  characterPieces.clear();
  seaPieces.clear();
}

// Both ways a battle can end set the same flag, which stops isBattleRunning, and with it new
// countdowns, and freezes the ranking order.
void CharacterManager::Start() {
  _gameEvents = EventManager::gameEvent.Connect([this](GameEventType eventType) {
    if (eventType == GameEventType::BattleComplete || eventType == GameEventType::BattleTimeout) _didEndBattle = true;
  });
}

// Refreshes the ranking when nothing else has done so for a while. The refresh is unforced, but
// the 5 second wait already exceeds the 1 second limit in CheckRanks, so it goes through.
void CharacterManager::LateUpdate() {
  if (!Config::isBattleActive()) return;
  if (engine::Time::time() - lastRankUpdateTime > kTimedRankRefreshInterval) CheckRanks(false, false);
  CheckStalledBattle();
}

// Starts the countdown when a battle makes no progress for battleStallTime seconds. It does
// nothing while a countdown is active, and a stall time of zero or less turns the rule off.
void CharacterManager::CheckStalledBattle() {
  if (!isBattleRunning() || battleTimer == nullptr || battleTimer->isActive()) return;
  const GameSettings* game = Gamification::Instance != nullptr ? Gamification::Instance->gameSettings : nullptr;
  if (game == nullptr || game->battleStallTime <= 0.0f) return;
  // The later of the two times counts, so progress left over from an earlier battle cannot make a
  // new one look stalled. With progress at 40 s, a battle start at 100 s and a stall time of 20 s,
  // the countdown starts at 120 s.
  const float since = std::max(_lastProgressTime, Gamification::Instance->battleStartTime);
  if (engine::Time::time() - since < game->battleStallTime) return;
  std::ostringstream line;
  line << "CharacterManager: nothing eaten and nobody eliminated for " << game->battleStallTime
       << " s; the countdown starts";
  engine::Log::Info(line.str());
  StartBattleTimer(kStallCountdown);
}

// The check matters for a duplicate destroyed by Awake: it must not clear the pointer to the
// manager that stays.
void CharacterManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// --- Derived values -----------------------------------------------------

const CharacterSettings& CharacterManager::settings() const {
  return Gamification::Instance != nullptr ? Gamification::Instance->character() : EmptySettings();
}

// Without Gamification the levels fall back to 1, the lowest character level used here.
int CharacterManager::playerStartLevel() const {
  return Gamification::Instance != nullptr ? Gamification::Instance->playerStartLevel() : 1;
}

int CharacterManager::gameLevel() const {
  return Gamification::Instance != nullptr ? Gamification::Instance->gameLevel() : 1;
}

// The game level keeps rising with every battle won; as a character level it
// stops at the highest one there is a model for.
int CharacterManager::gameCharacterLevel() const {
  // With game level 12 and models up to level 8 this gives 8. The outer max keeps the result at 1
  // or more even if the highest level reads 0.
  const int maxLevel = Gamification::Instance != nullptr ? Gamification::Instance->maxCharacterLevel() : 1;
  return std::max(1, std::min(gameLevel(), maxLevel));
}

// A negative stored count reads as 0, so it can never push the speed factor in CreateOpponent
// above 1.
int CharacterManager::arenaBattleCount() const {
  const GameData* data = Gamification::Instance != nullptr ? Gamification::Instance->gameData : nullptr;
  return data != nullptr ? std::max(0, data->arenaBattleCount) : 0;
}

bool CharacterManager::headStartRulesApply() const { return Config::initialVersionNum > kHeadStartVersion; }

// Takes a model out of the pool when there is one, so each call hands over a different object and
// the caller has to give it back through PoolCharacterAsset.
engine::GameObject* CharacterManager::playerAsset() { return GetAssetForValue(playerStartLevel(), true); }

engine::Vector3 CharacterManager::playerAssetScale() const {
  return characterLoader->GetPrefabScale(playerStartLevel());
}

// Returns null when the template is missing or lacks the component; in the latter case the new
// object is destroyed so that it does not stay in the scene.
Opponent* CharacterManager::instantiateOpponent() {
  if (opponentPrefab == nullptr) {
    engine::Log::Error("CharacterManager: no opponent template is set");
    return nullptr;
  }
  engine::GameObject* created = engine::Instantiate(*opponentPrefab);
  auto* opponent = created != nullptr ? created->GetComponent<Opponent>() : nullptr;
  if (opponent == nullptr && created != nullptr) {
    engine::Log::Error("CharacterManager: the opponent template has no Opponent component");
    engine::Destroy(created);
  }
  return opponent;
}

// Follows the same rule as instantiateOpponent: null on failure, with no half-usable object left
// behind.
CharacterPiece* CharacterManager::instantiateCharacterPiece() {
  if (characterPiecePrefab == nullptr) {
    engine::Log::Error("CharacterManager: no character piece template is set");
    return nullptr;
  }
  engine::GameObject* created = engine::Instantiate(*characterPiecePrefab);
  auto* piece = created != nullptr ? created->GetComponent<CharacterPiece>() : nullptr;
  if (piece == nullptr && created != nullptr) {
    engine::Log::Error("CharacterManager: the character piece template has no CharacterPiece component");
    engine::Destroy(created);
  }
  return piece;
}

// --- Warm-up --------------------------------------------------------------

void CharacterManager::Preheat() {
  // Index 0 belongs to the player and opponents count from 1. The index picks the character's rank
  // box, so it must match the order of rankBoxes.
  if (player != nullptr) player->index = 0;
  const CharacterSettings& table = settings();
  // A missing Gamification gives 0 here, and the max in the range below then reduces the warm-up
  // to the single lowest level.
  const int maxLevel = Gamification::Instance != nullptr ? Gamification::Instance->maxCharacterLevel() : 0;
  const int lo = gameCharacterLevel();
  // Covers the levels a battle can climb through, but none above the highest model. With game
  // level 3, five upgrade levels and a maximum of 6, it runs from 3 to min(8, 6) = 6.
  const int hi = std::max(lo, std::min(gameLevel() + static_cast<int>(table.assetUpgradeLevels.size()), maxLevel));
  const int startLevel = playerStartLevel();

  // Slot 0 stands for the player and adds models only; each later slot adds one opponent and its
  // models. Three opponents thus give four models of each level, or three of the player's start
  // level.
  for (int slot = 0; slot <= table.opponentCount; ++slot) {
    if (slot > 0) {
      if (Opponent* opponent = instantiateOpponent()) PoolOpponent(opponent);
    }
    for (int level = lo; level <= hi; ++level) {
      // The menu view holds the player's own model of its start level.
      if (slot == 0 && level == startLevel) continue;
      // The pool is bypassed on purpose: with it, the call would take back a model pooled a moment
      // ago and the pool would not grow.
      PoolCharacterAsset(level, GetAssetForValue(level, false));
    }
  }

  // Twice the maximum for one burst, so two eliminations close together can be served without
  // creating pieces in mid-battle.
  for (int i = 0; i < 2 * table.maxPieceCount; ++i) {
    if (CharacterPiece* piece = instantiateCharacterPiece()) PoolCharacterPiece(piece);
  }

  // The battle's lists reach these sizes; room for them now keeps the set-up
  // and the battle from growing them.
  const auto opponentCount = static_cast<size_t>(std::max(0, table.opponentCount));
  ranks.reserve(opponentCount + 1);
  opponents.reserve(opponentCount);
  opponentPool.reserve(opponentCount);
  characterPieces.reserve(2 * static_cast<size_t>(std::max(0, table.maxPieceCount)));
  seaPieces.reserve(2 * static_cast<size_t>(std::max(0, table.maxPieceCount)));

  // These are the slots for 1st, 2nd and so on, read before ShowRanks moves the boxes about. A
  // missing box still adds a zero entry, which keeps slot i lined up with rank i + 1.
  rankBoxPositions.clear();
  rankBoxSizes.clear();
  for (RankBox* box : rankBoxes) {
    rankBoxPositions.push_back(box != nullptr ? box->position() : engine::Vector2(0.0f));
    rankBoxSizes.push_back(box != nullptr ? box->size() : engine::Vector2(0.0f));
  }

  if (fxManager != nullptr) fxManager->Preheat();
  _didPreheat = true;
}

// --- The model pool -----------------------------------------------------------

engine::GameObject* CharacterManager::GetCharacterAssetFromPool(int level) {
  // Takes the oldest model first. Null means that the level is unknown, that its list is empty, or
  // that the front model no longer exists; in the last case the dead entry is dropped as well.
  auto found = characterAssetPool.find(level);
  if (found == characterAssetPool.end() || found->second.empty()) return nullptr;
  std::vector<engine::Ref<engine::GameObject>>& list = found->second;
  engine::GameObject* model = list.front().get();
  list.erase(list.begin());
  return model;
}

// Gives a model of the level, from the pool if allowed and otherwise newly made, or null if the
// level has no prefab. The caller takes charge of pooling it later.
engine::GameObject* CharacterManager::GetAssetForValue(int level, bool usePool) {
  if (usePool) {
    // A pooled model that no longer exists reads null and a new one is made.
    if (engine::GameObject* pooled = GetCharacterAssetFromPool(level)) return pooled;
  }
  engine::Prefab* prefab = characterLoader->GetPrefab(level);
  if (prefab == nullptr) return nullptr;
  engine::GameObject* model = engine::Instantiate(*prefab);
  if (model == nullptr) return nullptr;
  // The attack length is measured once per level, on the first model made. The first clip with
  // \"Attack\" or \"Bite\" in its name wins, and the default is stored if none matches, so later
  // models skip the search.
  if (!attackAnimLenghts.contains(level)) {
    if (auto* modelAnimator = model->GetComponentInChildren<engine::Animator>(true)) {
      for (const auto& clip : modelAnimator->runtimeClips()) {
        const std::string& clipName = clip->name();
        if (clipName.find("Attack") != std::string::npos || clipName.find("Bite") != std::string::npos) {
          attackAnimLenghts[level] = clip->length();
          break;
        }
      }
    }
    if (!attackAnimLenghts.contains(level)) attackAnimLenghts[level] = kDefaultAttackLength;
  }
  return model;
}

// The list is created even for a null model, so a level whose prefab could not be made still
// counts as known to HeatCharacterAsset and is not tried again there.
void CharacterManager::PoolCharacterAsset(int level, engine::GameObject* asset) {
  std::vector<engine::Ref<engine::GameObject>>& list = characterAssetPool[level];
  if (asset == nullptr) return;
  // A model must be listed once at most, or two characters could be given the same object.
  if (!Contains(list, asset)) list.push_back(asset);
  asset->SetActive(false);
  asset->transform()->SetParent(assetPoolContainer);
}

engine::Vector3 CharacterManager::GetAssetScale(int level) const { return characterLoader->GetPrefabScale(level); }

float CharacterManager::GetAttackAnimDuration(int level) const {
  auto found = attackAnimLenghts.find(level);
  return found != attackAnimLenghts.end() ? found->second : kDefaultAttackLength;
}

// Warms a level up with one model for each opponent and one for the player.
void CharacterManager::HeatCharacterAsset(int heatLevel) {
  engine::Log::Debug("CharacterManager.HeatCharacterAsset " + std::to_string(heatLevel));
  // A level that is present with an empty list also stops here; its models are then made on demand
  // by GetAssetForValue.
  if (characterAssetPool.contains(heatLevel)) return;
  for (int i = 0; i <= settings().opponentCount; ++i) PoolCharacterAsset(heatLevel, GetAssetForValue(heatLevel, false));
}

// Destroys only the pooled models, not those in use by characters, and leaves the level's empty
// list in the map.
void CharacterManager::DestroyAssetLevel(int level) {
  auto found = characterAssetPool.find(level);
  if (found == characterAssetPool.end()) return;
  for (const engine::Ref<engine::GameObject>& model : found->second) engine::Destroy(model.get());
  found->second.clear();
}

// Frees the level just below both the player's start level and the game level. With start level 4
// and game level 6 that is min(3, 5) = 3. The models go first, then the loader's asset, and last
// the map entry, so that HeatCharacterAsset can fill the level again.
void CharacterManager::CoolCharacterAssets() {
  engine::Log::Debug("CharacterManager.CoolCharacterAssets");
  const int level = std::min(playerStartLevel() - 1, gameLevel() - 1);
  if (!characterAssetPool.contains(level)) return;
  DestroyAssetLevel(level);
  characterLoader->Unload(level);
  characterAssetPool.erase(level);
}

// --- Battle set-up ------------------------------------------------------------

void CharacterManager::PrepareForBattle() {
  engine::Log::Debug("CharacterManager.PrepareForBattle");
  // Has to be cleared before the ranking at the end of this method, since CheckRanks does not sort
  // while the flag is set.
  _didEndBattle = false;
  if (characterView != nullptr) characterView->Hide();
  if (player == nullptr) {
    engine::Log::Error("CharacterManager: no player is set; the battle has no characters");
    return;
  }
  const CharacterSettings& table = settings();
  const int startLevel = playerStartLevel();
  player->level(startLevel);

  // How many upgrade steps the player begins ahead; it stays 0 unless the start level is above the
  // game level.
  int assetDif = 0;
  int startBattleLevel = 1;
  if (headStartRulesApply() && startLevel > gameLevel()) {
    // With start level 5, game level 3 and six upgrade levels, this is min(2, 6 - 3) = 2, and the
    // battle level comes from entry 1 of the table. With three entries or fewer the result is
    // below 1 and the head start is dropped.
    assetDif = std::min(startLevel - gameLevel(), static_cast<int>(table.assetUpgradeLevels.size()) - kHeadStartReserve);
    if (assetDif >= 1) {
      startBattleLevel = table.assetUpgradeLevels[static_cast<size_t>(assetDif - 1)];
    } else {
      engine::Log::Error("CharacterManager: the head start needs more than 3 asset upgrade levels; the player starts at battle level 1");
      assetDif = 0;
    }
  }
  player->battleLevel(startBattleLevel);

  Island* start = EnvironmentManager::Instance != nullptr ? EnvironmentManager::Instance->GetPlayerStartIsland() : nullptr;
  player->currentIsland(start);
  if (start != nullptr && start->spawnPoint != nullptr) {
    const engine::Vector3 spawn = start->spawnPoint->position();
    const engine::Vector3 here = player->transform()->position();
    // Only x and z come from the island. The player keeps its own height, which CreateOpponent
    // then copies to the opponents.
    player->transform()->position(engine::Vector3(spawn.x, here.y, spawn.z));
  } else {
    engine::Log::Error("CharacterManager: no start island for the player");
  }

  if (player->joystickTutorial != nullptr) player->joystickTutorial->SetActive(true);
  player->PrepareForBattle(assetDif);

  const int totalPoints =
      CollectibleManager::Instance != nullptr ? CollectibleManager::Instance->totalCollectiblePoints() : 0;
  // The list is emptied before the records are added again, as it can still hold the player's
  // record from the battle before.
  ranks.clear();
  ResetRank(player->rank, Character::Side::Player, 1, 0, totalPoints);
  ranks.push_back(&player->rank);

  for (int i = 0; i < table.opponentCount; ++i) CreateOpponent(i);

  // The player's battle level may be set before any opponent exists, and an
  // opponent at battle level 1 skips its own comparison: compare them all once.
  ComparePowers();
  // Forced, because the last refresh may be under a second old, and with every box moved, because
  // boxes of eliminated characters stand outside their slots.
  CheckRanks(true, true);
}

// Sets up one opponent, pooled if possible, and adds it to the opponents, the ranking and the
// power bars. If none can be made it returns before any list changes.
void CharacterManager::CreateOpponent(int index) {
  Opponent* opponent = TakeFirst(opponentPool);
  if (opponent != nullptr) {
    opponent->gameObject()->SetActive(true);
  } else {
    opponent = instantiateOpponent();
    if (opponent == nullptr) return;
    opponent->side = Character::Side::Opponent;
  }

  Island* start = EnvironmentManager::Instance != nullptr ? EnvironmentManager::Instance->GetOpponentStartIsland() : nullptr;

  const CharacterSettings& table = settings();
  const int startLevel = playerStartLevel();
  const int maxLevel = Gamification::Instance != nullptr ? Gamification::Instance->maxCharacterLevel() : 1;
  // A player behind the game level meets opponents scaled from the player's own level; otherwise
  // they take the game level, capped at the highest model, and battle level 1.
  if (headStartRulesApply() && startLevel < gameLevel()) {
    const int gap = std::min(gameLevel() - startLevel, 3);
    int column = index;
    if (column > 3) {
      engine::Log::Warning("CharacterManager: the head-start table has 4 opponents; opponent " + std::to_string(index + 1) +
                           " takes the last offset");
      column = 3;
    }
    // For start level 2 and game level 4 the gap is 2, so the row is 0, 0, 1, 2. The third
    // opponent gets offset 1: level 3, and the battle level in entry 0 of the upgrade table.
    const int offset = kHeadStartOffsets[static_cast<size_t>(gap - 1)][static_cast<size_t>(column)];
    int opponentBattleLevel = 1;
    if (offset > 0) {
      if (static_cast<size_t>(offset) <= table.assetUpgradeLevels.size()) {
        opponentBattleLevel = table.assetUpgradeLevels[static_cast<size_t>(offset - 1)];
      } else {
        engine::Log::Error("CharacterManager: no asset upgrade level for the head-start offset " + std::to_string(offset));
      }
    }
    opponent->battleLevel(opponentBattleLevel);
    opponent->level(std::min(startLevel + offset, maxLevel));
  } else {
    opponent->battleLevel(1);
    opponent->level(gameCharacterLevel());
  }

  float speedFactor = 1.0f;
  if (headStartRulesApply() && gameLevel() <= kSlowGameLevels) {
    // The max picks the milder slowdown, so it deepens with the battles fought up to a limit set
    // by the game level. At game level 1 the limit is 0.85: no battles give 1.0, one gives 0.95,
    // and three or more give 0.85.
    speedFactor = std::max(1.0f - kSlowStep * static_cast<float>(kSlowGameLevels + 1 - gameLevel()),
                           1.0f - kSlowStep * static_cast<float>(arenaBattleCount()));
  }
  opponent->speedMultiplier(speedFactor);

  opponent->currentIsland(start);
  // Named before it joins the list, hence the + 1; the first opponent becomes \"Opponent #1\".
  opponent->name("Opponent #" + std::to_string(opponents.size() + 1));

  opponent->transform()->SetParent(transform(), false);
  const engine::Vector3 spawn = start != nullptr && start->spawnPoint != nullptr ? start->spawnPoint->position()
                                                                                   : engine::Vector3(0.0f);
  const float height = player != nullptr ? player->transform()->position().y : 0.0f;
  opponent->transform()->SetLocalPositionAndRotation(engine::Vector3(spawn.x, height, spawn.z),
                                                     engine::Quaternions::identity());
  if (opponent->body != nullptr) opponent->body->localRotation(engine::Quaternions::Euler(0.0f, 180.0f, 0.0f));

  // Passes the opponent's lead in levels over the player's start level, capped like the player's
  // head start. It is negative when the opponent's level is lower, such as 3 - 5 = -2.
  opponent->PrepareForBattle(
      std::min(opponent->level() - startLevel, static_cast<int>(table.assetUpgradeLevels.size()) - kHeadStartReserve));
  if (start != nullptr) {
    opponent->SetTarget(start->GetFollowPoint());
  } else {
    engine::Log::Error("CharacterManager: no start island for " + opponent->name());
  }

  opponents.push_back(opponent);
  // Read after the push, so the first opponent gets index 1 and, below, starting rank 2, behind
  // the player's index 0 and rank 1. This relies on no opponent being removed while the set-up
  // loop runs.
  opponent->index = static_cast<int>(opponents.size());
  const int totalPoints =
      CollectibleManager::Instance != nullptr ? CollectibleManager::Instance->totalCollectiblePoints() : 0;
  ResetRank(opponent->rank, Character::Side::Opponent, opponent->index + 1, opponent->index, totalPoints);
  ranks.push_back(&opponent->rank);

  // Comes last, when the opponent already has its level, index and rank record.
  if (powerBarManager != nullptr) powerBarManager->CreatePowerBar(opponent);
}

// Puts an opponent to rest for reuse. PrepareForPooling runs while the object has not yet been
// switched off here, and the power bar goes back to its own pool along with it.
void CharacterManager::PoolOpponent(Opponent* opponent) {
  if (opponent == nullptr) return;
  opponent->PrepareForPooling();
  if (!Contains(opponentPool, opponent)) opponentPool.push_back(opponent);
  opponent->gameObject()->SetActive(false);
  opponent->transform()->SetParent(characterPoolContainer);
  if (powerBarManager != nullptr) powerBarManager->PoolPowerBar(opponent);
}

// Takes an opponent out of the battle. It leaves the list first, so what follows, including
// isPlayerLastManStanding, no longer counts it; its rank box and record are handled last, through
// the index it still carries.
void CharacterManager::RemoveOpponent(Opponent* opponent) {
  if (opponent == nullptr) return;
  Remove(opponents, opponent);
  PoolOpponent(opponent);
  // A pooled opponent must not go on chasing the player, so its combat target is dropped.
  if (player != nullptr && player->chaser == opponent) opponent->combatTarget(nullptr);
  EliminatedRankHandler(opponent);
}

// --- Clean-up -----------------------------------------------------------------

void CharacterManager::PostBattleCleanUp() {
  engine::Log::Debug("CharacterManager.PostBattleCleanUp");
  // Works from the front because RemoveOpponent shortens the list, which would upset an ordinary
  // loop. Entries whose object is gone are erased here, as RemoveOpponent returns at once on null.
  while (!opponents.empty()) {
    Opponent* opponent = opponents.front().get();
    if (opponent == nullptr) {
      opponents.erase(opponents.begin());
      continue;
    }
    RemoveOpponent(opponent);
  }
  if (player != nullptr) player->PrepareForPooling();
  while (!characterPieces.empty()) {
    CharacterPiece* piece = characterPieces.front().get();
    if (piece == nullptr) {
      characterPieces.erase(characterPieces.begin());
      continue;
    }
    RemoveCharacterPiece(piece);
  }
  // Later requests for this level create fresh models.
  DestroyAssetLevel(playerStartLevel() - 1);
}

// --- Effects --------------------------------------------------------------------

void CharacterManager::ShowFX(Character* sender, BattleFX type, engine::Vector3 position) {
  // Effects of opponents outside the screen are skipped; those of the player, or without a sender,
  // always pass this check.
  if (sender != nullptr && sender->side == Character::Side::Opponent && !sender->inScreen) return;
  if (fxManager == nullptr || !gameObject()->activeInHierarchy()) return;
  StartRoutine(fxManager->Show(type, position));
}

// --- Ranking and outcome ----------------------------------------------------------

bool CharacterManager::isBattleRunning() const { return Config::isBattleActive() && !_didEndBattle; }

// Restarts the wait that CheckStalledBattle measures.
void CharacterManager::BattleProgressed() { _lastProgressTime = engine::Time::time(); }

// A countdown that is already active is left as it is, so a second request neither extends nor
// shortens it.
void CharacterManager::StartBattleTimer(float seconds) {
  if (battleTimer == nullptr || battleTimer->isActive()) return;
  if (!isBattleRunning()) {
    engine::Log::Debug("CharacterManager: no countdown starts outside a running battle");
    return;
  }
  battleTimer->Show(seconds);
}

// Settles a battle that ran out of time with the player alive. A player who has died gets no tie
// rule and no sound.
void CharacterManager::BattleTimeOutResultHandler() {
  engine::Log::Debug("CharacterManager.BattleTimeOutResultHandler");
  if (player == nullptr || player->state() == Character::State::Die) return;
  // The tie rule needs exactly one opponent left, equal to the player in both battle level and
  // points.
  if (!isPlayerLastManStanding() && opponents.size() == 1) {
    const Opponent* last = opponents.front().get();
    if (last != nullptr && last->battleLevel() == player->battleLevel() &&
        last->rank.collectedPoints() == player->rank.collectedPoints()) {
      // The tie goes to the player. The list is put in the new order too, so
      // whoever reads it in order (the end screen) shows 1st above 2nd.
      player->rank.isWinner = true;
      auto found = std::find(ranks.begin(), ranks.end(), &player->rank);
      // Moves the player to the front and shifts those above it down by one: opponent, player
      // becomes player, opponent.
      if (found != ranks.end()) std::rotate(ranks.begin(), found, found + 1);
      // Called directly because CheckRanks could drop an unforced refresh. It also renumbers the
      // records, which the sound choice below depends on.
      ShowRanks(false);
    }
  }
  PlaySound(player->rank.value == 1 ? GameSfx::Type::WinBattle : GameSfx::Type::SurviveBattle);
}

// Marks each opponent as stronger than, weaker than or level with the player. It has to run again
// whenever the player's battle level changes, because that can alter every mark.
void CharacterManager::ComparePowers() {
  const int playerLevel = player != nullptr ? player->battleLevel() : 0;
  for (const engine::Ref<Opponent>& ref : opponents) {
    Opponent* opponent = ref.get();
    if (opponent == nullptr) continue;
    const int level = opponent->battleLevel();
    opponent->power(level > playerLevel   ? OpponentPower::Higher
                    : level < playerLevel ? OpponentPower::Lower
                                          : OpponentPower::None);
  }
}

// The common entry for refreshing the ranking. Forced calls skip the one second limit but still
// restart it, while forceUpdate moves boxes even if their rank is unchanged.
void CharacterManager::CheckRanks(bool forced, bool forceUpdate) {
  const float now = engine::Time::time();
  if (!forced && now - lastRankUpdateTime < kRankRefreshInterval) return;
  lastRankUpdateTime = now;
  // The order is settled when the battle ends (the time-out's tie rule and
  // its sound go by it, and the end screen lists it); points eaten during the
  // pause after it still show.
  if (!_didEndBattle) SortRanks();
  ShowRanks(forceUpdate);
}

void CharacterManager::SortRanks() {
  // Strictly more points moves up; equal points never swap here.
  const auto outOfOrder = [](const Character::Rank* upper, const Character::Rank* lower) {
    return lower->collectedPoints() > upper->collectedPoints();
  };
  const auto compareAndSwap = [&](size_t upper, size_t lower) {
    if (outOfOrder(ranks[upper], ranks[lower])) std::swap(ranks[upper], ranks[lower]);
  };
  switch (ranks.size()) {
    case 0:
    case 1:
      return;
    case 2:
      compareAndSwap(0, 1);
      return;
    case 3:
      // Three fixed steps, which can reverse two records of equal points.
      compareAndSwap(0, 1);
      // With points 1, 1, 2 this step swaps the first and third records, giving 2, 1, 1 with the
      // two equal ones now in reverse order.
      compareAndSwap(0, 2);
      compareAndSwap(1, 2);
      return;
    default:
      // Insertion sort: stable, and no allocation.
      for (size_t i = 1; i < ranks.size(); ++i) {
        Character::Rank* moving = ranks[i];
        size_t j = i;
        // Shifts records with fewer points down until the moving one fits. It stops at equal
        // points, so whoever was ahead stays ahead.
        for (; j > 0 && outOfOrder(ranks[j - 1], moving); --j) ranks[j] = ranks[j - 1];
        ranks[j] = moving;
      }
      return;
  }
}

// Boxes belong to characters, not to places, so the lookup uses the character's index. An index
// outside the list gives null, and callers then skip the box.
RankBox* CharacterManager::RankBoxOf(int characterIndex) const {
  if (characterIndex < 0 || static_cast<size_t>(characterIndex) >= rankBoxes.size()) return nullptr;
  return rankBoxes[static_cast<size_t>(characterIndex)];
}

// Writes each place in the list into its record as a rank from 1 up, then brings the boxes in
// line.
void CharacterManager::ShowRanks(bool forceUpdate) {
  for (size_t i = 0; i < ranks.size(); ++i) {
    Character::Rank* rank = ranks[i];
    rank->value = static_cast<int32_t>(i) + 1;
    RankBox* box = RankBoxOf(rank->characterIndex);
    if (box == nullptr) continue;
    // Read before Refresh is given the new rank, so that the test below can tell whether the box
    // has to move.
    const int32_t shown = box->currentRank();
    box->Refresh(*rank, true);
    if ((shown != rank->value || forceUpdate) && i < rankBoxPositions.size() && i < rankBoxSizes.size()) {
      box->Move(rankBoxPositions[i], rankBoxSizes[i]);
    }
  }
}

// Sends the eliminated character's box to the lowest occupied slot and drops its record from the
// ranking.
void CharacterManager::EliminatedRankHandler(Character* eliminated) {
  if (eliminated == nullptr) return;
  if (!ranks.empty()) {
    // Taken before the record is erased, so it still counts the eliminated character: with four in
    // the ranking the box goes to the fourth slot's height, and the three left use the slots
    // above.
    const size_t lowest = ranks.size() - 1;
    RankBox* box = RankBoxOf(eliminated->index);
    if (box != nullptr && lowest < rankBoxPositions.size() && lowest < rankBoxSizes.size()) {
      box->Move(engine::Vector2(kEliminatedBoxX, rankBoxPositions[lowest].y),
                engine::Vector2(kEliminatedBoxWidth, rankBoxSizes[lowest].y));
    }
    if (box != nullptr) box->CharacterEliminated();
  }
  auto found = std::find(ranks.begin(), ranks.end(), &eliminated->rank);
  if (found != ranks.end()) ranks.erase(found);
  // Forced so that the others close the gap at once.
  CheckRanks(true, false);
}

bool CharacterManager::isPlayerLastManStanding() const {
  return player != nullptr && player->state() != Character::State::Die && opponents.empty();
}

// Ends the battle as a win once no opponent is left. The winner mark is set before the event goes
// out, so its listeners can already read it.
void CharacterManager::CheckPlayerLastManStanding() {
  if (!isPlayerLastManStanding()) return;
  player->rank.isWinner = true;
  if (EventManager::Instance != nullptr) EventManager::Instance->SendEvent(GameEventType::BattleComplete);
  PlaySound(GameSfx::Type::WinBattle);
}

// Gives the first opponent in list order with a lower battle level, not the nearest or the
// weakest. Null means that there is no such rival, or fewer than two opponents.
Character* CharacterManager::GetCombatTargetFor(Opponent* opponent) const {
  if (opponent == nullptr || opponents.size() < 2) return nullptr;
  for (const engine::Ref<Opponent>& ref : opponents) {
    Opponent* other = ref.get();
    if (other != nullptr && other != opponent && other->battleLevel() < opponent->battleLevel()) return other;
  }
  return nullptr;
}

// Puts everyone still alive into the Survive state and hides the countdown if it is showing.
void CharacterManager::BattleCompleteHandler() {
  for (const engine::Ref<Opponent>& ref : opponents) {
    if (Opponent* opponent = ref.get()) opponent->state(Character::State::Survive);
  }
  if (player != nullptr && player->state() != Character::State::Die) player->state(Character::State::Survive);
  if (battleTimer != nullptr && battleTimer->gameObject()->activeSelf()) battleTimer->Hide();
}

// --- Character pieces ---------------------------------------------------------------

void CharacterManager::CreateCharacterPiece(engine::Vector3 pos, int points) {
  // Splits the points of one burst over several pieces thrown up and outwards from pos.
  const CharacterSettings& table = settings();
  if (table.piecePoint <= 0) {
    engine::Log::Error("CharacterManager: piecePoint " + std::to_string(table.piecePoint) +
                       " is not positive; no pieces are made");
    return;
  }
  int count = points / table.piecePoint;
  // If the two limits conflict, the minimum wins. For 17 points at 5 a piece, with limits of 1 and
  // 10, the count is 3.
  count = std::max(table.minPieceCount, std::min(count, table.maxPieceCount));
  if (count <= 0) return;
  const int each = points / count;
  const int rest = points % count;

  for (int i = 0; i < count; ++i) {
    CharacterPiece* piece = TakeFirst(characterPiecePool);
    const bool fromPool = piece != nullptr;
    if (!fromPool) piece = instantiateCharacterPiece();
    if (piece == nullptr) return;
    // The first piece takes the remainder so that no points are lost: 17 over 3 pieces gives 7, 5,
    // 5. With fewer points than pieces, the others carry 0.
    piece->points = i == 0 ? each + rest : each;
    if (fromPool) piece->gameObject()->SetActive(true);
    piece->transform()->SetParent(transform());

    const float a = engine::Random::Range(-1.0f, 1.0f);
    const float b = engine::Random::Range(-1.0f, 1.0f);
    // The fixed 1 for y makes every piece fly upwards: even with a and b at their extremes, y is
    // about 0.58 after normalising, so a piece starts at least 1.15 above pos.
    const engine::Vector3 direction = engine::Normalized(engine::Vector3(a, 1.0f, b));
    piece->transform()->position(pos + kPieceDistance * direction);
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
      // Applied near the world origin, not at the piece, so it also spins.
      body->AddForceAtPosition(kPieceImpulse * direction, Extensions::Rand(engine::Vector3(0.0f)) / kPieceSpinLever,
                               engine::ForceMode::Impulse);
    }
    if (!Contains(characterPieces, piece)) characterPieces.push_back(piece);
  }
}

// Clears the piece from both live lists before pooling it; left in seaPieces, it could still be
// chosen by GetCloserSeaPiece.
void CharacterManager::RemoveCharacterPiece(CharacterPiece* piece) {
  if (piece == nullptr) return;
  Remove(characterPieces, piece);
  Remove(seaPieces, piece);
  PoolCharacterPiece(piece);
}

// A piece already in the pool is ignored, so it cannot be handed out twice. Its points and island
// are reset so that nothing carries over to its next use.
void CharacterManager::PoolCharacterPiece(CharacterPiece* piece) {
  if (piece == nullptr || Contains(characterPiecePool, piece)) return;
  piece->points = 0;
  piece->gameObject()->SetActive(false);
  characterPiecePool.push_back(piece);
  piece->transform()->SetParent(characterPiecePoolContainer);
  if (piece->currentIsland() != nullptr) piece->currentIsland(nullptr);
}

// Adds a piece to those opponents may go after in the sea; registering it again has no effect.
void CharacterManager::RegisterSeaPiece(CharacterPiece* piece) {
  if (piece != nullptr && !Contains(seaPieces, piece)) seaPieces.push_back(piece);
}

// Finds the sea piece nearest to the opponent, but only if it is nearer than the island the
// opponent is heading for. Without a target island any distance will do.
CharacterPiece* CharacterManager::GetCloserSeaPiece(Opponent* opponent) const {
  if (opponent == nullptr) return nullptr;
  const engine::Vector3 here = opponent->transform()->position();
  float nearest = std::numeric_limits<float>::infinity();
  if (opponent->targetIsland != nullptr && opponent->targetIsland->spawnPoint != nullptr) {
    // Distances are compared squared, which keeps their order and saves a root. An island 5 away
    // sets the limit at 25, so a piece 4 away (16) is taken and one 6 away (36) is not.
    nearest = engine::SqrMagnitude(opponent->targetIsland->spawnPoint->position() - here);
  }
  CharacterPiece* closest = nullptr;
  for (const engine::Ref<CharacterPiece>& ref : seaPieces) {
    CharacterPiece* piece = ref.get();
    if (piece == nullptr) continue;
    const float distance = engine::SqrMagnitude(piece->transform()->position() - here);
    if (distance < nearest) {
      nearest = distance;
      closest = piece;
    }
  }
  return closest;
}

}  // namespace Orvik
