/*
 * Carries a character through a battle: contacts become points, points become battle levels, and
 * the battle level decides speed, model upgrades and who eliminates whom. OnCollisionEnter feeds
 * the DidCollect methods, which pass points to DidCollectPoint. That method moves two counters:
 * collectedPoint, the progress inside one battle level, and battleCollectedPoint, the battle total
 * behind the rank. Models are borrowed from CharacterManager by level and returned by PoolAsset.
 * Characters are reused, so PrepareForPooling must undo what a battle left behind before
 * PrepareForBattle starts the next.
 */
#include "game/battle/characters/Character.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/animation/Animator.h"
#include "engine/geometry/Bounds.h"
#include "engine/tween/Tween.h"
#include "game/battle/characters/AnimationEventSender.h"
#include "game/battle/characters/Opponent.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CharacterPiece.h"
#include "game/battle/world/Collectible.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/battle/world/Island.h"
#include "game/core/CharacterSettings.h"
#include "game/core/EventManager.h"
#include "game/core/Gamification.h"
#include "game/services/Extensions.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"

namespace Orvik {
namespace {

constexpr float kBodySwitchTime = 0.25f;
constexpr float kUpgradeFxTime = 1.0f;
constexpr float kDivertDelay = 1.0f;
// Draws above this (of 0..10) play the animal's own sound instead of Collect.
constexpr int kAnimalSoundDraw = 7;
// The sea check's ray: from this far above the body, at most this long.
constexpr float kSeaRayLift = 1.0f;
constexpr float kSeaRayLength = 10.0f;
// Capsules this far apart still count as touching: the physics holds
// characters that push against each other a hair apart.
constexpr float kTouchingGap = 0.05f;

// PlayAnimation hands these strings to the animator as state names, so they have to match the
// animator's states letter for letter.
const char* StateName(Character::State state) {
  switch (state) {
    case Character::State::Idle:
      return "Idle";
    case Character::State::Run:
      return "Run";
    case Character::State::Die:
      return "Die";
    case Character::State::Survive:
      return "Survive";
  }
  return "";
}

// Level writes this string as the model's tag, and OnCollisionEnter compares tags with "Opponent",
// so the two spellings must stay the same.
const char* SideName(Character::Side side) {
  switch (side) {
    case Character::Side::None:
      return "None";
    case Character::Side::Player:
      return "Player";
    case Character::Side::Opponent:
      return "Opponent";
  }
  return "";
}

void PlaySound(GameSfx::Type type) {
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(type, 0.0f);
}

// Null while there is no Gamification instance; each caller tests for that and falls back to a
// default of its own.
const CharacterSettings* ActiveSettings() {
  return Gamification::Instance != nullptr ? &Gamification::Instance->character() : nullptr;
}

}  // namespace

// --- Rank ---------------------------------------------------------------

void Character::Rank::collectedPoints(int32_t points) {
  _collectedPoints = points;
  // Without a total there is nothing to divide by, so the share is 0 and nobody can become the
  // winner.
  if (totalPoints < 1) {
    percent = 0.0f;
    return;
  }
  // The casts keep the fraction: 30 of 120 points gives 25 percent, where integer division would
  // give 0.
  percent = static_cast<float>(points) / static_cast<float>(totalPoints) * 100.0f;
  // Exactly half is not enough: 60 of 120 leaves isWinner false, 61 sets it. The flag stays set,
  // so further points do not start the timer again.
  if (percent > 50.0f && !isWinner) {
    isWinner = true;
    if (CharacterManager::Instance != nullptr) CharacterManager::Instance->StartBattleTimer(30.0f);
  }
}

// --- Properties -----------------------------------------------------------

void Character::currentIsland(Island* value) {
  // CheckSea passes null when the body goes over the sea and the new island on landing, so a
  // crossing unregisters first and registers afterwards.
  if (_currentIsland != nullptr && value == nullptr) _currentIsland->UnregisterCharacter(this);
  _currentIsland = value;
  if (value == nullptr) return;
  value->RegisterCharacter(this);
  // An opponent that is already chasing someone keeps its target on landing; the island is asked
  // for one when there is none.
  if (isOpponent() && combatTarget() == nullptr) combatTarget(value->GetCombatTargetFor(this));
  targetIsland = nullptr;
}

void Character::combatTarget(Character* value) {
  // The link runs both ways, so the old target's chaser is cleared while _combatTarget still leads
  // to it; after the assignment it could not be reached from here.
  if (Character* stored = _combatTarget.get(); stored != nullptr && value == nullptr) stored->chaser = nullptr;
  _combatTarget = value;
  if (value != nullptr) value->chaser = this;
}

Character* Character::combatTarget() const { return _combatTarget.get(); }

void Character::battleCollectedPoint(int32_t value) {
  // An unchanged total returns early and spares the ranking a pointless refresh.
  if (value == _battleCollectedPoint) return;
  _battleCollectedPoint = value;
  // The rank record must hold the new points before isWinner is read below and before CheckRanks
  // compares the characters.
  rank.collectedPoints(value);
  bool forced = false;
  if (rank.isWinner && isOpponent()) {
    NoIslandToRoam();
    forced = true;
  }
  if (CharacterManager::Instance != nullptr) CharacterManager::Instance->CheckRanks(forced, false);
}

// A result of 0 means that no target is known; DidCollectPoint and fillRate both test for it
// before relying on the number.
int32_t Character::targetPoint() const {
  return Gamification::Instance != nullptr ? Gamification::Instance->TargetPoint(_battleLevel) : 0;
}

std::string Character::collectionLabel() const {
  if (isMaxLevel()) return "MAX ";
  return std::to_string(collectedPoint) + "/" + std::to_string(targetPoint());
}

float Character::fillRate() const {
  if (isMaxLevel()) return 0.0f;
  const int32_t target = targetPoint();
  // With 12 of 40 points the rate is 0.3; a target of 0 gives 0 instead of a division by zero.
  return target > 0 ? static_cast<float>(collectedPoint) / static_cast<float>(target) : 0.0f;
}

// Swaps the model in the order return, renumber, fetch. Zero or less resets the number and leaves
// the model alone, so a caller that clears a character runs PoolAsset first. An equal level, or
// one above the maximum, returns before the model is touched; without game settings the maximum is
// 0 and every positive level is refused.
void Character::level(int32_t value) {
  if (value <= 0) {
    _level = 0;
    return;
  }
  const int maxLevel = Gamification::Instance != nullptr ? Gamification::Instance->maxCharacterLevel() : 0;
  if (value == _level || value > maxLevel) return;
  // Must run while _level still holds the old number, because PoolAsset returns the model under
  // that number.
  if (asset) PoolAsset();
  // The test for _level >= 1 keeps the effect away when a cleared character gets its first model,
  // for example going from 0 straight to 2.
  if (value >= 2 && isPlayer() && _level >= 1 && gameObject()->activeInHierarchy()) StartRoutine(ShowUpgradeFx());
  _level = value;

  CharacterManager* manager = CharacterManager::Instance;
  engine::GameObject* model = manager != nullptr ? manager->GetAssetForValue(value, true) : nullptr;
  asset = model;
  if (model == nullptr) {
    // The old model is back in its pool by now, so pointers into it must not be kept when there is
    // no replacement.
    capsuleCollider = nullptr;
    animator = nullptr;
    return;
  }
  model->SetActive(true);
  model->transform()->SetParent(body != nullptr ? body : transform(), false);
  // Puts the model exactly on its parent, whatever local pose it had during its last use.
  model->transform()->SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::Quaternions::identity());
  model->tag = SideName(side);
  capsuleCollider = model->GetComponentInChildren<engine::CapsuleCollider>(true);
  // Entering Die switches the model's collider off, and the same model can come back from the
  // pool, so it is switched on here.
  if (capsuleCollider != nullptr) capsuleCollider->enabled(true);
  animator = model->GetComponentInChildren<engine::Animator>(true);
  // A pooled model moves between characters: its clip events go to the
  // character that carries it now.
  if (auto* sender = model->GetComponentInChildren<AnimationEventSender>(true)) sender->handler = this;
  // The new animator knows nothing of what its predecessor was playing, so the current state is
  // played again.
  if (_state != State::Die) PlayAnimation(_state);
}

// Leaves capsuleCollider pointing into the returned model: level replaces it and PrepareForPooling
// clears it, and any further caller has to do likewise.
void Character::PoolAsset() {
  if (engine::Animator* current = animator.get()) current->StopPlayback();
  engine::GameObject* model = asset.get();
  if (model != nullptr) {
    // The handler is cleared just when it is still this character, so a sender that already
    // reports to another one keeps its connection.
    if (auto* sender = model->GetComponentInChildren<AnimationEventSender>(true); sender && sender->handler == this) {
      sender->handler = nullptr;
    }
  }
  if (CharacterManager::Instance != nullptr) CharacterManager::Instance->PoolCharacterAsset(_level, model);
  animator = nullptr;
  asset = nullptr;
}

void Character::battleLevel(int32_t value) {
  _battleLevel = value;
  speed = Gamification::Instance != nullptr ? Gamification::Instance->GetCharacterSpeed(value) : 0.0f;
  // Up to level 1 the speed is all that changes; the power comparison starts with level 2.
  if (value <= 1) return;
  CharacterManager* manager = CharacterManager::Instance;
  if (manager == nullptr) return;
  // A change of the player's level affects its relation to every opponent, so the manager compares
  // them anew. An opponent needs just its own mark: reaching 4 against a player at 3 gives Higher,
  // reaching 3 gives None.
  if (!isOpponent()) {
    manager->ComparePowers();
  } else if (manager->player != nullptr) {
    const int playerLevel = manager->player->battleLevel();
    power(playerLevel < value   ? OpponentPower::Higher
          : playerLevel > value ? OpponentPower::Lower
                                : OpponentPower::None);
  }
}

bool Character::isMaxLevel() const {
  const CharacterSettings* settings = ActiveSettings();
  // Without settings no level counts as the highest, so DidCollectPoint carries on to its check of
  // the target.
  return settings != nullptr && _battleLevel >= settings->maxBattleLevel;
}

void Character::state(State value) {
  if (value == _state || Extensions::BattleComplete(_state)) return;
  _state = value;
  switch (value) {
    case State::Survive:
      Stop();
      isFrozen(true);
      // A survivor stands in the Idle animation; PlayAnimation would ask the animator for a state
      // called "Survive".
      PlayAnimationByName("Idle");
      break;
    case State::Die:
      // With the collider off the body causes no more contacts, and IsTouching answers false for
      // it.
      if (capsuleCollider != nullptr) capsuleCollider->enabled(false);
      break;
    case State::Idle:
    case State::Run:
      PlayAnimation(value);
      break;
  }
}

void Character::isFrozen(bool value) {
  if (rigidBody == nullptr) return;
  using engine::RigidbodyConstraints;
  // The height stays locked even when the body is free, because sinking into the sea moves the
  // child node in BodyVerticalSwitch and not this physics body.
  rigidBody->constraints(value ? RigidbodyConstraints::FreezeAll
                               : RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                                     RigidbodyConstraints::FreezeRotationZ);
}

engine::Vector3 Character::targetDir() const { return _targetDir; }
void Character::targetDir(const engine::Vector3& value) { _targetDir = value; }

OpponentPower Character::power() const { return _power; }
void Character::power(OpponentPower value) { _power = value; }

// --- Battle cycle -----------------------------------------------------------

void Character::PrepareForBattle(int assetDif) {
  if (const CharacterSettings* settings = ActiveSettings()) {
    assetUpgradeLevels = settings->assetUpgradeLevels;
  } else {
    assetUpgradeLevels.clear();
  }
  if (assetDif > 0) {
    // Capped at the list's size so that the erase stays in range: with levels 3, 6, 9 an assetDif
    // of 1 leaves 6 and 9, and an assetDif of 5 empties the list.
    const auto taken = static_cast<std::ptrdiff_t>(std::min<size_t>(static_cast<size_t>(assetDif), assetUpgradeLevels.size()));
    assetUpgradeLevels.erase(assetUpgradeLevels.begin(), assetUpgradeLevels.begin() + taken);
  }
  // Comes before the animation below, since PlayAnimationByName does nothing on an inactive model.
  gameObject()->SetActive(true);
  isFrozen(false);
  // Written directly because the setter would ignore a change out of the Die or Survive left by
  // the last battle.
  _state = State::Idle;
  PlayAnimationByName("Idle");
  // An attack routine stops with its object; one cut short by an elimination
  // must not keep the flag into the next battle.
  isPlayingAttackAnim = false;
  onIsland = true;
  // Placed at island height without a tween. As onIsland is now true, CheckSea makes no change
  // over ground and does not itself register the starting island.
  BodyVerticalSwitch(true, false);
}

void Character::PrepareForPooling() {
  // Has to come before level(0) below, which would drop the number the model is returned under and
  // leave the model attached.
  if (asset) PoolAsset();
  isFrozen(true);
  Stop();
  combatTarget(nullptr);
  capsuleCollider = nullptr;
  currentIsland(nullptr);
  level(0);
  // Goes through the setter, so the rank record is emptied too and the ranking refreshed.
  battleCollectedPoint(0);
  collectedPoint = 0;
  power(OpponentPower::None);
  // The animals of this battle go back to their pool without a trigger exit.
  detectedCollectibles.clear();
}

void Character::ResetState() {
  _state = State::Idle;
  PlayAnimationByName("Idle");
}

void Character::PlayAnimation(State value) { PlayAnimationByName(StateName(value)); }

void Character::PlayAnimationByName(std::string_view anim) {
  engine::Animator* current = animator.get();
  // An animator on an inactive model cannot play; it starts in its default
  // state when the model is shown.
  if (current == nullptr || !current->isActiveAndEnabled()) return;
  current->Play(anim);
}

engine::Routine Character::ShowUpgradeFx() {
  if (upgradeFx == nullptr) co_return;
  upgradeFx->SetActive(true);
  co_await engine::Seconds(kUpgradeFxTime);
  upgradeFx->SetActive(false);
}

engine::GameObject* Character::FindGameObjectInChildWithTag(engine::Transform* parent, std::string_view tag) {
  if (parent == nullptr) return nullptr;
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject()->CompareTag(tag)) return child->gameObject();
  }
  return nullptr;
}

// --- Eating and levelling ---------------------------------------------------

void Character::DidCollectPoint(int point) {
  // At the highest battle level there is no next target to fill, so points add to the battle total
  // alone.
  if (isMaxLevel()) {
    battleCollectedPoint(_battleCollectedPoint + point);
    return;
  }
  const int32_t target = targetPoint();
  if (target <= 0) {
    // No points table for this battle level (no game settings, or a table
    // that stops short of maxBattleLevel): with a target of 0 every gain
    // would be a level-up with an overflow, for ever. The points still count.
    engine::Log::Error("Character " + name() + ": no target points for battle level " +
                       std::to_string(_battleLevel) + "; " + std::to_string(point) +
                       " points are booked without a level-up");
    battleCollectedPoint(_battleCollectedPoint + point);
    return;
  }
  // With a target of 40, 35 collected and 12 gained, 5 are taken to complete the level and 7
  // overflow into the next one.
  const int32_t remaining = target - collectedPoint;
  const int32_t taken = std::min(point, remaining);
  const int32_t overflow = point > remaining ? point - remaining : 0;
  collectedPoint += taken;
  // Books just the part taken; the overflow is booked by the call at the end, so each point enters
  // the total once.
  battleCollectedPoint(_battleCollectedPoint + taken);

  if (collectedPoint >= target) {
    collectedPoint = 0;
    battleLevel(_battleLevel + 1);
    // A higher level can turn former equals into prey, so an opponent without a target asks its
    // island again.
    if (isOpponent() && _currentIsland != nullptr && combatTarget() == nullptr) {
      combatTarget(_currentIsland->GetCombatTargetFor(this));
    }
    BattleFX effect = BattleFX::BattleLevelUpgrade;
    GameSfx::Type sound = GameSfx::Type::BattleLevelUp;
    // The front entry is the next battle level that brings a new model. With 3 and 6 in the list,
    // reaching 3 removes it and raises the model level by one, and the next change waits for 6.
    if (!assetUpgradeLevels.empty() && _battleLevel >= assetUpgradeLevels.front()) {
      assetUpgradeLevels.erase(assetUpgradeLevels.begin());
      level(_level + 1);
      effect = BattleFX::BattleCharacterLevelUpgrade;
      sound = GameSfx::Type::SubLevelUp;
    }
    if (CharacterManager::Instance != nullptr) {
      CharacterManager::Instance->ShowFX(this, effect, Extensions::Horizontal(transform()->position()));
    }
    if (isPlayer()) PlaySound(sound);
  }
  // Runs after the level has gone up, so the rest counts against the new level's target. Each pass
  // raises the level once, until the remainder fits or the highest level takes it all.
  if (overflow > 0) DidCollectPoint(overflow);
}

void Character::DidCollect(Collectible* collectible) {
  const int points = CollectibleManager::Instance != nullptr ? CollectibleManager::Instance->GetPoint(collectible->type) : 0;
  // Remembered because one meal can raise the level by several steps; the comparison at the end
  // sees any rise.
  const int32_t levelBefore = _battleLevel;
  DidCollectPoint(points);
  if (CharacterManager::Instance != nullptr) {
    CharacterManager::Instance->BattleProgressed();
    CharacterManager::Instance->ShowFX(this, BattleFX::CollectPoint, collectible->transform()->position());
  }
  collectible->WasCollected();
  if (isOpponent()) {
    UndetectCollectible(collectible);
  } else {
    Utilities::Haptic(Utilities::HapticImpact::Light);
    // The draw runs from 0 to 10, so 8, 9 and 10 pick the animal's own sound, 3 draws in 11.
    if (engine::Random::Range(0, 11) > kAnimalSoundDraw) {
      if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(collectible->type, 0.0f);
    } else {
      PlaySound(GameSfx::Type::Collect);
    }
  }
  const float startTime = Gamification::Instance != nullptr ? Gamification::Instance->battleStartTime : 0.0f;
  battleTime = engine::Time::time() - startTime;
  // An average over the battle so far: 30 points after 15 seconds gives 2 per second. The guard
  // covers a meal at the very moment the battle starts.
  eatPerSecond = battleTime > 0.0f ? static_cast<float>(_battleCollectedPoint) / battleTime : 0.0f;
  // Left to the end so that the meal is fully booked before the new level eliminates anyone.
  if (_battleLevel > levelBefore) MeetTouchingCharacters();
}

void Character::DidCollect(CharacterPiece* piece) {
  const int32_t points = piece->points;
  // Emptied before anything else runs, so a second contact with the same piece finds 0 points.
  piece->points = 0;
  const int32_t levelBefore = _battleLevel;
  DidCollectPoint(points);
  if (Island* island = piece->currentIsland()) {
    // The island hears of the points while the piece still belongs to it; the next line cuts that
    // link.
    island->PointCollectionHandler(points);
    piece->currentIsland(nullptr);
  }
  if (CharacterManager::Instance != nullptr) {
    CharacterManager::Instance->RemoveCharacterPiece(piece);
    CharacterManager::Instance->BattleProgressed();
  }
  if (isPlayer()) PlaySound(GameSfx::Type::CollectPiece);
  if (_battleLevel > levelBefore) MeetTouchingCharacters();
}

// --- Contacts -------------------------------------------------------------

void Character::OnCollisionEnter(engine::Collider* other) {
  engine::GameObject* touched = other->gameObject();
  if (touched->CompareTag("Collectible")) {
    auto* collectible = touched->GetComponent<Collectible>();
    // An animal is eaten once: a second character touching it in the same
    // physics step finds it in Die and gains nothing.
    if (collectible == nullptr || Extensions::BattleComplete(_state) ||
        collectible->state() == State::Die) {
      return;
    }
    DidCollect(collectible);
    // One attack routine at a time: with two overlapping, the first to finish would clear the flag
    // and switch the animation while the second was still waiting. An inactive object gets none.
    if (!isPlayingAttackAnim && gameObject()->activeInHierarchy()) StartRoutine(StartAttack());
  } else if (touched->CompareTag("Obstacle")) {
    if (isOpponent()) Divert(touched->transform()->position(), false);
  } else if (touched->CompareTag("Opponent")) {
    // The touched collider sits on the model, under the body, under the root.
    engine::Transform* modelBody = touched->transform()->parent();
    engine::Transform* root = modelBody != nullptr ? modelBody->parent() : nullptr;
    auto* opponent = root != nullptr ? root->gameObject()->GetComponent<Opponent>() : nullptr;
    if (opponent != nullptr) MeetOpponent(opponent);
  } else if (touched->CompareTag("CharacterPiece")) {
    // Die and Survive eat nothing, pieces no more than animals.
    if (Extensions::BattleComplete(_state)) return;
    if (auto* piece = touched->GetComponent<CharacterPiece>()) DidCollect(piece);
  }
}

void Character::MeetOpponent(Opponent* opponent) {
  // Final states hold: once the battle is over (the level-end pause runs,
  // or the characters are in Die or Survive) nobody is eliminated.
  if (!isAttackable() || !opponent->isAttackable()) return;
  if (CharacterManager::Instance != nullptr && CharacterManager::Instance->didEndBattle()) return;
  // Level 4 against 3 eliminates the opponent, 4 against 4 does nothing, and a player at 4 against
  // 5 is eliminated itself. A weaker opponent meeting a stronger one does nothing here; the
  // stronger one's own call settles it.
  if (opponent->battleLevel() < _battleLevel) {
    // The chase is dropped first, which also clears the loser's chaser before it leaves the
    // battle.
    if (isOpponent() && combatTarget() == opponent) combatTarget(nullptr);
    opponent->DidGetEliminated();
  } else if (opponent->battleLevel() > _battleLevel && side == Side::Player) {
    if (opponent->combatTarget() == this) opponent->combatTarget(nullptr);
    DidGetEliminated();
  }
}

bool Character::IsTouching(const Character& other) const {
  const engine::CapsuleCollider* own = capsuleCollider;
  const engine::CapsuleCollider* theirs = other.capsuleCollider;
  if (own == nullptr || theirs == nullptr || !own->isActiveAndEnabled() || !theirs->isActiveAndEnabled()) return false;
  // Upright capsules: circles on the ground plane, spans in height.
  const engine::Bounds a = own->bounds();
  const engine::Bounds b = theirs->bounds();
  // Extents of 0.5 and 0.7 give a reach of 1.25. The squared distance is compared with its square,
  // 1.5625, which saves a square root.
  const float reach = a.extents.x + b.extents.x + kTouchingGap;
  const float apart = engine::SqrMagnitude(Extensions::Horizontal(a.center - b.center));
  return apart <= reach * reach && std::abs(a.center.y - b.center.y) <= a.extents.y + b.extents.y + kTouchingGap;
}

void Character::MeetTouchingCharacters() {
  CharacterManager* manager = CharacterManager::Instance;
  if (manager == nullptr || !isAttackable()) return;
  // A contact that began between equals sends nothing more while it lasts:
  // the rise of one of them is that pair's first contact between unequal
  // characters, and each side's contact rule runs as when a contact begins.
  // Eliminations leave the opponents' list: walk a copy, in a buffer taken
  // from the member (and given back however the walk ends) so that a nested
  // call gets a buffer of its own.
  std::vector<engine::Ref<Character>> others = std::move(_touchScratch);
  // The buffer is given back with its contents, so the references of the previous walk are still
  // in it.
  others.clear();
  struct GiveBack {
    std::vector<engine::Ref<Character>>& buffer;
    std::vector<engine::Ref<Character>>& others;
    ~GiveBack() {
      // A nested call may have put its own buffer into the member meanwhile; the one with more
      // room is kept.
      if (others.capacity() > buffer.capacity()) buffer = std::move(others);
    }
  } giveBack{_touchScratch, others};
  if (manager->player != nullptr && manager->player != this) others.emplace_back(manager->player);
  for (const engine::Ref<Opponent>& ref : manager->opponents) {
    if (ref.get() != nullptr && ref.get() != this) others.emplace_back(ref.get());
  }
  for (const engine::Ref<Character>& ref : others) {
    Character* other = ref.get();
    // Tested at each step and not while copying, because an elimination earlier in the walk can
    // switch off the collider of a character further on.
    if (other == nullptr || !IsStrongerThan(*other) || !IsTouching(*other)) continue;
    if (auto* weaker = dynamic_cast<Opponent*>(other)) {
      MeetOpponent(weaker);
    } else if (auto* self = dynamic_cast<Opponent*>(this)) {
      // MeetOpponent takes an Opponent, so when the weaker one is the player the call is turned
      // round and the player's own rule eliminates it.
      other->MeetOpponent(self);
    }
    // The eliminations above can change this character's state as well; once it is neither Idle
    // nor Run the walk ends.
    if (!isAttackable()) return;
  }
}

void Character::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* entered = other->gameObject();
  if (!entered->CompareTag("Collectible")) return;
  auto* collectible = entered->GetComponent<Collectible>();
  // An animal that is already running or dead is left alone, so a second character coming near
  // does not restart its escape.
  if (collectible == nullptr || collectible->state() != State::Idle) return;
  collectible->Escape(transform());
  if (isOpponent()) DetectCollectible(collectible);
}

void Character::OnTriggerExit(engine::Collider* other) {
  engine::GameObject* left = other->gameObject();
  if (!left->CompareTag("Collectible")) return;
  auto* collectible = left->GetComponent<Collectible>();
  if (collectible == nullptr) return;
  // Unlike on entry the animal's state is not tested, so an opponent also forgets one that has
  // died in the meantime.
  collectible->StopEscaping();
  if (isOpponent()) UndetectCollectible(collectible);
}

engine::Routine Character::StartAttack() {
  isPlayingAttackAnim = true;
  PlayAnimationByName("Attack");
  const float duration =
      CharacterManager::Instance != nullptr ? CharacterManager::Instance->GetAttackAnimDuration(_level) : 0.5f;
  co_await engine::Seconds(duration);
  isPlayingAttackAnim = false;
  // The object may have been switched off during the wait, and then there is nothing to animate.
  if (!gameObject()->activeInHierarchy()) co_return;
  if (isPlayer()) {
    PlayAnimation(_state);
  } else {
    PlayAnimationByName("Run");
  }
}

// --- Elimination ------------------------------------------------------------

void Character::DidGetEliminated() {
  // Comes first: from here on isAttackable is false, so calls made further down cannot eliminate
  // this character a second time.
  state(State::Die);
  isFrozen(true);
  const engine::Vector3 position = transform()->position();
  CharacterManager* manager = CharacterManager::Instance;
  if (manager != nullptr) {
    manager->BattleProgressed();
    // The piece carries the whole battle total, so whoever eats it gains everything this character
    // had collected.
    manager->CreateCharacterPiece(position, _battleCollectedPoint);
  }
  if (!isOpponent()) {
    if (EventManager::Instance != nullptr) EventManager::Instance->SendEvent(GameEventType::BattleComplete);
    Utilities::Haptic(Utilities::HapticImpact::Medium);
    PlaySound(GameSfx::Type::LoseBattle);
  } else if (manager != nullptr) {
    // The opponent must be off the list before CheckPlayerLastManStanding below looks at who
    // remains.
    if (auto* self = dynamic_cast<Opponent*>(this)) manager->RemoveOpponent(self);
    if (inScreen) PlaySound(GameSfx::Type::Elimination);
    manager->CheckPlayerLastManStanding();
  }
  if (_currentIsland != nullptr) _currentIsland->UnregisterCharacter(this);
  if (manager != nullptr) manager->ShowFX(this, BattleFX::Elimination, position);
  // Last, because the steps above still work with an active object; running routines such as the
  // attack stop here.
  gameObject()->SetActive(false);
}

// --- Sea and body height ------------------------------------------------------

bool Character::RayToIsland(Island*& island) {
  island = nullptr;
  if (body == nullptr) return false;
  // Starting 1 above the body with a length of 10, the ray reaches 9 units below it. The lift lets
  // it hit ground level with the body.
  const engine::Vector3 origin = body->position() + engine::Vector3(0.0f, kSeaRayLift, 0.0f);
  engine::RaycastHit hit;
  // Zero stands for a mask not yet looked up.
  if (_islandMask == 0) _islandMask = engine::LayerMask::GetMask({"Island"});
  if (!engine::Physics::Raycast(origin, engine::Vector3(0.0f, -1.0f, 0.0f), hit, kSeaRayLength, _islandMask)) {
    return false;
  }
  island = hit.collider != nullptr ? hit.collider->GetComponentInParent<Island>() : nullptr;
  return true;
}

// Acts on changes only: onIsland holds the last answer, and BodyVerticalSwitch updates it, so a
// crossing is handled once and not on every call.
void Character::CheckSea() {
  if (body == nullptr) return;
  Island* island = nullptr;
  if (RayToIsland(island)) {
    // Already on an island: nothing to change, whichever island it is.
    if (onIsland) return;
    if (island == nullptr) return;
    BodyVerticalSwitch(true, true);
    // A wasted island carries the body but takes no member, and an opponent that was heading for
    // it has to choose another goal.
    if (island->isWasted()) {
      currentIsland(nullptr);
      if (isOpponent() && targetIsland == island) {
        targetIsland = nullptr;
        SetTarget();
      }
    } else {
      currentIsland(island);
    }
  } else if (onIsland) {
    BodyVerticalSwitch(false, true);
    currentIsland(nullptr);
  }
}

void Character::BodyVerticalSwitch(bool up, bool animated) {
  onIsland = up;
  if (body == nullptr) return;
  const CharacterSettings* settings = ActiveSettings();
  // Entry 0 of bodyVerticalPositions is the sea height and entry 1 the island height; a missing
  // entry puts the body at its parent's origin.
  const size_t slot = up ? 1 : 0;
  const engine::Vector3 target = settings != nullptr && settings->bodyVerticalPositions.size() > slot
                                     ? settings->bodyVerticalPositions[slot]
                                     : engine::Vector3(0.0f);
  if (animated) {
    // A switch still under way would pull the body towards the old height while the new one runs.
    engine::Tween::Cancel(body->gameObject());
    engine::Tween::MoveLocal(body->gameObject(), target, kBodySwitchTime);
  } else {
    body->localPosition(target);
  }
}

// --- Steering hooks (opponents fill them in) ---------------------------------

void Character::DetectCollectible(Collectible* collectible) { (void)collectible; }
void Character::UndetectCollectible(Collectible* collectible) { (void)collectible; }
void Character::SetTarget() {}
void Character::SetTarget(engine::Vector3 pos) { (void)pos; }
// Called by battleCollectedPoint when an opponent's rank is marked as winner, and again on later
// changes of its points while the mark stands.
void Character::NoIslandToRoam() {}

void Character::Divert(engine::Vector3 from, bool isDelayed) {
  if (isDelayed) {
    if (gameObject()->activeInHierarchy()) StartRoutine(DelayedDivert(from));
  } else {
    DivertHandler(from);
  }
}

// Takes the point by value, so it lives in the routine and stays valid through the wait.
engine::Routine Character::DelayedDivert(engine::Vector3 from) {
  co_await engine::Seconds(kDivertDelay);
  DivertHandler(from);
}

void Character::DivertHandler(engine::Vector3 from) {
  // Turns the obstacle's point a quarter to one side or the other about the
  // character; how an opponent then steers around it is not settled, so the
  // direction is only worked out here.
  const float angle = engine::Random::Range(0, 2) == 0 ? 90.0f : -90.0f;
  const engine::Vector3 turned =
      engine::Normalized(Utilities::RotateAroundPoint(from, transform()->position(), angle));
  (void)turned;
}

void Character::Stop() {
  // Cleared before the test for a physics body, so the stored velocity is zero even for a
  // character without one.
  velocity = engine::Vector3(0.0f);
  if (rigidBody == nullptr) return;
  rigidBody->velocity(engine::Vector3(0.0f));
  rigidBody->angularVelocity(engine::Vector3(0.0f));
}

}  // namespace Orvik
