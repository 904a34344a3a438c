#pragma once

#include <cstddef>

#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"

namespace OrvikDesktop {

// Follows the game's own events to tell how far the game has come: the
// warm-up done (the menu takes taps), a battle prepared, a battle over.
// Connect it after the scene has loaded (its EventManager makes the
// channels) and before the first frame.
class GameProgress {
 public:
  // Counts from zero, from the scene loaded last.
  void Connect();

  // The warm-up has released the tap blocker and both managers have warmed
  // their pools: the menu takes taps.
  bool warmUpFinished() const;
  // Warmed up, and every battle prepared has been cleaned up: the menu.
  bool onMenu() const;
  int Sent(Orvik::GameEventType event) const;

 private:
  static constexpr size_t kKinds = 512;
  int _counts[kKinds] = {};
  Orvik::EventConnection _connection;
};

}  // namespace OrvikDesktop
