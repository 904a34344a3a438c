#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Small file-system services for code above the platform layer, which does no
// file work of its own. Failures are reported, never thrown.

// True when `file` names an existing entry (a link is followed).
bool FileExists(const std::filesystem::path& file);

// Removes `file`. True when it is gone afterwards, also when it was missing;
// otherwise false with the reason in `error`.
bool RemoveFile(const std::filesystem::path& file, std::string* error = nullptr);

// Moves `file` aside to "<file><suffix>N", N the first number from 1 whose
// name is not taken by any entry (a dangling link counts as taken), so no
// earlier copy is ever replaced. A hard link to the free name is made first
// and the old name removed, as a link never replaces a name made meanwhile;
// where links are not supported, a rename. Returns the new path, or empty
// with the reason in `error`.
std::filesystem::path MoveToFreeName(const std::filesystem::path& file, std::string_view suffix,
                                     std::string* error = nullptr);

}  // namespace engine
