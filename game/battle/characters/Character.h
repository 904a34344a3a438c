#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/battle/characters/AnimationEventHandler.h"
#include "game/battle/characters/OpponentPower.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Orvik {

class CharacterPiece;
class Collectible;
class Island;
class Opponent;

// The character shared by the player and the opponents: its model for the
// current level, battle level and speed, points, state, island membership,
// combat target and chaser, and the contact rules for animals, pieces,
// obstacles and other characters.
//
// Scene shape the rules rely on: the root carries this component, the
// physics body (`rigidBody`) and a trigger volume; `body` is a child node
// raised to island or lowered to sea height; the model of the current level
// (`asset`) is a child of `body` with the capsule collider, the animator, an
// AnimationEventSender and the tag "Player" or "Opponent".
class Character : public AnimationEventHandler {
 public:
  enum class State : int32_t { Idle = 0, Run = 1, Die = 2, Survive = 3 };

  enum class Side : int32_t { None = 0, Player = 1, Opponent = 2 };

  // One character level's designer-set record.
  struct Meta {
    std::string name;
    float upgradeBoardScale = 1.0f;
    engine::Vector3 upgradeBoardPos{0.0f, 0.0f, 0.0f};
  };

  // The character's ranking record of the current battle, filled by the
  // character manager at set-up and sorted by it.
  class Rank {
   public:
    Side side = Side::None;
    int32_t value = 0;  // 1 = first
    int32_t characterIndex = 0;

    int32_t collectedPoints() const { return _collectedPoints; }
    // Stores the points and the percentage of totalPoints; the first time the
    // percentage passes 50 the record becomes the winner and the 30-second
    // countdown starts.
    void collectedPoints(int32_t points);

    int32_t totalPoints = 0;
    float percent = 0.0f;
    bool isWinner = false;

    bool shallShowCrown() const { return _collectedPoints > 0 && value == 1; }

   private:
    int32_t _collectedPoints = 0;
  };

  Side side = Side::None;
  engine::Transform* body = nullptr;                    // designer-set
  engine::Rigidbody* rigidBody = nullptr;               // designer-set
  engine::CapsuleCollider* capsuleCollider = nullptr;   // the current model's
  engine::GameObject* upgradeFx = nullptr;              // designer-set; may be empty
  engine::Transform* powerBarLocation = nullptr;        // designer-set

 private:
  Island* _currentIsland = nullptr;

 public:
  Island* targetIsland = nullptr;
  engine::Ref<Character> chaser;

 private:
  engine::Ref<Character> _combatTarget;

 public:
  int32_t collectedPoint = 0;

 private:
  int32_t _battleCollectedPoint = 0;

 public:
  engine::Ref<engine::GameObject> asset;
  engine::Ref<engine::Animator> animator;
  engine::Vector3 velocity{0.0f};
  engine::Vector3 desiredMoveDirection{0.0f};

 private:
  engine::Vector3 _targetDir{0.0f};

 public:
  engine::Vector3 targetPos{0.0f};
  std::vector<engine::Ref<Collectible>> detectedCollectibles;
  float speed = 0.0f;

 private:
  int32_t _level = 0;
  int32_t _battleLevel = 0;

 public:
  std::vector<int32_t> assetUpgradeLevels;

 private:
  State _state = State::Idle;

 public:
  int32_t index = 0;
  Rank rank;
  bool onIsland = false;
  bool inScreen = false;
  bool isPlayingAttackAnim = false;

 private:
  OpponentPower _power = OpponentPower::None;

 public:
  float battleTime = 0.0f;
  float eatPerSecond = 0.0f;

  // --- Properties -----------------------------------------------------

  Island* currentIsland() const { return _currentIsland; }
  // Moves the island membership (unregisters only when set to none).
  void currentIsland(Island* value);

  virtual void combatTarget(Character* value);
  virtual Character* combatTarget() const;

  int32_t battleCollectedPoint() const { return _battleCollectedPoint; }
  // Books the points into the rank record and refreshes the ranking.
  void battleCollectedPoint(int32_t value);

  // Points needed to leave the current battle level.
  int32_t targetPoint() const;
  // "MAX " at the highest battle level, else "12/40".
  std::string collectionLabel() const;
  // 0 at the highest battle level, else collectedPoint / targetPoint.
  float fillRate() const;
  bool isAttackable() const { return _state == State::Idle || _state == State::Run; }

  int32_t level() const { return _level; }
  // Switches the model to the one of that level.
  void level(int32_t value);

  int32_t battleLevel() const { return _battleLevel; }
  // Sets the speed of the level and refreshes the power comparison.
  void battleLevel(int32_t value);

  bool isMaxLevel() const;

  State state() const { return _state; }
  // Die and Survive are final: later changes are ignored.
  void state(State value);

  bool isAlive() const { return _state != State::Die; }

  // True locks every axis of the body; false lets it slide on the ground
  // plane and turn about the vertical axis.
  virtual void isFrozen(bool value);

  virtual engine::Vector3 targetDir() const;
  virtual void targetDir(const engine::Vector3& value);

  virtual OpponentPower power() const;
  virtual void power(OpponentPower value);

  // --- Operations -----------------------------------------------------

  // Readies a character taken from the pool; assetDif model upgrades of the
  // battle are counted as already taken.
  void PrepareForBattle(int assetDif);
  // Clears the character before it goes back to the pool.
  void PrepareForPooling();
  // Hands the current model back to the model pool.
  void PoolAsset();
  // Eats a character piece; a piece pays out once.
  void DidCollect(CharacterPiece* piece);
  // Moves the body to island (up) or sea height.
  void BodyVerticalSwitch(bool up, bool animated);
  // Ray down from the body: notices leaving and entering the sea.
  void CheckSea();
  // The sea check's ray: true when island ground lies below the body, with
  // the island it belongs to (null for ground outside any island).
  bool RayToIsland(Island*& island);
  void DivertHandler(engine::Vector3 from);
  // Idle at once, with no checks (leaves a final state).
  void ResetState();
  // Plays the animator state named after the state; nothing without an animator.
  void PlayAnimation(State value);
  void PlayAnimationByName(std::string_view anim);

  bool IsStrongerThan(const Character& other) const { return other._battleLevel < _battleLevel; }
  bool IsEqualWith(const Character& other) const { return other._battleLevel == _battleLevel; }
  bool IsWeakerThan(const Character& other) const { return _battleLevel < other._battleLevel; }
  // The two current models' capsules touch (or all but touch).
  bool IsTouching(const Character& other) const;

  // The contact rule with another character's model: the stronger of the
  // two eliminates the weaker, except that an opponent never eliminates the
  // player (the player's own rule does that); nothing between equals or once
  // the battle has ended.
  void MeetOpponent(Opponent* opponent);
  // After a rise in battle level: the contact rule with every weaker
  // character whose model this one's touches.
  void MeetTouchingCharacters();

  // Shows upgradeFx for 1 s.
  engine::Routine ShowUpgradeFx();

  // The first direct child of parent whose tag is tag, or null.
  static engine::GameObject* FindGameObjectInChildWithTag(engine::Transform* parent, std::string_view tag);

  // The attack clip: plays "Attack" and waits its length.
  virtual engine::Routine StartAttack();

  virtual void DidCollect(Collectible* collectible);
  virtual void DidCollectPoint(int point);

  // Noticing animals on the island (empty here; opponents use them).
  virtual void DetectCollectible(Collectible* collectible);
  virtual void UndetectCollectible(Collectible* collectible);

  // Target choice (empty here; opponents use them).
  virtual void SetTarget();
  virtual void SetTarget(engine::Vector3 pos);
  virtual void NoIslandToRoam();

  virtual void Divert(engine::Vector3 from, bool isDelayed);
  virtual engine::Routine DelayedDivert(engine::Vector3 from);

  // Velocity and spin of the body to zero.
  virtual void Stop();

  // Bursts into pieces, leaves the battle.
  virtual void DidGetEliminated();

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(engine::Collider* other) override;

  bool isOpponent() const { return side == Side::Opponent; }
  bool isPlayer() const { return side != Side::Opponent; }

 private:
  // The sea check's layer mask ("Island"), looked up on first use.
  int _islandMask = 0;
  // MeetTouchingCharacters' copy of the characters, kept for the next rise
  // so a battle frame allocates nothing.
  std::vector<engine::Ref<Character>> _touchScratch;
};

}  // namespace Orvik
