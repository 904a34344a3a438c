/*
 * Flies one coin and pays it out. StartDelivery stores the value and starts a tween, whose
 * callbacks first show the picture and then pay, play the sound and return the coin to its
 * collector.
 */
#include "game/ui/EarningCollectorItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/Currency.h"
#include "game/core/Finance.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/ui/EarningCollector.h"

namespace Orvik {

engine::Image* EarningCollectorItem::TakeImage() {
  if (image == nullptr) image = GetComponent<engine::Image>();
  return image;
}

void EarningCollectorItem::sprite(const std::string& value) {
  if (engine::Image* picture = TakeImage()) picture->sprite(value);
}

void EarningCollectorItem::StartDelivery(int32_t value, engine::Vector3 targetPos, float delay) {
  earning = value;
  // Only the picture is switched off, so the coin waits unseen through the delay.
  if (engine::Image* picture = TakeImage()) picture->enabled(false);
  engine::Tween::Move(gameObject(), targetPos, moveTime)
      .SetDelay(delay)
      .SetEase(engine::Ease::Linear)
      .OnStart([this] { DidStartMove(); })
      .OnComplete([this] { ShallDeliverEarning(); });
}

void EarningCollectorItem::DidStartMove() {
  if (engine::Image* picture = TakeImage()) picture->enabled(true);
}

void EarningCollectorItem::ShallDeliverEarning() {
  // A coin whose collector is gone pays nothing but still plays its sound.
  EarningCollector* owner = collector.get();
  // Gold is saved with the last coin only; every coin refreshes the gold label.
  if (owner != nullptr && owner->currency == Currency::Gold) Finance::AddValue(Currency::Gold, earning, isLast);
  if (SoundManager::Instance != nullptr) SoundManager::Instance->Play(UISfx::Type::GoldPurchase, 0.0f);
  // This comes after the payment, because the last coin completes the collection and its listener
  // should find the whole sum paid.
  if (owner != nullptr) owner->DidDeliverEarning(this);
  Utilities::Haptic();
}

}  // namespace Orvik
