/*
 * Turns each app-events call into a JSON line and appends it to the outbox at once. The result of
 * the append is ignored, so Init succeeds even when its line could not be written.
 */
#include "engine/platform/analytics/OutboxAppEventsClient.h"

#include "engine/platform/analytics/AnalyticsLines.h"
#include "engine/platform/analytics/AnalyticsOutbox.h"

namespace engine {

void OutboxAppEventsClient::Init(std::function<void()> onComplete) {
  AnalyticsOutbox::Append(AnalyticsLines::Init());
  // Set before the callback runs, so that code in it already sees IsInitialized() as true.
  _isInitialized = true;
  if (onComplete) onComplete();
}

void OutboxAppEventsClient::ActivateApp() { AnalyticsOutbox::Append(AnalyticsLines::ActivateApp()); }

void OutboxAppEventsClient::LogAppEvent(const std::string& name, const std::optional<AppEventParams>& params) {
  AnalyticsOutbox::Append(AnalyticsLines::LogAppEvent(name, params));
}

}  // namespace engine
