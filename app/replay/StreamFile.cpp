/*
 * Writes a file through a bare POSIX descriptor, with no buffer of the program's own in between.
 * The calls go Open, then Appends, then Close; the last two fail with a reason when no file is
 * open. Open stores the descriptor in _fd only after its checks have passed.
 */
#include "app/replay/StreamFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/FileDescriptor.h"

namespace OrvikReplay {

// Defined here because unique_ptr needs the complete FileDescriptor to destroy it, and the header
// only declares that class.
StreamFile::StreamFile() = default;
StreamFile::~StreamFile() = default;

bool StreamFile::Open(const std::filesystem::path& file, std::string& error) {
  // Any earlier file is let go first, so a failed Open leaves the object closed.
  _fd.reset();
  // O_NONBLOCK makes a FIFO without a reader fail with ENXIO instead of waiting for one.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno == ELOOP ? std::string("a link, not a regular file")
                           : errno == ENXIO ? std::string("a FIFO, not a regular file")
                                            : engine::ErrnoReason("cannot be opened", errno);
    return false;
  }
  auto opened = std::make_unique<engine::FileDescriptor>(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = engine::ErrnoReason("cannot be inspected", errno);
    return false;
  }
  // Emptied only once it is known to be a regular file.
  if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return false;
  }
  if (::ftruncate(fd, 0) != 0) {
    error = engine::ErrnoReason("cannot be emptied", errno);
    return false;
  }
  ::fchmod(fd, 0600);
  _fd = std::move(opened);
  return true;
}

bool StreamFile::Append(std::string_view text, std::string& error) {
  if (_fd == nullptr) {
    error = "the file is not open";
    return false;
  }
  while (!text.empty()) {
    // write may take fewer bytes than asked, so the loop goes on with the rest.
    const ssize_t written = ::write(_fd->get(), text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = engine::ErrnoReason("write failed", errno);
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool StreamFile::Close(std::string& error) {
  if (_fd == nullptr) {
    error = "the file is not open";
    return false;
  }
  const bool flushed = ::fsync(_fd->get()) == 0;
  // Saved at once, since the close that follows may overwrite errno.
  const int flushError = errno;
  const bool closed = _fd->Close();
  const int closeError = errno;
  _fd.reset();
  if (!flushed) error = engine::ErrnoReason("flush failed", flushError);
  else if (!closed) error = engine::ErrnoReason("close failed", closeError);
  return flushed && closed;
}

}  // namespace OrvikReplay
