#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/WorldServices.h"

namespace engine {

// The device services of a program without a device (the simulator, the
// replay tool), to hand to its World: a RecordingUrlOpener, a
// RecordingNetworkMonitor (NotReachable), a RecordingUdpClient (no reply), a
// RecordingVibrator, `dataFolder` as the data folder with the preferences in
// a file there, and the headless audio backend. The folder must exist:
// otherwise an error line and nothing.
std::optional<WorldServices> HeadlessServices(const std::filesystem::path& dataFolder);

}  // namespace engine
