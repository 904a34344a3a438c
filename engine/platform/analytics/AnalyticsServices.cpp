/*
 * Holds the process-wide client of each analytics service in a static slot. A getter fills an
 * empty slot with an outbox client on first use, so setting null or resetting just empties the
 * slot and the next getter call builds a fresh default.
 */
#include "engine/platform/analytics/AnalyticsServices.h"

#include "engine/platform/analytics/OutboxAppEventsClient.h"
#include "engine/platform/analytics/OutboxGameAnalyticsClient.h"
#include "engine/platform/analytics/RecordingAnalytics.h"

namespace engine {
namespace {

std::shared_ptr<GameAnalyticsClient>& gameAnalyticsSlot() {
  static std::shared_ptr<GameAnalyticsClient> client;
  return client;
}

std::shared_ptr<AppEventsClient>& appEventsSlot() {
  static std::shared_ptr<AppEventsClient> client;
  return client;
}

}  // namespace

GameAnalyticsClient& AnalyticsServices::gameAnalytics() {
  auto& client = gameAnalyticsSlot();
  // The slot keeps ownership and the caller gets a plain reference, which is valid only while the
  // slot or another shared_ptr still holds this client.
  if (!client) client = std::make_shared<OutboxGameAnalyticsClient>();
  return *client;
}

AppEventsClient& AnalyticsServices::appEvents() {
  auto& client = appEventsSlot();
  if (!client) client = std::make_shared<OutboxAppEventsClient>();
  return *client;
}

void AnalyticsServices::gameAnalytics(std::shared_ptr<GameAnalyticsClient> client) {
  gameAnalyticsSlot() = std::move(client);
}

void AnalyticsServices::appEvents(std::shared_ptr<AppEventsClient> client) { appEventsSlot() = std::move(client); }

std::shared_ptr<RecordingAnalytics> AnalyticsServices::UseRecording() {
  // One object fills both slots, so calls to either service land in the same list in call order.
  auto recording = std::make_shared<RecordingAnalytics>();
  gameAnalyticsSlot() = recording;
  appEventsSlot() = recording;
  return recording;
}

void AnalyticsServices::ResetStatics() {
  gameAnalyticsSlot().reset();
  appEventsSlot().reset();
}

}  // namespace engine
