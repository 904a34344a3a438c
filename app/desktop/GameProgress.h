#pragma once

#include <optional>

#include "game/GameProbe.h"
#include "game/core/GameEventType.h"

namespace OrvikDesktop {

// Follows the game's own events to tell how far the game has come: the
// warm-up done (the menu takes taps), a battle prepared, a battle over.
// Connect it after the scene has loaded (its EventManager makes the
// channels) and before the first frame.
class GameProgress {
 public:
  // Counts from zero, from the scene loaded last.
  void Connect() { _probe.emplace(); }

  // The warm-up has released the tap blocker and both managers have warmed
  // their pools: the menu takes taps.
  bool warmUpFinished() const { return _probe.has_value() && _probe->warmUpDone(); }
  // Warmed up, and every battle prepared has been cleaned up: the menu.
  bool onMenu() const {
    return warmUpFinished() && Sent(Orvik::GameEventType::PrepareForBattle) == Sent(Orvik::GameEventType::CleanUpBattle);
  }
  int Sent(Orvik::GameEventType event) const { return _probe.has_value() ? _probe->Sent(event) : 0; }

 private:
  std::optional<Orvik::GameProbe> _probe;
};

}  // namespace OrvikDesktop
