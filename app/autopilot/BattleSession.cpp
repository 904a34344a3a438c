/*
 * Drives whole battles through the interface, one fixed frame at a time, and collects the outcome
 * of each in a record. Progress is known from two sources: game events, which the listener turns
 * into counters and flags, and conditions read from the scene, which TickUntil checks between
 * frames. FinishWarmUp has to run first, because it looks up the interface and the buttons that
 * later steps tap. StartBattle then fills the current record and takes the opening counts, and
 * FinishBattle subtracts what is left from those counts.
 */
#include "app/autopilot/BattleSession.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "engine/ui/Button.h"
#include "game/battle/world/EnvironmentManager.h"
#include "game/battle/world/Island.h"
#include "game/core/Currency.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/Gamification.h"
#include "game/ui/Fader.h"
#include "game/ui/PopUpType.h"
#include "game/ui/UIController.h"

namespace OrvikAutopilot {

namespace {

using Orvik::GameEventType;

// The start-level upgrade lands 0.35 s after the card and the tap blocker
// lifts with it; two seconds is plenty.
constexpr int kUpgradeWaitFrames = 120;
// Far more cards than the start levels take; ends a menu visit that keeps
// tapping without the gold going down.
constexpr int kMaxCardTaps = 200;

// Takes the first Engine found under each root and passes over a root whose Engine has no
// interface set, so the search goes on to the next root. Null means that no root led to one.
Orvik::UIController* FindUIController(const engine::Scene& scene) {
  for (const engine::Transform* root : scene.rootTransforms()) {
    if (const auto* gameEngine = root->gameObject()->GetComponentInChildren<Orvik::Engine>(true)) {
      if (gameEngine->uiController != nullptr) return gameEngine->uiController;
    }
  }
  return nullptr;
}

// The fader's own active flag stands for a fade in progress. A missing interface or fader counts
// as no fade.
bool FaderRunning(const Orvik::UIController* ui) {
  return ui != nullptr && ui->fader != nullptr && ui->fader->gameObject()->activeSelf();
}

}  // namespace

const char* ToString(BattleEnding ending) {
  switch (ending) {
    case BattleEnding::PlayerEliminated: return "PlayerEliminated";
    case BattleEnding::LastManStanding: return "LastManStanding";
    case BattleEnding::Timeout: return "Timeout";
    case BattleEnding::None: break;
  }
  return "None";
}

const char* ToString(Orvik::BattleResult result) {
  switch (result) {
    case Orvik::BattleResult::Win: return "Win";
    case Orvik::BattleResult::Survive: return "Survive";
    case Orvik::BattleResult::Fail: return "Fail";
    case Orvik::BattleResult::None: break;
  }
  return "None";
}

BattleSession::BattleSession(engine::Scene& scene, Autopilot& autopilot)
    : _scene(scene), _autopilot(autopilot), _taps(scene) {
  // The handler captures this, so the session must stay at the same address for as long as the
  // connection lives.
  _listener = Orvik::EventManager::gameEvent.Connect([this](GameEventType eventType) { OnGameEvent(eventType); });
}

void BattleSession::OnGameEvent(GameEventType eventType) {
  switch (eventType) {
    // Counted rather than flagged, because the blocker lifts for upgrades and the warm-up too.
    // StartBattle remembers the count and waits for it to pass that mark.
    case GameEventType::DeactivateTapBlocker:
      ++_tapBlockerReleases;
      break;
    case GameEventType::CleanUpBattle:
      _cleanUpSent = true;
      break;
    case GameEventType::BattleComplete:
    case GameEventType::BattleTimeout: {
      // The first end event of a battle decides; the game ignores later ones.
      if (_ending != BattleEnding::None) break;
      // Whether the player lives is read while the event is being handled, since BattleComplete
      // alone does not tell a win over the last opponent from the player's own elimination.
      const std::optional<Orvik::GameProbe::PlayerState> player = Orvik::GameProbe::Player();
      const bool playerAlive = player.has_value() && player->alive;
      _ending = eventType == GameEventType::BattleTimeout ? BattleEnding::Timeout
                : playerAlive                             ? BattleEnding::LastManStanding
                                                          : BattleEnding::PlayerEliminated;
      const Orvik::Gamification* rules = Orvik::Gamification::Instance;
      // A start time of zero means the clock never ran, and the duration then keeps the 0 that
      // StartBattle gave it.
      if (rules != nullptr && rules->battleStartTime > 0.0f) {
        _endDuration = engine::Time::timeAsDouble() - static_cast<double>(rules->battleStartTime);
      }
      break;
    }
    default:
      break;
  }
}

void BattleSession::Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    _autopilot.Act();
    _scene.Tick(frameSeconds);
    ++_frames;
  }
}

// The condition is tested before each frame, so one that already holds costs no frames. It is
// tested once more at the end, so a change made by the last allowed frame still counts, and a
// budget of 0 simply reports the present state.
bool BattleSession::TickUntil(int maxFrames, bool (BattleSession::*done)() const) {
  for (int i = 0; i < maxFrames && !(this->*done)(); ++i) Tick();
  return (this->*done)();
}

bool BattleSession::FinishWarmUp(int maxFrames) {
  for (int i = 0; i < maxFrames && !_probe.warmUpDone(); ++i) Tick();
  // Looked up even when the frames ran out. The buttons do not affect the return value;
  // StartBattle refuses to play if one of them is missing.
  _ui = FindUIController(_scene);
  using Role = Orvik::GameProbe::ButtonRole;
  _battleButton = Orvik::GameProbe::FindButton(_scene, Role::StartBattle);
  _cardButton = Orvik::GameProbe::FindButton(_scene, Role::PurchaseCard);
  _noThanksButton = Orvik::GameProbe::FindButton(_scene, Role::NoThanks);
  return _probe.warmUpDone() && _ui != nullptr;
}

// Steady means that neither a fade nor the tap blocker covers the screen. An interface without a
// tap blocker passes, but no interface at all does not.
bool BattleSession::screenSteady() const {
  return _ui != nullptr && !FaderRunning(_ui) && (_ui->tapBlocker == nullptr || !_ui->tapBlocker->activeSelf());
}

// The frame after the tap handles it, and the gold on either side of that frame shows whether the
// card was paid for. With 300 gold and a price of 100, exactly 200 must remain; any other balance
// is not counted as a purchase.
bool BattleSession::BuyOneCard() {
  const int gold = Orvik::Finance::GetValue(Orvik::Currency::Gold);
  if (!ScreenTaps::Tap(_cardButton.get())) return false;
  Tick();
  if (Orvik::Finance::GetValue(Orvik::Currency::Gold) != gold - Orvik::GameProbe::CardPrice()) return false;
  ++_cardsSinceLastBattle;
  return true;
}

int BattleSession::BuyCards() {
  int bought = 0;
  for (int taps = 0; taps < kMaxCardTaps; ++taps) {
    // A start-level upgrade covers the menu with the tap blocker until it lands.
    if (!TickUntil(kUpgradeWaitFrames, &BattleSession::screenSteady)) break;
    const engine::Button* pointedAt = _taps.ButtonUnderTutorialHand();
    // A hand that points at some other button ends the visit, so the tutorial's next step is not
    // held up by more purchases.
    if (pointedAt != nullptr && pointedAt != _cardButton.get()) break;
    if (!ScreenTaps::CanTap(_cardButton.get())) break;
    // A tap that buys nothing still uses up one of the allowed taps, which is what bounds this
    // loop.
    if (BuyOneCard()) ++bought;
  }
  // The last upgrade may still be landing when the loop ends. Waiting here usually hands the
  // caller an uncovered menu, but the cards bought are returned either way.
  TickUntil(kUpgradeWaitFrames, &BattleSession::screenSteady);
  return bought;
}

// True from the first release after the battle button's tap: with 3 releases remembered, the
// fourth makes it true.
bool BattleSession::preparationDone() const { return _tapBlockerReleases > _preparationReleases; }

bool BattleSession::endScreenOpen() const { return _ui != nullptr && _ui->IsPopUpActive(Orvik::PopUpType::End); }

bool BattleSession::noThanksTappable() const { return ScreenTaps::CanTap(_noThanksButton.get()); }

// The clean-up flag is what separates the menu after the battle from the moments before the fader
// starts, when the other two conditions could hold too early.
bool BattleSession::backOnMenu() const { return _cleanUpSent && !endScreenOpen() && screenSteady(); }

bool BattleSession::clockRunning() const { return Orvik::GameProbe::BattleRunning(); }

std::vector<int> BattleSession::AnimalsByIsland() {
  std::vector<int> counts;
  if (const Orvik::EnvironmentManager* world = Orvik::EnvironmentManager::Instance) {
    for (const Orvik::Island* island : world->islands) {
      // A null island still gets an entry of 0, so that an index means the same island in the
      // counts from the start and the end of a battle.
      counts.push_back(island != nullptr ? static_cast<int>(island->collectibles.size()) : 0);
    }
  }
  return counts;
}

bool BattleSession::StartBattle(int maxFrames) {
  // A fresh record also drops the error of the previous battle, which would otherwise make
  // FinishBattle return at once.
  _current = BattleRecord{};
  Orvik::Gamification* rules = Orvik::Gamification::Instance;
  Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  if (_ui == nullptr || _ui->fader == nullptr || rules == nullptr || characters == nullptr ||
      characters->player == nullptr || !_battleButton || !_cardButton || !_noThanksButton) {
    _current.error = "the scene has no interface, fader, rules, player or menu and end-screen buttons to play with";
    return false;
  }
  // The listener ignores end events while an ending is set, so it has to be cleared before each
  // battle.
  _ending = BattleEnding::None;
  _endDuration = 0.0;
  _cleanUpSent = false;

  // The battle button, once nothing covers it; a tutorial hand pointing at
  // the card button is followed first.
  const int startFrame = _frames;
  // One budget is shared by all the waits below. With 1000 frames allowed and 300 ticked so far,
  // the next wait gets 700, and it never drops below 0.
  const auto framesLeft = [&] { return std::max(0, maxFrames - (_frames - startFrame)); };
  bool tapped = false;
  while (!tapped && framesLeft() > 0) {
    const engine::Button* pointedAt = _taps.ButtonUnderTutorialHand();
    // After a purchase the loop starts over, because the hand may have moved on. If nothing was
    // bought, control falls through to the tick below, so each pass uses up frames and the loop
    // must end.
    if (pointedAt != nullptr && pointedAt == _cardButton.get() && BuyCards() > 0) continue;
    if (screenSteady() && ScreenTaps::CanTap(_battleButton.get())) {
      // The levels and the release count are taken before the tap, so they describe the moment of
      // starting and any later release counts as the preparation's.
      _current.level = rules->gameLevel();
      _current.startLevel = rules->playerStartLevel();
      _preparationReleases = _tapBlockerReleases;
      ScreenTaps::Tap(_battleButton.get());
      tapped = true;
    }
    // This also runs after a successful tap, giving the game the frame it needs to handle the tap
    // before the fade is checked below.
    Tick();
  }
  _current.cardsBought = _cardsSinceLastBattle;
  _cardsSinceLastBattle = 0;
  if (!tapped) {
    _current.error = "the battle button could not be tapped";
    return false;
  }
  if (!FaderRunning(_ui) && !preparationDone()) {
    _current.error = "the battle button's tap started no fade";
    return false;
  }
  if (!TickUntil(framesLeft(), &BattleSession::preparationDone)) {
    _current.error = "the battle preparation did not finish";
    return false;
  }
  // Counted once the battle is set up but before its clock runs, as the baseline for the
  // eliminations and eaten animals in FinishBattle.
  _opponentsAtStart = static_cast<int>(characters->opponents.size());
  _animalsAtStart = AnimalsByIsland();
  if (!TickUntil(framesLeft(), &BattleSession::clockRunning)) {
    _current.error = "the autopilot's press did not start the battle clock";
    return false;
  }
  return true;
}

BattleRecord BattleSession::FinishBattle(int maxFrames) {
  BattleRecord record = _current;
  Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  if (!record.error.empty() || characters == nullptr || characters->player == nullptr) {
    // An error left by StartBattle is kept, since it says more than the general one.
    if (record.error.empty()) record.error = "no battle was started";
    return record;
  }
  const int startFrame = _frames;
  const auto framesLeft = [&] { return std::max(0, maxFrames - (_frames - startFrame)); };
  if (!TickUntil(maxFrames, &BattleSession::endScreenOpen)) {
    const Orvik::CollectibleManager* animals = Orvik::CollectibleManager::Instance;
    record.error = "the battle did not reach its end screen in " + std::to_string(_frames - startFrame) +
                   " frames: the player " + (characters->player->isAlive() ? "alive" : "out") + " at battle level " +
                   std::to_string(characters->player->battleLevel()) + ", " +
                   std::to_string(characters->opponents.size()) + " opponents, " +
                   std::to_string(animals != nullptr ? animals->remainingCount() : 0) + " animals and " +
                   std::to_string(characters->characterPieces.size()) + " pieces left, no countdown ending";
    return record;
  }

  // What the end screen shows once the level-end routine has set the final states.
  const Orvik::Player& player = *characters->player;
  // The state comes first and the winner flag second: a player not in the Survive state has failed
  // whatever the flag says, and a survivor wins only with the flag set.
  const bool survived = player.state() == Orvik::Character::State::Survive;
  record.result = !survived ? Orvik::BattleResult::Fail
                  : player.rank.isWinner ? Orvik::BattleResult::Win
                                         : Orvik::BattleResult::Survive;
  record.ending = _ending;
  record.durationSeconds = _endDuration;
  record.rank = player.rank.value;
  record.points = player.rank.collectedPoints();
  record.battleLevel = player.battleLevel();
  // Starting with 9 opponents and ending with 4 gives 5 eliminations. The clamp keeps the figure
  // from going negative if the list has grown.
  record.eliminations = std::max(0, _opponentsAtStart - static_cast<int>(characters->opponents.size()));
  const std::vector<int> animalsLeft = AnimalsByIsland();
  for (size_t i = 0; i < _animalsAtStart.size(); ++i) {
    // An island that is no longer in the list has nothing left, so all its starting animals count
    // as eaten.
    const int left = i < animalsLeft.size() ? animalsLeft[i] : 0;
    record.animalsEatenByIsland.push_back(std::max(0, _animalsAtStart[i] - left));
  }

  // The no-thanks button once it takes taps; then the coins fly to the gold
  // label, and the fader covers the screen, cleans the battle up and
  // uncovers the menu. One frame more runs the destroys the clean-up asked for.
  if (!TickUntil(framesLeft(), &BattleSession::noThanksTappable)) {
    record.error = "the end screen's no-thanks button never took a tap";
    return record;
  }
  // Read before the tap that sends the coins off, so the difference is the earning: 250 before and
  // 330 after gives 80.
  const int goldBefore = Orvik::Finance::GetValue(Orvik::Currency::Gold);
  ScreenTaps::Tap(_noThanksButton.get());
  if (!TickUntil(framesLeft(), &BattleSession::backOnMenu)) {
    // The clean-up flag tells which half of the way back got stuck: before the clean-up event or
    // after it.
    record.error = _cleanUpSent ? "the fade back to the menu did not finish"
                                : "the no-thanks tap and its coins did not lead back to the menu";
    return record;
  }
  Tick();
  record.gold = Orvik::Finance::GetValue(Orvik::Currency::Gold);
  record.earning = record.gold - goldBefore;
  record.finished = true;
  return record;
}

BattleRecord BattleSession::PlayBattle(int maxFrames) {
  const int startFrame = _frames;
  if (!StartBattle(maxFrames)) return _current;
  // The second half gets the frames the first left over, so both together keep to the caller's
  // limit.
  return FinishBattle(std::max(0, maxFrames - (_frames - startFrame)));
}

}  // namespace OrvikAutopilot
