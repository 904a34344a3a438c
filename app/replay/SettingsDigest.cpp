/*
 * Boils a content folder's settings documents and its world file down to one short text that can
 * be compared for equality. DigestSettings feeds a single running hash with a label and then the
 * dump of each document, the world last, so order and labels count as well as content. The first
 * input that cannot be read or parsed ends the work with the error set and no value. IsDigestText
 * checks only the shape of such a text, not whether it matches any content.
 */
#include "app/replay/SettingsDigest.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "content/models/Archipelago.h"
#include "content/scene/SettingsAssets.h"
#include "content/scene/SettingsDocument.h"
#include "engine/platform/AtomicFile.h"

namespace OrvikReplay {

namespace {

constexpr std::string_view prefix = "fnv1a64:";
// The world file is a few kilobytes; this only bounds a damaged one.
constexpr size_t maxWorldBytes = 16 * 1024 * 1024;

class Fnv1a64 {
 public:
  // Each part ends with a zero byte, so "ab"+"c" and "a"+"bc" differ.
  void Add(std::string_view text) {
    for (char c : text) Byte(static_cast<unsigned char>(c));
    Byte(0);
  }
  uint64_t value() const { return _hash; }

 private:
  void Byte(unsigned char byte) {
    _hash ^= byte;
    _hash *= 0x100000001b3ULL;
  }
  uint64_t _hash = 0xcbf29ce484222325ULL;
};

}  // namespace

SettingsDigest DigestSettings(const std::filesystem::path& contentDir) {
  SettingsDigest digest;
  std::string error;
  const Orvik::SettingsAssets::Documents documents =
      Orvik::SettingsAssets::ReadDocuments(contentDir / "settings", error);
  if (!error.empty()) {
    digest.error = error;
    return digest;
  }
  Fnv1a64 hash;
  // The map is ordered by file name.
  for (const auto& [name, document] : documents) {
    // The name is hashed too, so renaming a document changes the digest even if its content stays
    // the same.
    hash.Add("settings/" + name);
    hash.Add(document.dump());
  }

  const std::filesystem::path worldFile = Orvik::Models::ArchipelagoFile(contentDir);
  const auto bytes = engine::ReadWholeFile(worldFile, maxWorldBytes, &error);
  if (!bytes) {
    digest.error = worldFile.string() + ": cannot be read (" + error + ")";
    return digest;
  }
  const Orvik::SettingsDocument world =
      Orvik::SettingsDocument::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!world.error.empty()) {
    digest.error = worldFile.string() + ": " + world.error;
    return digest;
  }
  // Only the file name goes in, not the path, so the same content in another folder gives the same
  // digest.
  hash.Add("world/" + worldFile.filename().string());
  hash.Add(world.value.dump());

  // 16 digits and the closing zero; %016llx pads with zeros on the left, so a small hash still has
  // the length IsDigestText asks for.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.value()));
  digest.value = std::string(prefix) + hex;
  return digest;
}

bool IsDigestText(const std::string& text) {
  if (text.size() != prefix.size() + 16 || text.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace OrvikReplay
