/*
 * Makes a uniquely named temporary folder on construction and deletes it with its content on
 * destruction.
 */
#include "app/replay/ScratchFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace OrvikReplay {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::error_code code;
  std::filesystem::path base = std::filesystem::temp_directory_path(code);
  if (code) base = "/tmp";
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
  if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

}  // namespace OrvikReplay
