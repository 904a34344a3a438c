#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/autopilot/ScreenTaps.h"
#include "engine/core/Ref.h"
#include "game/GameProbe.h"
#include "game/core/BattleResult.h"
#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"

namespace engine {
class Button;
class Scene;
}

namespace Orvik {
class UIController;
}

namespace OrvikAutopilot {

class Autopilot;

// How a battle ended.
enum class BattleEnding : int32_t { None = 0, PlayerEliminated = 1, LastManStanding = 2, Timeout = 3 };
const char* ToString(BattleEnding ending);
const char* ToString(Orvik::BattleResult result);

// One battle as the player saw it, read when its end screen closed.
struct BattleRecord {
  // False when the battle did not reach its end screen and clean-up within
  // the frames allowed; `error` says where it stuck.
  bool finished = false;
  std::string error;
  Orvik::BattleResult result = Orvik::BattleResult::None;
  BattleEnding ending = BattleEnding::None;
  int rank = 0;         // the player's place, 1 = first
  int points = 0;       // the points the player ate in the battle
  int battleLevel = 0;  // the player's battle level at the end
  int level = 0;        // the game level (arena) the battle was played in
  int startLevel = 0;   // the player's start level in the battle
  int eliminations = 0;  // opponents eliminated in the battle
  int earning = 0;       // gold the battle's coins brought
  int gold = 0;          // the gold balance after the earnings landed
  int cardsBought = 0;   // cards bought on the menu since the previous battle
  // Animals eaten on each island of the archipelago, in the islands' order:
  // those placed there when the battle was prepared less those left at its end.
  std::vector<int> animalsEatenByIsland;
  // From the first joystick press to the battle's end event.
  double durationSeconds = 0.0;
};

// Plays the game's road of battles on the fixed 1/60 s clock the way a
// person does, every control reached by a tap at its canvas point: the
// battle button on the menu, the autopilot's thumb in the battle, the
// no-thanks button once the end screen lets it be tapped, then the coins and
// the fade back to the menu. On the menu it buys the cards the gold pays
// for. A first-time player's tutorial hand is followed: while it shows, the
// button under its finger is the one tapped next.
class BattleSession {
 public:
  static constexpr double frameSeconds = 1.0 / 60.0;

  // Make it after the scene has loaded, before its first frame.
  BattleSession(engine::Scene& scene, Autopilot& autopilot);

  // The autopilot looks and touches, then one frame runs.
  void Tick(int frames = 1);
  int framesTicked() const { return _frames; }

  // Ticks until the warm-up has released the tap blocker and both managers
  // have warmed their pools, at most `maxFrames` frames.
  bool FinishWarmUp(int maxFrames);

  // Taps the card button while it takes taps (the gold pays for a card and
  // the start level can rise) and the tutorial hand points nowhere else,
  // waiting for each start-level upgrade to land. Returns the cards bought.
  int BuyCards();

  // One battle from the menu to the menu again, at most `maxFrames` frames.
  BattleRecord PlayBattle(int maxFrames);
  // Its two halves: from the battle button (after the cards a tutorial hand
  // points at) until the autopilot's first press has started the battle
  // clock; then to the end screen, the no-thanks tap, the coins and the menu
  // again. False or an unfinished record when stuck.
  bool StartBattle(int maxFrames);
  BattleRecord FinishBattle(int maxFrames);

 private:
  void OnGameEvent(Orvik::GameEventType eventType);
  bool TickUntil(int maxFrames, bool (BattleSession::*done)() const);
  bool preparationDone() const;
  bool endScreenOpen() const;
  bool noThanksTappable() const;
  bool backOnMenu() const;
  bool clockRunning() const;
  bool screenSteady() const;
  // Taps the card button once and waits for the card to be paid; true when it was.
  bool BuyOneCard();
  // The animals on each island now.
  static std::vector<int> AnimalsByIsland();

  engine::Scene& _scene;
  Autopilot& _autopilot;
  Orvik::UIController* _ui = nullptr;
  ScreenTaps _taps;
  engine::Ref<engine::Button> _battleButton;
  engine::Ref<engine::Button> _cardButton;
  engine::Ref<engine::Button> _noThanksButton;
  int _cardsSinceLastBattle = 0;
  Orvik::EventConnection _listener;
  Orvik::GameProbe _probe;
  int _frames = 0;
  int _tapBlockerReleases = 0;
  int _preparationReleases = 0;
  bool _cleanUpSent = false;
  BattleEnding _ending = BattleEnding::None;
  double _endDuration = 0.0;
  // The battle being played: what was known at its start, or its error.
  BattleRecord _current;
  int _opponentsAtStart = 0;
  std::vector<int> _animalsAtStart;
};

}  // namespace OrvikAutopilot
