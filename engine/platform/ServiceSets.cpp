/*
 * Builds the services for a run without a device: recorders for browser, network, UDP and
 * vibration, and preferences in a file under the given folder. A folder that does not exist is
 * refused before anything is made.
 */
#include "engine/platform/ServiceSets.h"

#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/NetworkMonitor.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/UdpClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"

namespace engine {

std::optional<WorldServices> HeadlessServices(const std::filesystem::path& dataFolder) {
  std::error_code ec;
  if (dataFolder.empty() || !std::filesystem::is_directory(dataFolder, ec)) {
    Log::Error("The data folder " + dataFolder.string() + " is not an existing folder");
    return std::nullopt;
  }
  WorldServices services;
  services.dataFolder = dataFolder.lexically_normal();
  // lexically_normal keeps a trailing slash, which leaves the filename empty: "/tmp/run/" becomes
  // "/tmp/run", while "/" is its own parent and stays.
  if (!services.dataFolder.has_filename() && services.dataFolder.has_parent_path()) {
    services.dataFolder = services.dataFolder.parent_path();  // no trailing slash
  }
  services.preferences = std::make_shared<FilePreferenceStore>(services.dataFolder / "preferences.json");
  services.urlOpener = std::make_shared<RecordingUrlOpener>();
  services.network = std::make_shared<RecordingNetworkMonitor>();
  services.udp = std::make_shared<RecordingUdpClient>();
  services.vibrator = std::make_shared<RecordingVibrator>();
  return services;
}

}  // namespace engine
