/*
 * Counts the game's events by type and judges progress from those counts and the two managers'
 * preheat state. Connect has to run first: until then the counts stay zero and warmUpFinished()
 * stays false.
 */
#include "app/desktop/GameProgress.h"

#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/EventManager.h"

namespace OrvikDesktop {

using Orvik::GameEventType;

void GameProgress::Connect() {
  for (int& count : _counts) count = 0;
  _connection = Orvik::EventManager::gameEvent.Connect([this](GameEventType eventType) {
    const auto index = static_cast<size_t>(eventType);
    // Types beyond the table are dropped here, and Sent reports 0 for them.
    if (index < kKinds) ++_counts[index];
  });
}

int GameProgress::Sent(GameEventType event) const {
  const auto index = static_cast<size_t>(event);
  return index < kKinds ? _counts[index] : 0;
}

bool GameProgress::warmUpFinished() const {
  return Sent(GameEventType::DeactivateTapBlocker) > 0 && Orvik::CharacterManager::Instance != nullptr &&
         Orvik::CharacterManager::Instance->didPreheat() && Orvik::CollectibleManager::Instance != nullptr &&
         Orvik::CollectibleManager::Instance->didPreheat();
}

}  // namespace OrvikDesktop

namespace OrvikDesktop {

bool GameProgress::onMenu() const {
  // Three battles prepared and three cleaned up mean the menu; three and two mean a battle is
  // still open.
  return warmUpFinished() && Sent(GameEventType::PrepareForBattle) == Sent(GameEventType::CleanUpBattle);
}

}  // namespace OrvikDesktop
