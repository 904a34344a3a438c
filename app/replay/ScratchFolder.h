#pragma once

#include <filesystem>
#include <string>

namespace OrvikReplay {

// A fresh owner-only folder under the system's temporary folder (TMPDIR
// when set), named after `prefix`, removed with its content when this goes.
// A replay plays on one, so playing it back never touches the player's own
// data folder. `path()` is empty when none could be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "orvik-replay");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace OrvikReplay
