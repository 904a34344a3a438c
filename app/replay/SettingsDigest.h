#pragma once

#include <filesystem>
#include <string>

namespace OrvikReplay {

// A stable digest of what a run plays with: every settings document of
// `contentDir`/settings and the world file, each parsed and written back in
// one canonical form (so spacing, key order and the spelling of a number,
// 2.0 or 20e-1, do not count), hashed with 64-bit FNV-1a, as "fnv1a64:" and
// 16 hex digits. It tells a changed document from an unchanged one; it is no
// protection against a file made to collide.
struct SettingsDigest {
  std::string value;
  std::string error;  // a document that cannot be read or parsed, named

  bool ok() const { return error.empty(); }
};

SettingsDigest DigestSettings(const std::filesystem::path& contentDir);

// "fnv1a64:" followed by 16 lower-case hex digits.
bool IsDigestText(const std::string& text);

}  // namespace OrvikReplay
