#pragma once

#include <memory>

#include "engine/platform/analytics/AppEventsClient.h"
#include "engine/platform/analytics/GameAnalyticsClient.h"

namespace engine {

class RecordingAnalytics;

// The process's two analytics clients. Until a client is set, the embedded
// outbox clients serve (one JSON line per call in the data folder).
class AnalyticsServices {
 public:
  static GameAnalyticsClient& gameAnalytics();
  static AppEventsClient& appEvents();

  // A null client puts the embedded default back.
  static void gameAnalytics(std::shared_ptr<GameAnalyticsClient> client);
  static void appEvents(std::shared_ptr<AppEventsClient> client);

  // Installs one fresh recording client as both services and returns it.
  static std::shared_ptr<RecordingAnalytics> UseRecording();

  // Back to fresh embedded defaults (the social client not yet initialised).
  static void ResetStatics();
};

}  // namespace engine
