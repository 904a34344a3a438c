#pragma once

#include "engine/platform/analytics/GameAnalyticsClient.h"

namespace engine {

// The embedded game-analytics client: every call becomes a line of the outbox.
class OutboxGameAnalyticsClient : public GameAnalyticsClient {
 public:
  void Start() override;
  void SetCustomUserDataAttribute(const std::string& key, int32_t value) override;
  void NewCustomEvent(const std::string& name, const AnalyticsParams& params) override;
};

}  // namespace engine
