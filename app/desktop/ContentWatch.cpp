/*
 * Compares successive maps of path to size and modification time, the first taken at construction.
 */
#include "app/desktop/ContentWatch.h"

#include <system_error>
#include <utility>

namespace OrvikDesktop {

// Look() reads _contentDir, so that member must stay declared before _stamps.
ContentWatch::ContentWatch(std::filesystem::path contentDir)
    : _contentDir(std::move(contentDir)), _stamps(Look()) {}

ContentWatch::Stamps ContentWatch::Look() const {
  Stamps stamps;
  for (const char* folder : {"settings", "world"}) {
    // A missing folder sets the code and simply adds no files.
    std::error_code code;
    for (std::filesystem::recursive_directory_iterator it(_contentDir / folder, code), end; !code && it != end;
         it.increment(code)) {
      std::error_code ignored;
      if (!it->is_regular_file(ignored)) continue;
      Stamp stamp;
      stamp.size = it->file_size(ignored);
      stamp.modified = it->last_write_time(ignored);
      stamps.emplace(it->path().string(), stamp);
    }
  }
  return stamps;
}

bool ContentWatch::Changed(double nowSeconds) {
  // The first call looks at once; after a look at 10.0, 10.4 is too early and 10.5 looks again.
  if (_lastLook >= 0.0 && nowSeconds - _lastLook < lookIntervalSeconds) return false;
  _lastLook = nowSeconds;
  Stamps now = Look();
  if (now == _stamps) return false;
  _stamps = std::move(now);
  return true;
}

}  // namespace OrvikDesktop
