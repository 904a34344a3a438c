#pragma once

#include "engine/platform/analytics/AppEventsClient.h"

namespace engine {

// The embedded app-events client: every call becomes a line of the outbox.
// Initialisation always succeeds at once (there is nothing to connect to).
class OutboxAppEventsClient : public AppEventsClient {
 public:
  bool IsInitialized() const override { return _isInitialized; }
  void Init(std::function<void()> onComplete) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, const std::optional<AppEventParams>& params = std::nullopt) override;

 private:
  bool _isInitialized = false;
};

}  // namespace engine
