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

// Opens addresses with SDL_OpenURL (no shell involved). Anything that is not a
// web address is refused with a warning line. The launcher can be replaced so
// tests can check the validation without starting a browser.
class SdlUrlOpener : public UrlOpener {
 public:
  using Launcher = std::function<bool(const std::string& url)>;

  SdlUrlOpener();
  explicit SdlUrlOpener(Launcher launcher) : _launch(std::move(launcher)) {}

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
