#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class FileDescriptor;
}

namespace OrvikReplay {

// A file written as it goes, each Append reaching the system at once, so a
// crash keeps everything appended before it. Opened like the saves' files:
// never through a link, never blocking (a FIFO is refused, not waited on),
// only a regular file, readable by its owner alone.
class StreamFile {
 public:
  StreamFile();
  ~StreamFile();
  StreamFile(const StreamFile&) = delete;
  StreamFile& operator=(const StreamFile&) = delete;

  // Creates or empties `file`. False, with the reason, when it cannot be.
  bool Open(const std::filesystem::path& file, std::string& error);
  bool isOpen() const { return _fd != nullptr; }
  // False, with the reason, when the text could not all be written; the
  // file stays open (what reached it is kept).
  bool Append(std::string_view text, std::string& error);
  // Flushes the file to the device and closes it; false with the reason.
  bool Close(std::string& error);

 private:
  std::unique_ptr<engine::FileDescriptor> _fd;
};

}  // namespace OrvikReplay
