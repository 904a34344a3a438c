#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
}  // namespace engine

namespace Orvik {

class EarningCollector;

// One flying coin of an earnings collection: it moves from where its
// collector put it to the target and pays its value on landing.
class EarningCollectorItem : public engine::Behaviour {
 public:
  engine::Ref<EarningCollector> collector;
  bool isLast = false;         // this coin completes the collection
  engine::Image* image = nullptr;  // the coin's picture, taken from its object on first use
  int32_t earning = 0;

  // Sets the coin's picture.
  void sprite(const std::string& value);

  // Hides the coin and moves it to `targetPos` (world) in 0.25 s after
  // `delay`; it shows when the move starts and pays when it ends.
  void StartDelivery(int32_t value, engine::Vector3 targetPos, float delay);
  void DidStartMove();
  void ShallDeliverEarning();

  static constexpr float moveTime = 0.25f;

 private:
  engine::Image* TakeImage();
};

}  // namespace Orvik
