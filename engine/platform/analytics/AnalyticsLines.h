#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/analytics/AppEventsClient.h"
#include "engine/platform/analytics/GameAnalyticsClient.h"

namespace engine {

// The one-line JSON form of every analytics call, shared by the outbox (which
// ships them later) and the recording clients (which tests compare), e.g.
// {"service":"gameAnalytics","call":"NewCustomEvent","name":"LevelStarted","params":{"level":"1"}}
class AnalyticsLines {
 public:
  static constexpr std::string_view gameAnalyticsService = "gameAnalytics";
  static constexpr std::string_view appEventsService = "appEvents";

  static std::string Start();
  static std::string SetCustomUserDataAttribute(std::string_view key, int32_t value);
  static std::string NewCustomEvent(std::string_view name, const AnalyticsParams& params);

  static std::string Init();
  static std::string ActivateApp();
  static std::string LogAppEvent(std::string_view name, const std::optional<AppEventParams>& params);

  // A JSON string literal of the text, quotes included. Bytes that are not
  // valid UTF-8 become U+FFFD so every line stays parseable.
  static std::string Quote(std::string_view text);
};

}  // namespace engine
