/*
 * Turns an amount into a queue of coin values and launches them one at a time. The Collect
 * overloads all lead to ProcessEarning, which fills and sorts `earnings`; Update then drains it
 * through Deliver and CreateItem, using a pooled coin where there is one. A coin that lands
 * reports to DidDeliverEarning, which pools it. The coin launched as the queue ran empty also
 * triggers Complete, and that is where the tap blocker raised at the start is lifted, so a queue
 * emptied by other means would leave the blocker up.
 */
#include "game/ui/EarningCollector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Finance.h"
#include "game/core/RefLists.h"
#include "game/services/Utilities.h"
#include "game/ui/EarningCollectorItem.h"
#include "game/ui/EarningCollectorListener.h"

namespace Orvik {

namespace {

void Send(GameEventType eventType) {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(eventType);
  } else {
    // Without an instance the event goes straight to the static channel.
    EventManager::gameEvent.Invoke(eventType);
  }
}

void Send(EarningCollectionEventType eventType) {
  if (EventManager::Instance != nullptr) {
    EventManager::Instance->SendEvent(eventType);
  } else {
    EventManager::earningCollectionEvent.Invoke(eventType);
  }
}

}  // namespace

void EarningCollector::Start() {
  if (maxItemCount == 0) maxItemCount = maxItemCountDefault;
}

std::string EarningCollector::sprite() const {
  // A currency value of 1 picks element 0; a value of 0 gives -1 and so an empty string.
  const int index = static_cast<int>(currency) - 1;
  if (index < 0 || index >= static_cast<int>(sprites.size())) return {};
  return sprites[static_cast<size_t>(index)];
}

void EarningCollector::Collect(int32_t earning) { ProcessEarning(earning, 1, engine::Vector3(0.0f)); }

void EarningCollector::Collect(int32_t earning, engine::Vector3 fromPos) { ProcessEarning(earning, 1, fromPos); }

void EarningCollector::Collect(int32_t earning, int32_t multiplier) {
  ProcessEarning(earning, multiplier, engine::Vector3(0.0f));
}

void EarningCollector::ProcessEarning(int32_t earning, int32_t multiplier, engine::Vector3 fromPos) {
  totalEarning = 0;
  // A set startLocation wins over fromPos. The overloads without a position pass zero, so they
  // start at the world origin when no startLocation is set.
  startPos = startLocation ? startLocation->position() : fromPos;
  // Nothing to fly: no blocker is raised, since no landing would lift it.
  if (earning < 1 || multiplier < 1) {
    engine::Log::Warning("EarningCollector: " + gameObject()->name() + " was asked to collect " +
                         std::to_string(earning) + " x " + std::to_string(multiplier) + "; no coin is sent");
    // Completes at once, unless coins of an earlier collection are on the way.
    if (earnings.empty()) Complete(/*liftTapBlocker=*/false);
    return;
  }
  if (!disableTapBlocker) Send(GameEventType::ActivateTapBlocker);
  // Before the first frame the designer value may still be 0.
  const int32_t maxItems = maxItemCount > 0 ? maxItemCount : maxItemCountDefault;
  for (int32_t round = 0; round < multiplier; ++round) {
    const int32_t count = std::min(earning, maxItems);
    for (int32_t i = 0; i < count; ++i) {
      // With earning 25 and maxItems 10, ten coins of 2 are queued and the remainder of 5 makes
      // the last one 7, so the sum stays 25. An earning of 3 gives three coins of 1. Each round of
      // the multiplier repeats the split.
      earnings.push_back(earning / count);
      totalEarning += earning / count;
    }
    const int32_t remainder = earning % count;
    if (remainder > 0) {
      earnings.back() += remainder;
      totalEarning += remainder;
    }
  }
  const float count = static_cast<float>(earnings.size());
  // At deliverySpeed 1, 60 coins would need 6 s, over the limit of 5, so the gap shrinks to 5 /
  // 60, about 0.083 s.
  if (limitDeliveryDuration && defaultDeliveryFreq * count / deliverySpeed > maxDeliveryDuration) {
    deliveryFreq = maxDeliveryDuration / count;
  } else {
    deliveryFreq = defaultDeliveryFreq;
  }
  // Deliver takes from the front, so ascending order sends the coins that carry a remainder last.
  std::sort(earnings.begin(), earnings.end());
}

void EarningCollector::Update() {
  // lastCollectTime holds the moment after which the next coin may go, not the time of the last
  // launch.
  if (earnings.empty() || engine::Time::time() <= lastCollectTime) return;
  Deliver();
  lastCollectTime = engine::Time::time() + deliveryFreq;
}

void EarningCollector::Deliver() {
  if (earnings.empty()) return;
  const int32_t value = earnings.front();
  // The value must leave the queue before CreateItem, which treats an empty queue as the sign of
  // the last coin.
  earnings.erase(earnings.begin());
  CreateItem(value);
  totalEarning -= value;
  if (collectionLabel != nullptr) collectionLabel->text(Utilities::ShortenNumber(totalEarning, 0, 0));
}

EarningCollectorItem* EarningCollector::TakeItem() {
  // A pooled coin keeps the collector, picture and parent it was given when made; only a new coin
  // has them set below.
  if (EarningCollectorItem* pooled = TakeFirst(itemPool)) {
    pooled->gameObject()->SetActive(true);
    return pooled;
  }
  if (prefab == nullptr) {
    engine::Log::Error("EarningCollector: " + gameObject()->name() + " has no coin template");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(*prefab);
  EarningCollectorItem* item = made != nullptr ? made->GetComponent<EarningCollectorItem>() : nullptr;
  if (item == nullptr) {
    engine::Log::Error("EarningCollector: the coin template has no EarningCollectorItem");
    if (made != nullptr) engine::Destroy(made);
    return nullptr;
  }
  item->collector = this;
  item->sprite(sprite());
  item->transform()->SetParent(transform(), false);
  item->transform()->localScale(engine::Vector3(1.0f));
  return item;
}

EarningCollectorItem* EarningCollector::CreateItem(int32_t earning) {
  EarningCollectorItem* item = TakeItem();
  if (item == nullptr) {
    // The coin cannot fly; its value is still owed, so pay it now.
    engine::Log::Error("EarningCollector: a coin of " + std::to_string(earning) + " is paid without flying");
    if (currency == Currency::Gold) Finance::AddValue(Currency::Gold, earning, earnings.empty());
    // With nothing left in the queue no later coin would complete the collection, so it is done
    // here.
    if (earnings.empty()) Complete(true);
    return nullptr;
  }
  // Each flight takes the same moveTime without delay, so the coin launched last is also the last
  // to land.
  item->isLast = earnings.empty();
  item->transform()->position(startPos);
  // Without a target the coin stays at its start, yet still pays once moveTime has passed.
  item->StartDelivery(earning, target ? target->position() : startPos, 0.0f);
  return item;
}

void EarningCollector::DidDeliverEarning(EarningCollectorItem* item) {
  if (item == nullptr) return;
  // A coin listed twice could be handed out for two flights at once.
  if (!Contains(itemPool, item)) itemPool.emplace_back(item);
  item->gameObject()->SetActive(false);
  if (!item->isLast) return;
  item->isLast = false;
  Complete(true);
}

void EarningCollector::Complete(bool liftTapBlocker) {
  if (completeEvent != EarningCollectionEventType::None) Send(completeEvent);
  // The blocker is lifted last, so the event and the listener are handled while taps are still
  // held back.
  if (EarningCollectorListener* told = listener.get()) told->DidCompleteCollection();
  if (liftTapBlocker && !disableTapBlocker) Send(GameEventType::DeactivateTapBlocker);
}

}  // namespace Orvik
