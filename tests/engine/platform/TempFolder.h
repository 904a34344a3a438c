/*
 * Gives a test its own folder on disk, which goes away with the object, and helpers that read and
 * write whole files byte for byte.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace engine::testing {

// A fresh empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X characters in place, so it needs a writable string; _path is set only
    // if it succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvik-platform-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~TempFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  // A copy would delete the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

  // Names of everything directly inside the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    // The iterator's order is unspecified, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(_path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path _path;
};

// A file that can't be opened reads as empty text.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace engine::testing
