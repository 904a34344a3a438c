#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/analytics/AppEventsClient.h"
#include "engine/platform/analytics/GameAnalyticsClient.h"

namespace engine {

// Test and simulator stand-in for both analytics services. Every call is kept
// in `lines`, across both services in call order, in the outbox's JSON form
// (AnalyticsLines), so a test compares names, parameters and order at once.
class RecordingAnalytics : public GameAnalyticsClient, public AppEventsClient {
 public:
  std::vector<std::string> lines;

  // App-events behaviour: whether it counts as initialised, whether Init
  // succeeds, and whether Init completes at once or waits for CompleteInit().
  bool isInitialized = false;
  bool initSucceeds = true;
  bool completeInitAtOnce = true;

  void Start() override;
  void SetCustomUserDataAttribute(const std::string& key, int32_t value) override;
  void NewCustomEvent(const std::string& name, const AnalyticsParams& params) override;

  bool IsInitialized() const override { return isInitialized; }
  void Init(std::function<void()> onComplete) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, const std::optional<AppEventParams>& params = std::nullopt) override;

  // Ends a pending initialisation (initSucceeds decides how) and runs its
  // callback once. Does nothing when none is pending.
  void CompleteInit();

  // The recorded lines of one service ("gameAnalytics" or "appEvents").
  std::vector<std::string> LinesOf(std::string_view service) const;

 private:
  std::function<void()> _pendingInit;
  bool _isInitPending = false;
};

}  // namespace engine
