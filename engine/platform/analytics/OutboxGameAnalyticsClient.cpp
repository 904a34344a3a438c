/*
 * Formats each game-analytics call as a JSON line and appends it to the outbox before returning.
 * No state is kept between calls, and the result of the append is dropped because the interface
 * reports nothing back.
 */
#include "engine/platform/analytics/OutboxGameAnalyticsClient.h"

#include "engine/platform/analytics/AnalyticsLines.h"
#include "engine/platform/analytics/AnalyticsOutbox.h"

namespace engine {

void OutboxGameAnalyticsClient::Start() { AnalyticsOutbox::Append(AnalyticsLines::Start()); }

void OutboxGameAnalyticsClient::SetCustomUserDataAttribute(const std::string& key, int32_t value) {
  AnalyticsOutbox::Append(AnalyticsLines::SetCustomUserDataAttribute(key, value));
}

void OutboxGameAnalyticsClient::NewCustomEvent(const std::string& name, const AnalyticsParams& params) {
  AnalyticsOutbox::Append(AnalyticsLines::NewCustomEvent(name, params));
}

}  // namespace engine
