#pragma once

#include <unistd.h>

#include <cstring>
#include <string>

namespace engine {

// Owns a POSIX file or socket descriptor and closes it when it goes out of
// scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return _fd; }
  // Closes now and reports whether the close succeeded (it can report a
  // deferred write error).
  bool Close() {
    const int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int _fd;
};

// "what: <the system's text for err>", for log lines and errors.
inline std::string ErrnoReason(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

}  // namespace engine
