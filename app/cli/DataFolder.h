#pragma once

#include <filesystem>
#include <string>

namespace OrvikCli {

// The data folder an environment variable names (ORVIK_DATA_DIR). A name
// that is set must be an existing folder: a mistyped one must not start a
// fresh game unnoticed, and a file is no place for a save.
struct DataFolderChoice {
  // Empty when the variable is unset or empty: the program's own default.
  std::filesystem::path folder;
  // "ORVIK_DATA_DIR names no existing folder: PATH" when it is refused.
  std::string error;
};

DataFolderChoice DataFolderFromEnvironment(const char* variable);

}  // namespace OrvikCli
