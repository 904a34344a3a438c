/*
 * Maps an environment variable to a folder, an error, or neither when unset or empty.
 */
#include "app/cli/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace OrvikCli {

DataFolderChoice DataFolderFromEnvironment(const char* variable) {
  DataFolderChoice choice;
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] == '\0') return choice;
  std::error_code code;
  // With an error code, a path that cannot be examined is refused, not thrown.
  if (!std::filesystem::is_directory(value, code)) {
    choice.error = std::string(variable) + " names no existing folder: " + value;
    return choice;
  }
  choice.folder = value;
  return choice;
}

}  // namespace OrvikCli
