#include "app/autopilot/BattleSession.h"

#include <algorithm>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/Currency.h"
#include "game/core/EarningCollectionEventType.h"
#include "game/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/Gamification.h"
#include "game/services/Analytics.h"
#include "game/ui/Fader.h"
#include "game/ui/PopUpType.h"
#include "game/ui/UIController.h"

namespace OrvikAutopilot {

namespace {

using Orvik::GameEventType;

// The start-level upgrade lands 0.35 s after the card; a second is plenty.
constexpr int kUpgradeWaitFrames = 60;

Orvik::UIController* FindUIController(const engine::Scene& scene) {
  for (const engine::Transform* root : scene.rootTransforms()) {
    if (const auto* gameEngine = root->gameObject()->GetComponentInChildren<Orvik::Engine>(true)) {
      if (gameEngine->uiController != nullptr) return gameEngine->uiController;
    }
  }
  return nullptr;
}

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

BattleSession::BattleSession(engine::Scene& scene, Autopilot& autopilot) : _scene(scene), _autopilot(autopilot) {
  _listener = Orvik::EventManager::gameEvent.Connect([this](GameEventType eventType) { OnGameEvent(eventType); });
}

void BattleSession::OnGameEvent(GameEventType eventType) {
  switch (eventType) {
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
      const Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
      const bool playerAlive = characters != nullptr && characters->player != nullptr && characters->player->isAlive();
      _ending = eventType == GameEventType::BattleTimeout ? BattleEnding::Timeout
                : playerAlive                             ? BattleEnding::LastManStanding
                                                          : BattleEnding::PlayerEliminated;
      const Orvik::Gamification* rules = Orvik::Gamification::Instance;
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

bool BattleSession::TickUntil(int maxFrames, bool (BattleSession::*done)() const) {
  for (int i = 0; i < maxFrames && !(this->*done)(); ++i) Tick();
  return (this->*done)();
}

bool BattleSession::FinishWarmUp(int maxFrames) {
  const auto warm = [] {
    return Orvik::CharacterManager::Instance != nullptr && Orvik::CharacterManager::Instance->didPreheat() &&
           Orvik::CollectibleManager::Instance != nullptr && Orvik::CollectibleManager::Instance->didPreheat();
  };
  for (int i = 0; i < maxFrames && !(warm() && _tapBlockerReleases > 0); ++i) Tick();
  _ui = FindUIController(_scene);
  return warm() && _tapBlockerReleases > 0 && _ui != nullptr;
}

int BattleSession::BuyCards() {
  Orvik::Gamification* rules = Orvik::Gamification::Instance;
  if (rules == nullptr) return 0;
  int bought = 0;
  while (rules->canAffordUpgrade() && !rules->playerLevelMaxed()) {
    const int startLevel = rules->playerStartLevel();
    const bool completesSet = rules->purchaseCount() + 1 >= rules->purchaseCountToUpgrade();
    rules->PurchaseUpgradeHandler();
    ++bought;
    if (!completesSet) continue;
    for (int i = 0; i < kUpgradeWaitFrames && rules->playerStartLevel() == startLevel; ++i) Tick();
    if (rules->playerStartLevel() == startLevel) break;  // the upgrade never landed: buy no more
  }
  return bought;
}

bool BattleSession::preparationDone() const { return _tapBlockerReleases > _preparationReleases; }

bool BattleSession::endScreenOpen() const { return _ui != nullptr && _ui->IsPopUpActive(Orvik::PopUpType::End); }

bool BattleSession::cleanUpDone() const { return _cleanUpSent && !FaderRunning(_ui); }

bool BattleSession::clockRunning() const {
  return Orvik::Gamification::Instance != nullptr && Orvik::Gamification::Instance->battleStartTime > 0.0f;
}

bool BattleSession::StartBattle(int maxFrames) {
  _current = BattleRecord{};
  Orvik::Gamification* rules = Orvik::Gamification::Instance;
  Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  if (_ui == nullptr || _ui->fader == nullptr || rules == nullptr || characters == nullptr ||
      characters->player == nullptr) {
    _current.error = "the scene has no interface, fader, rules or player to play a battle with";
    return false;
  }
  _ending = BattleEnding::None;
  _endDuration = 0.0;
  _cleanUpSent = false;
  _preparationReleases = _tapBlockerReleases;
  _current.level = rules->gameLevel();
  _current.startLevel = rules->playerStartLevel();

  // The battle button: the start event, then the fade into the battle.
  Orvik::Analytics::SendProgressionEvent(Orvik::BattleResult::None);
  _ui->fader->FadeWithEvents(GameEventType::PrepareForBattle, GameEventType::None);
  const int startFrame = _frames;
  if (!TickUntil(maxFrames, &BattleSession::preparationDone)) {
    _current.error = "the battle preparation did not finish";
    return false;
  }
  _opponentsAtStart = static_cast<int>(characters->opponents.size());
  if (!TickUntil(std::max(0, maxFrames - (_frames - startFrame)), &BattleSession::clockRunning)) {
    _current.error = "the autopilot's press did not start the battle clock";
    return false;
  }
  return true;
}

BattleRecord BattleSession::FinishBattle(int maxFrames) {
  BattleRecord record = _current;
  Orvik::Gamification* rules = Orvik::Gamification::Instance;
  Orvik::CharacterManager* characters = Orvik::CharacterManager::Instance;
  if (!record.error.empty() || rules == nullptr || characters == nullptr || characters->player == nullptr) {
    if (record.error.empty()) record.error = "no battle was started";
    return record;
  }
  const int startFrame = _frames;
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
  const bool survived = player.state() == Orvik::Character::State::Survive;
  record.result = !survived ? Orvik::BattleResult::Fail
                  : player.rank.isWinner ? Orvik::BattleResult::Win
                                         : Orvik::BattleResult::Survive;
  record.ending = _ending;
  record.durationSeconds = _endDuration;
  record.rank = player.rank.value;
  record.points = player.rank.collectedPoints();
  record.battleLevel = player.battleLevel();
  record.eliminations = std::max(0, _opponentsAtStart - static_cast<int>(characters->opponents.size()));

  // The no-thanks button and its coins.
  record.earning = rules->CalculateBattleEarning();
  Orvik::Finance::AddValue(Orvik::Currency::Gold, record.earning, true);
  rules->DidCompleteBattle(record.result);
  if (Orvik::EventManager::Instance != nullptr) {
    Orvik::EventManager::Instance->SendEvent(Orvik::EarningCollectionEventType::DidCompleteLevelEndEarnings);
  }
  // The fader covers the screen, cleans the battle up and uncovers the menu;
  // one frame more runs the destroys the clean-up asked for.
  if (!TickUntil(std::max(0, maxFrames - (_frames - startFrame)), &BattleSession::cleanUpDone)) {
    record.error = "the battle was not cleaned up";
    return record;
  }
  Tick();
  record.gold = Orvik::Finance::GetValue(Orvik::Currency::Gold);
  record.finished = true;
  return record;
}

BattleRecord BattleSession::PlayBattle(int maxFrames) {
  const int startFrame = _frames;
  if (!StartBattle(maxFrames)) return _current;
  return FinishBattle(std::max(0, maxFrames - (_frames - startFrame)));
}

}  // namespace OrvikAutopilot
