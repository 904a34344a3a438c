#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens a web address in the device's browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed to the browser.
  virtual bool OpenURL(const std::string& url) = 0;
};

// True for an absolute http or https address with a host and no blanks or
// control characters: the only kind of address the game hands to the device.
bool IsWebAddress(std::string_view url);

// Hands web addresses to a launcher and refuses anything else with a warning
// line (the address is never given to a shell). The platform backends supply
// the launcher (SdlUrlOpener); without one nothing is opened: the opener
// reports false with a warning line, as a device without a browser would.
class WebUrlOpener : public UrlOpener {
 public:
  using Launcher = std::function<bool(const std::string& url)>;

  explicit WebUrlOpener(Launcher launcher = nullptr) : _launch(std::move(launcher)) {}

  bool OpenURL(const std::string& url) override;

 private:
  Launcher _launch;
};

// Records every address asked for and opens nothing.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }

  std::vector<std::string> opened;
};

}  // namespace engine
