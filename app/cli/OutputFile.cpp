/*
 * Judges an output path from file system metadata alone, opening and creating nothing.
 */
#include "app/cli/OutputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace OrvikCli {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

}  // namespace

std::string OutputFileFault(const std::filesystem::path& file) {
  if (file.empty() || file.filename().empty()) return "no file name";
  // A bare name such as "map.png" has no parent path, so the current folder is checked.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  struct stat info {};
  // stat follows links, so a link to a folder is accepted as the folder.
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "its folder does not exist";
  // lstat examines a link itself, so even one to a regular file is refused. ENOENT just means the
  // file is new.
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return "";
    return std::string("cannot be inspected (") + std::strerror(errno) + ")";
  }
  if (S_ISREG(info.st_mode)) return "";
  return KindOf(info.st_mode) + ", not a regular file";
}

std::string OutputOptionFault(const std::string& option, const std::filesystem::path& file) {
  const std::string fault = OutputFileFault(file);
  return fault.empty() ? fault : option + " " + file.string() + ": " + fault;
}

}  // namespace OrvikCli
