#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces `file` with `bytes` so that a reader (or a crash at any moment)
// sees either the old content or the new one, never a mix: the bytes go to a
// unique temporary file in the same folder, are flushed to the device, and the
// temporary file is renamed over `file`; then the folder itself is flushed.
// The folder must exist. On failure the temporary file is removed, `file` is
// unchanged, and the reason goes to `error` (or, when `error` is null, to the
// engine log as a warning). Returns true when the new content is in place.
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);

// Removes the temporary files that writers of `file` killed mid-write left
// in its folder (those of processes that no longer run). Returns how many
// were removed. Call it before the first read of `file`.
int RemoveStaleTemporaryFiles(const std::filesystem::path& file);

// The whole content of `file`, or nullopt when it is missing, unreadable, not
// a regular file, or larger than `maxBytes` (the reason goes to `error`).
// Nothing is logged here.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                                       std::string* error = nullptr);

}  // namespace engine
