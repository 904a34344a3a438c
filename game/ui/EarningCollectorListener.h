#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

// A component told when an earnings collector has delivered its last coin.
// Derive from it and override DidCompleteCollection.
class EarningCollectorListener : public engine::Behaviour {
 public:
  virtual void DidCompleteCollection() {}
};

}  // namespace Orvik
