#include "game/battle/characters/FxManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace Orvik {
namespace {

constexpr float kShowTime = 0.5f;
// A request for an instance that is still showing waits this long first.
constexpr float kBusyWait = 0.05f;

}  // namespace

void FxManager::Preheat() {
  for (const FxData& data : prefabs) {
    std::vector<engine::Ref<engine::GameObject>>& list = fxPool[data.type];
    list.clear();
    if (data.fxPrefab == nullptr) {
      engine::Log::Error("FxManager: no template for FX of type " + ToString(data.type));
      continue;
    }
    for (int i = 0; i < data.preheatCount; ++i) {
      engine::GameObject* instance = engine::Instantiate(*data.fxPrefab, transform());
      if (instance == nullptr) continue;
      instance->SetActive(false);
      list.push_back(instance);
    }
  }
}

engine::Routine FxManager::Show(BattleFX type, engine::Vector3 position) {
  auto found = fxPool.find(type);
  if (found == fxPool.end() || found->second.empty()) {
    engine::Log::Warning("No FX of type " + ToString(type) + " found in pool.");
    co_return;
  }
  // Take the first instance and move it to the end, so they are used in turn.
  std::vector<engine::Ref<engine::GameObject>>& list = found->second;
  std::rotate(list.begin(), list.begin() + 1, list.end());
  const engine::Ref<engine::GameObject> fx = list.back();
  if (!fx) co_return;
  if (fx->activeSelf()) co_await engine::Seconds(kBusyWait);
  if (!fx) co_return;
  fx->transform()->position(position);
  fx->SetActive(true);
  co_await engine::Seconds(kShowTime);
  if (fx) fx->SetActive(false);
}

}  // namespace Orvik
