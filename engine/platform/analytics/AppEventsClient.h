#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A boxed parameter value of an app event: none, a 32-bit integer or a text.
using AppEventValue = std::variant<std::monostate, int32_t, std::string>;
// Parameters of an app event, in the order they are sent.
using AppEventParams = std::vector<std::pair<std::string, AppEventValue>>;

// Client of the social network's app-events service.
class AppEventsClient {
 public:
  virtual ~AppEventsClient() = default;

  // True once initialisation has succeeded.
  virtual bool IsInitialized() const = 0;
  // Starts initialisation; onComplete runs once when it ends, whether it
  // succeeded or not (IsInitialized tells which).
  virtual void Init(std::function<void()> onComplete) = 0;
  virtual void ActivateApp() = 0;
  // Logs a named event; no value to sum, parameters optional.
  virtual void LogAppEvent(const std::string& name, const std::optional<AppEventParams>& params = std::nullopt) = 0;
};

}  // namespace engine
