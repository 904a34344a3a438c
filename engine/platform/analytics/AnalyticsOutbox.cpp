#include "engine/platform/analytics/AnalyticsOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FileDescriptor.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

std::size_t& limit() {
  static std::size_t bytes = AnalyticsOutbox::defaultMaxBytes;
  return bytes;
}

bool Warn(const std::filesystem::path& file, const std::string& reason) {
  Log::Warning("Analytics outbox: could not append to " + file.string() + " (" + reason + ")");
  return false;
}

// The length of the file up to and including its last newline: what is left
// when a line without its newline is cut off. -1 when it cannot be read.
// Called only on a file within the size limit, so the scan is bounded.
off_t WholeLinesEnd(int fd, off_t size) {
  char chunk[4096];
  off_t end = size;
  while (end > 0) {
    const off_t start = end > static_cast<off_t>(sizeof chunk) ? end - static_cast<off_t>(sizeof chunk) : 0;
    const ssize_t got = ::pread(fd, chunk, static_cast<std::size_t>(end - start), start);
    if (got != end - start) return -1;
    for (ssize_t i = got; i > 0; --i) {
      if (chunk[i - 1] == '\n') return start + i;
    }
    end = start;
  }
  return 0;
}

// Rewrites the file with only its newest whole lines, so that `incoming`
// more bytes fit within three quarters of the limit. Only that tail is read,
// however large the file has grown; a line cut at either end of it (the
// oldest one kept only in part, the newest one without its newline) is
// dropped too. The bytes dropped go to `dropped`.
bool DropOldestLines(const std::filesystem::path& file, int fd, off_t size, std::size_t incoming,
                     std::size_t* dropped, std::string* error) {
  const std::size_t target = limit() / 4 * 3;
  const std::size_t room = target > incoming ? target - incoming : 0;
  const std::size_t tailSize = std::min(static_cast<std::size_t>(size), room);
  const off_t tailStart = size - static_cast<off_t>(tailSize);
  std::string tail(tailSize, '\0');
  if (tailSize > 0 && ::pread(fd, tail.data(), tailSize, tailStart) != static_cast<ssize_t>(tailSize)) {
    *error = "cannot read its newest lines";
    return false;
  }
  std::string_view kept(tail);
  const std::size_t lastNewline = kept.rfind('\n');
  kept = lastNewline == std::string_view::npos ? std::string_view() : kept.substr(0, lastNewline + 1);
  // Unless the tail starts a line, its first line is a part: drop it.
  char before = '\n';
  if (tailStart > 0 && ::pread(fd, &before, 1, tailStart - 1) != 1) before = '\0';
  if (before != '\n') {
    const std::size_t newline = kept.find('\n');
    kept = newline == std::string_view::npos ? std::string_view() : kept.substr(newline + 1);
  }
  *dropped = static_cast<std::size_t>(size) - kept.size();
  return WriteFileAtomically(file, kept, error);
}

}  // namespace

std::filesystem::path AnalyticsOutbox::path() {
  return std::filesystem::path(Platform::persistentDataPath()) / fileName;
}

std::size_t AnalyticsOutbox::maxBytes() { return limit(); }
void AnalyticsOutbox::SetMaxBytes(std::size_t bytes) { limit() = bytes == 0 ? defaultMaxBytes : bytes; }

bool AnalyticsOutbox::Append(std::string_view line) {
  const std::filesystem::path file = path();
  std::string text(line);
  text += '\n';
  if (text.size() > limit() / 4 * 3) {
    Log::Warning("Analytics outbox: a record of " + std::to_string(text.size()) + " bytes is larger than " +
                 file.string() + " may hold; it was dropped");
    return false;
  }

  for (int attempt = 0; attempt < 2; ++attempt) {
    FileDescriptor out(::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (out.get() < 0) {
      return Warn(file, errno == ELOOP ? "a link, not a regular file" : ErrnoReason("cannot open", errno));
    }
    struct stat info {};
    if (::fstat(out.get(), &info) != 0) return Warn(file, ErrnoReason("cannot inspect", errno));
    if (!S_ISREG(info.st_mode)) return Warn(file, "not a regular file");
    // A second name would let the records (and the mode below) reach a file
    // elsewhere.
    if (info.st_nlink != 1) return Warn(file, "a file with " + std::to_string(info.st_nlink) + " links");
    ::fchmod(out.get(), 0600);

    // The size first: a file past the limit is cut to its newest lines
    // without reading the rest of it.
    if (static_cast<std::size_t>(info.st_size) + text.size() > limit()) {
      if (attempt > 0) return Warn(file, "still over its limit");
      std::size_t dropped = 0;
      std::string error;
      if (!DropOldestLines(file, out.get(), info.st_size, text.size(), &dropped, &error)) {
        return Warn(file, "cannot drop old lines: " + error);
      }
      Log::Warning("Analytics outbox: " + file.string() + " reached its limit of " + std::to_string(limit()) +
                   " bytes; the oldest lines (" + std::to_string(dropped) + " bytes) were dropped");
      continue;  // reopen the rewritten file
    }

    const off_t end = WholeLinesEnd(out.get(), info.st_size);
    if (end < 0) return Warn(file, "cannot read its end");
    if (end != info.st_size) {
      if (::ftruncate(out.get(), end) != 0) return Warn(file, ErrnoReason("cannot cut a partial line", errno));
      Log::Warning("Analytics outbox: " + file.string() + " ended in a line without its newline (" +
                   std::to_string(info.st_size - end) + " bytes, from a write cut short); it was dropped");
    }

    const ssize_t written = ::write(out.get(), text.data(), text.size());
    if (written == static_cast<ssize_t>(text.size())) return true;
    const int err = written < 0 ? errno : ENOSPC;
    // A record is whole or absent: undo whatever part of it went in.
    if (::ftruncate(out.get(), end) != 0) {
      Log::Warning("Analytics outbox: could not undo a partial line in " + file.string());
    }
    return Warn(file, ErrnoReason("write failed", err));
  }
  return Warn(file, "still over its limit");
}

}  // namespace engine
