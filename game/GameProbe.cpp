/*
 * Gives tools a view of the running game by recording events as they are sent and reading the rest
 * from the managers on demand. Event history builds up in the probe itself, while battle, player
 * and price queries are static and need no probe. A missing manager reads as not ready, not
 * running or no player.
 */
#include "game/GameProbe.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/battle/characters/Player.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/EventManager.h"
#include "game/core/Gamification.h"
#include "game/services/Extensions.h"
#include "game/ui/CardPurchaseButton.h"
#include "game/ui/UpgradeBoard.h"
#include "game/ui/popups/BattleEnd.h"

namespace Orvik {

namespace {

// The first component of that kind in the scene, active or not.
template <class T>
T* FindInScene(const engine::Scene& scene) {
  // Searches root by root, so with several matches the one under the earliest root wins.
  for (engine::Transform* root : scene.rootTransforms()) {
    if (T* found = root->gameObject()->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

}  // namespace

// The listener captures this, so the probe must stay at one address. The connection is declared
// after the event list, so it is built last and destroyed first.
GameProbe::GameProbe()
    : _connection(EventManager::gameEvent.Connect([this](GameEventType event) { _sent.push_back(event); })) {}

int GameProbe::Sent(GameEventType event) const {
  return static_cast<int>(std::count(_sent.begin(), _sent.end(), event));
}

bool GameProbe::warmUpDone() const {
  // The recorded events are never cleared, so one release is enough from then on; a release sent
  // before the probe was made does not count.
  return Sent(GameEventType::DeactivateTapBlocker) > 0 && CharacterManager::Instance != nullptr &&
         CharacterManager::Instance->didPreheat() && CollectibleManager::Instance != nullptr &&
         CollectibleManager::Instance->didPreheat();
}

bool GameProbe::BattleRunning() {
  // The start time doubles as the running flag: zero or less means no battle.
  return Gamification::Instance != nullptr && Gamification::Instance->battleStartTime > 0.0f;
}

std::optional<GameProbe::PlayerState> GameProbe::Player() {
  const CharacterManager* characters = CharacterManager::Instance;
  const Character* player = characters != nullptr ? characters->player : nullptr;
  if (player == nullptr) return std::nullopt;
  // Filled by value, so it is a snapshot that does not follow the player; ask again after each
  // step.
  PlayerState state;
  state.state = player->state();
  state.alive = player->isAlive();
  state.battleOver = Extensions::BattleComplete(player->state());
  state.battleLevel = player->battleLevel();
  state.rank = player->rank.value;
  state.position = player->transform()->position();
  return state;
}

engine::Button* GameProbe::FindButton(const engine::Scene& scene, ButtonRole role) {
  switch (role) {
    case ButtonRole::StartBattle: {
      const UpgradeBoard* board = FindInScene<UpgradeBoard>(scene);
      return board != nullptr ? board->startBattleBtn : nullptr;
    }
    case ButtonRole::PurchaseCard: {
      const UpgradeBoard* board = FindInScene<UpgradeBoard>(scene);
      return board != nullptr ? board->purchaseButton : nullptr;
    }
    case ButtonRole::NoThanks: {
      const UI::BattleEnd* screen = FindInScene<UI::BattleEnd>(scene);
      return screen != nullptr ? screen->noThanksBtn : nullptr;
    }
  }
  return nullptr;
}

int GameProbe::CardPrice() { return Gamification::purchaseUpgradeGold; }

void GameProbe::Send(GameEventType event) {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(event);
  } else {
    // The channel is static, so listeners, a probe's included, are still reached without a
    // manager.
    EventManager::gameEvent.Invoke(event);
  }
}

}  // namespace Orvik
