#include "app/sim/BattleDriver.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/battle/world/CharacterManager.h"
#include "game/battle/world/CollectibleManager.h"
#include "game/core/EventManager.h"

namespace OrvikSim {

namespace {

using Orvik::GameEventType;

}  // namespace

BattleDriver::BattleDriver(engine::Scene& scene) : _scene(scene) {
  _recorder = Orvik::EventManager::gameEvent.Connect([this](GameEventType eventType) { _events.push_back(eventType); });
}

void BattleDriver::Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    _scene.Tick(frameSeconds);
    ++_frames;
  }
}

int BattleDriver::Sent(GameEventType event) const {
  return static_cast<int>(std::count(_events.begin(), _events.end(), event));
}

bool BattleDriver::TickUntilSent(GameEventType event, int count, int maxFrames) {
  for (int i = 0; i < maxFrames && Sent(event) < count; ++i) Tick();
  return Sent(event) >= count;
}

bool BattleDriver::warmUpFinished() const {
  return Sent(GameEventType::DeactivateTapBlocker) > 0 && Orvik::CharacterManager::Instance != nullptr &&
         Orvik::CharacterManager::Instance->didPreheat() && Orvik::CollectibleManager::Instance != nullptr &&
         Orvik::CollectibleManager::Instance->didPreheat();
}

bool BattleDriver::FinishWarmUp(int maxFrames) {
  for (int i = 0; i < maxFrames && !warmUpFinished(); ++i) Tick();
  return warmUpFinished();
}

void BattleDriver::Send(GameEventType eventType) {
  if (Orvik::EventManager::Instance != nullptr) {
    Orvik::EventManager::Instance->SendEvent(eventType);
  } else {
    Orvik::EventManager::gameEvent.Invoke(eventType);
  }
}

bool BattleDriver::PrepareBattle(int maxFrames) {
  const int released = Sent(GameEventType::DeactivateTapBlocker);
  Send(GameEventType::PrepareForBattle);
  return TickUntilSent(GameEventType::DeactivateTapBlocker, released + 1, maxFrames);
}

void BattleDriver::CleanUpBattle() {
  Send(GameEventType::CleanUpBattle);
  Tick();
}

}  // namespace OrvikSim
