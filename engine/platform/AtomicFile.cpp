#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/FileDescriptor.h"

namespace engine {
namespace {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int* err) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Built by appending: GCC 12's -Wrestrict misreads `"." + name + ".tmp-"` at -O3
// (a false overlap report inside std::string's insert at the front).
std::string TempPrefixFor(const std::filesystem::path& file) {
  std::string prefix(1, '.');
  prefix += file.filename().string();
  prefix += ".tmp-";
  return prefix;
}

// ".<name>.tmp-<pid>-<counter>": the writer's process id tells a stale file
// from one another running process is still writing.
std::filesystem::path TempNameFor(const std::filesystem::path& file) {
  static std::atomic<unsigned> counter{0};
  std::string name = TempPrefixFor(file) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return file.parent_path() / name;
}

// An id outside pid_t's positive range names no process: cast, it could
// become -1 or 0, which kill() takes as "every process" or "this group".
bool ProcessIsRunning(long long pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool Fail(std::string reason, const std::filesystem::path& file, std::string* error) {
  if (error != nullptr) {
    *error = std::move(reason);
  } else {
    Log::Warning("Could not write " + file.string() + ": " + reason);
  }
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         std::string* error) {
  if (file.filename().empty()) return Fail("no file name", file, error);
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";

  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TempNameFor(file);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Fail(ErrnoReason("cannot create a temporary file", errno), file, error);
  FileDescriptor out(fd);
  // Owner only, whatever the umask: saved data is the player's alone.
  ::fchmod(out.get(), 0600);

  auto discard = [&](std::string reason) {
    ::unlink(temp.c_str());
    return Fail(std::move(reason), file, error);
  };

  int err = 0;
  if (!WriteAll(out.get(), bytes.data(), bytes.size(), &err)) return discard(ErrnoReason("write failed", err));
  if (::fsync(out.get()) != 0) return discard(ErrnoReason("flush failed", errno));
  if (!out.Close()) return discard(ErrnoReason("close failed", errno));
  if (::rename(temp.c_str(), file.c_str()) != 0) return discard(ErrnoReason("rename failed", errno));

  // Make the rename itself durable. A failure here leaves the new content in
  // place, so it is not reported as a failed write.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    FileDescriptor dir(dirFd);
    ::fsync(dir.get());
  }
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string* error) {
  return WriteFileAtomically(
      file, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = TempPrefixFor(file);
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    long long pid = 0;
    const auto [end, parseError] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    const bool wellFormed = parseError == std::errc() && end != rest.data() && *end == '-';
    if (wellFormed && (pid == ::getpid() || ProcessIsRunning(pid))) continue;
    std::error_code removeError;
    if (std::filesystem::remove(entry.path(), removeError)) ++removed;
  }
  return removed;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                                       std::string* error) {
  auto fail = [&](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };

  // No link is followed and nothing blocks: a FIFO opens at once and is then
  // refused by the type check on the open descriptor.
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return fail(errno == ELOOP ? std::string("a link, not a regular file") : ErrnoReason("cannot open", errno));
  }
  FileDescriptor in(fd);

  struct stat info {};
  if (::fstat(in.get(), &info) != 0) return fail(ErrnoReason("cannot inspect", errno));
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    return fail("larger than " + std::to_string(maxBytes) + " bytes");
  }

  // Read until the end rather than trusting the size: the file may change
  // while it is read. One byte more than allowed is enough to tell.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[4096];
  while (true) {
    ssize_t got = ::read(in.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(ErrnoReason("read failed", errno));
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

}  // namespace engine
