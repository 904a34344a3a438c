/*
 * Keeps each analytics call as a JSON line in memory and imitates the app-events initialisation.
 * Init records its line and stores the callback, then either completes at once or leaves that to a
 * later CompleteInit, which sets the outcome before it runs the callback.
 */
#include "engine/platform/analytics/RecordingAnalytics.h"

#include "engine/platform/analytics/AnalyticsLines.h"

namespace engine {

void RecordingAnalytics::Start() { lines.push_back(AnalyticsLines::Start()); }

void RecordingAnalytics::SetCustomUserDataAttribute(const std::string& key, int32_t value) {
  lines.push_back(AnalyticsLines::SetCustomUserDataAttribute(key, value));
}

void RecordingAnalytics::NewCustomEvent(const std::string& name, const AnalyticsParams& params) {
  lines.push_back(AnalyticsLines::NewCustomEvent(name, params));
}

void RecordingAnalytics::Init(std::function<void()> onComplete) {
  lines.push_back(AnalyticsLines::Init());
  _pendingInit = std::move(onComplete);
  _isInitPending = true;
  if (completeInitAtOnce) CompleteInit();
}

void RecordingAnalytics::CompleteInit() {
  if (!_isInitPending) return;
  _isInitPending = false;
  if (initSucceeds) isInitialized = true;
  // The callback is moved out and the pending state cleared before it runs, so it may call Init or
  // CompleteInit again without being run twice.
  std::function<void()> callback = std::move(_pendingInit);
  _pendingInit = nullptr;
  if (callback) callback();
}

void RecordingAnalytics::ActivateApp() { lines.push_back(AnalyticsLines::ActivateApp()); }

void RecordingAnalytics::LogAppEvent(const std::string& name, const std::optional<AppEventParams>& params) {
  lines.push_back(AnalyticsLines::LogAppEvent(name, params));
}

std::vector<std::string> RecordingAnalytics::LinesOf(std::string_view service) const {
  // Relies on the service being the first field of each line; the closing quote and comma make the
  // whole name match, not just its beginning.
  const std::string head = "{\"service\":" + AnalyticsLines::Quote(service) + ",";
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with(head)) found.push_back(line);
  }
  return found;
}

}  // namespace engine
