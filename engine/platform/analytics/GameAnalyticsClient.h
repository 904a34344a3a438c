#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Parameters of a custom game-analytics event: keys and values in the order
// they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// Client of the game-analytics service: started once, given custom user
// attributes and sent named custom events. Calls report nothing back; the
// game never checks a result.
class GameAnalyticsClient {
 public:
  virtual ~GameAnalyticsClient() = default;

  virtual void Start() = 0;
  virtual void SetCustomUserDataAttribute(const std::string& key, int32_t value) = 0;
  virtual void NewCustomEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace engine
