// orvik: the game in a window. Log lines go to standard error; the frame
// report prints one JSON object on standard output.

#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopOptions.h"

int main(int argc, char** argv) {
  const OrvikDesktop::ParsedDesktopOptions parsed =
      OrvikDesktop::ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "orvik: " << parsed.error << "\n" << OrvikDesktop::DesktopUsageText();
    return 2;
  }
  if (parsed.options.showHelp) {
    std::cout << OrvikDesktop::DesktopUsageText();
    return 0;
  }
  OrvikDesktop::DesktopApp app(parsed.options);
  return app.Run();
}
