#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace OrvikDesktop {

// Tells when a file under the content folder's settings/ or world/ has
// been added, removed or rewritten, by comparing each file's size and
// modification time with the last look. Looks at most twice a second.
class ContentWatch {
 public:
  static constexpr double lookIntervalSeconds = 0.5;

  explicit ContentWatch(std::filesystem::path contentDir);

  // True once for each change seen since the previous call (`nowSeconds`
  // is any steady clock).
  bool Changed(double nowSeconds);

 private:
  struct Stamp {
    uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const Stamp&) const = default;
  };
  using Stamps = std::map<std::string, Stamp>;
  Stamps Look() const;

  std::filesystem::path _contentDir;
  Stamps _stamps;
  double _lastLook = -1.0;
};

}  // namespace OrvikDesktop
