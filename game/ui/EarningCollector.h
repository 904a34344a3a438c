#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/core/Currency.h"
#include "game/core/EarningCollectionEventType.h"

namespace engine {
class Prefab;
class Text;
class Transform;
}  // namespace engine

namespace Orvik {

class EarningCollectorItem;
class EarningCollectorListener;

// Delivers an amount as at most `maxItemCount` coins that fly one after
// another from a start point to the target, each paying its share on
// landing. The tap blocker covers the screen meanwhile (unless
// disableTapBlocker); the last coin's landing sends `completeEvent`, tells
// the listener and lifts the blocker. Coins are pooled under the collector.
class EarningCollector : public engine::Behaviour {
 public:
  Currency currency = Currency::None;            // designer-set
  std::vector<std::string> sprites;              // designer-set; element currency - 1
  const engine::Prefab* prefab = nullptr;        // designer-set; root carries an EarningCollectorItem
  engine::Ref<engine::Transform> startLocation;  // when set, coins start at its world position
  engine::Ref<engine::Transform> target;         // designer-set; the gold counter
  engine::Ref<EarningCollectorListener> listener;
  EarningCollectionEventType completeEvent = EarningCollectionEventType::None;
  engine::Text* collectionLabel = nullptr;       // optional; the amount still to launch
  bool disableTapBlocker = false;
  int32_t maxItemCount = 0;                      // designer-set; 0 means maxItemCountDefault
  static constexpr int32_t maxItemCountDefault = 10;
  std::vector<engine::Ref<EarningCollectorItem>> itemPool;
  std::vector<engine::Ref<EarningCollectorItem>> activeItems;
  int32_t totalEarning = 0;
  std::vector<int32_t> earnings;  // coin values waiting to launch, smallest first
  engine::Vector3 startPos{0.0f};
  float lastCollectTime = 0.0f;
  bool limitDeliveryDuration = false;  // designer-set
  float deliverySpeed = 1.0f;          // designer-set, 1 to 2
  float deliveryFreq = 0.1f;
  static constexpr float maxDeliveryDuration = 5.0f;
  static constexpr float defaultDeliveryFreq = 0.1f;

  // The coin picture of `currency`; empty when there is none.
  std::string sprite() const;

  void Collect(int32_t earning);
  void Collect(int32_t earning, engine::Vector3 fromPos);
  void Collect(int32_t earning, int32_t multiplier);
  // Splits `earning` into coins `multiplier` times and queues them. An
  // amount or multiplier below 1 queues nothing (warning line) and, with no
  // coin of an earlier collection on the way, completes at once, leaving the
  // tap blocker alone.
  void ProcessEarning(int32_t earning, int32_t multiplier, engine::Vector3 fromPos);
  // Launches the smallest waiting value.
  void Deliver();
  // A coin that cannot be made (no template) pays its value at once.
  EarningCollectorItem* CreateItem(int32_t earning);
  // A coin landed: back to the pool; the last one completes the collection.
  void DidDeliverEarning(EarningCollectorItem* item);

 protected:
  void Start() override;
  void Update() override;

 private:
  EarningCollectorItem* TakeItem();
  // The completion event, the listener and, if asked, the tap blocker lifted.
  void Complete(bool liftTapBlocker);
};

}  // namespace Orvik
