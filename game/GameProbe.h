#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "game/battle/characters/Character.h"
#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace Orvik {

// What the tools (the autopilot, the simulator, the replay, the desktop's
// scripted pilot, the benchmarks) read of the running game and do to it,
// in one small public API, so none of them reaches into the managers or
// looks for objects by name.
//
// A probe follows the game events of the scene loaded when it is made:
// make it after the scene has loaded (its EventManager makes the channels)
// and before the first frame.
class GameProbe {
 public:
  GameProbe();
  GameProbe(const GameProbe&) = delete;
  GameProbe& operator=(const GameProbe&) = delete;

  // The game events sent since the probe was made, in order.
  const std::vector<GameEventType>& sentEvents() const { return _sent; }
  int Sent(GameEventType event) const;

  // The warm-up has released the tap blocker and both battle managers have
  // filled their pools: the menu takes taps.
  bool warmUpDone() const;

  // A battle is running: its clock started (the player's first press) and
  // it has not ended.
  static bool BattleRunning();

  // The player as a tool sees it; none before the scene made one.
  struct PlayerState {
    Character::State state = Character::State::Idle;
    bool alive = true;
    // Eliminated, or given a final state once the battle is over.
    bool battleOver = false;
    int32_t battleLevel = 0;
    int32_t rank = 0;  // 1 = first; 0 before the battle's ranking
    engine::Vector3 position{0.0f};
  };
  static std::optional<PlayerState> Player();

  // The buttons a player taps, by what they do.
  enum class ButtonRole {
    StartBattle,   // the upgrade board's battle button
    PurchaseCard,  // the upgrade board's card button
    NoThanks,      // the end screen's button that books the result
  };
  // The button of that role in the scene's interface, active or not; null
  // when the scene has none.
  static engine::Button* FindButton(const engine::Scene& scene, ButtonRole role);

  // The gold a card of the upgrade board costs.
  static int CardPrice();

  // Sends a game event the way the game's own parts do.
  static void Send(GameEventType event);

 private:
  std::vector<GameEventType> _sent;
  EventConnection _connection;
};

}  // namespace Orvik
