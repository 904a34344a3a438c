/*
 * Small file helpers that take filesystem errors as codes and hand back the reason through an
 * optional string.
 */
#include "engine/platform/Files.h"

#include <system_error>

namespace engine {
namespace {

void Report(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
}

}  // namespace

bool FileExists(const std::filesystem::path& file) {
  std::error_code code;
  // A failed check counts as not existing.
  return std::filesystem::exists(file, code);
}

bool RemoveFile(const std::filesystem::path& file, std::string* error) {
  std::error_code code;
  std::filesystem::remove(file, code);
  if (code) Report(error, code.message());
  // Removing a file that is already missing sets no error, so it succeeds.
  return !code;
}

std::filesystem::path MoveToFreeName(const std::filesystem::path& file, std::string_view suffix, std::string* error) {
  constexpr int kMaxCopies = 10000;
  for (int n = 1; n < kMaxCopies; ++n) {
    std::filesystem::path copy = file;
    copy += std::string(suffix) + std::to_string(n);
    std::error_code code;
    // Looks at the name itself, so a dangling link also counts as taken.
    const std::filesystem::file_status status = std::filesystem::symlink_status(copy, code);
    if (status.type() != std::filesystem::file_type::not_found) continue;
    // Creating a hard link fails if the name exists, so an earlier copy is not overwritten;
    // rename, the fallback where linking fails, would replace it.
    std::filesystem::create_hard_link(file, copy, code);
    if (!code) {
      std::filesystem::remove(file, code);
      return copy;
    }
    if (code == std::errc::file_exists) continue;  // taken meanwhile
    code.clear();
    std::filesystem::rename(file, copy, code);
    if (!code) return copy;
    Report(error, code.message());
    return {};
  }
  Report(error, "no free name for a copy");
  return {};
}

}  // namespace engine
