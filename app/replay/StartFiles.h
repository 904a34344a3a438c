#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"

namespace OrvikReplay {

// The start files (ReplayFormat::startFileNames) that `dataFolder` holds now;
// a missing one is left out. False, with the reason in `error`, when one
// exists but cannot be read whole or is larger than a start file may be.
bool ReadStartFiles(const std::filesystem::path& dataFolder, std::vector<StartFile>& files, std::string& error);

// Writes the files into `dataFolder` (which must exist), before anything of
// the game reads it. Only the known start-file names are written.
bool WriteStartFiles(const std::filesystem::path& dataFolder, const std::vector<StartFile>& files,
                     std::string& error);

}  // namespace OrvikReplay
