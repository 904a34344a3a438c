// orvik: the game in a window. Log lines go to standard error; the frame
// report prints one JSON object on standard output.

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/DataFolder.h"
#include "app/cli/OutputFile.h"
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
  const OrvikDesktop::DesktopOptions& options = parsed.options;
  // What the run would write, and the data folder, are checked before the
  // window opens: a run that cannot keep its result is refused at once.
  const std::pair<const char*, std::string> outputs[] = {{"--screenshot", options.screenshotFile},
                                                         {"--record", options.recordFile}};
  for (const auto& [option, file] : outputs) {
    if (file.empty()) continue;
    if (const std::string fault = OrvikCli::OutputOptionFault(option, file); !fault.empty()) {
      std::cerr << "orvik: " << fault << "\n";
      return 2;
    }
  }
  // A replay plays on a data folder of its own, whatever ORVIK_DATA_DIR says.
  if (!options.replays()) {
    const OrvikCli::DataFolderChoice data = OrvikCli::DataFolderFromEnvironment("ORVIK_DATA_DIR");
    if (!data.error.empty()) {
      std::cerr << "orvik: " << data.error
                << " (make it first, or leave ORVIK_DATA_DIR unset for the player's data folder)\n";
      return 2;
    }
  }
  OrvikDesktop::DesktopApp app(options);
  return app.Run();
}
