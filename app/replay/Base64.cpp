/*
 * Converts between raw bytes and padded base64 text, three bytes to four characters, through a
 * 24-bit group held in a 32-bit integer. Encoding accepts any bytes. Decoding is strict: one bad
 * character, misplaced padding or nonzero spare bit rejects the whole text, and no partial result
 * is returned.
 */
#include "app/replay/Base64.h"

#include <cstdint>

namespace OrvikReplay {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of the alphabet's index order. Padding also gives -1, so '=' in a group's first two
// places is refused.
int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    // Going through unsigned char stops a byte above 127 from being sign-extended over the group's
    // other bits.
    uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (n > 1) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (n > 2) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
    out += alphabet[(group >> 18) & 63];
    out += alphabet[(group >> 12) & 63];
    out += n > 1 ? alphabet[(group >> 6) & 63] : '=';
    out += n > 2 ? alphabet[group & 63] : '=';
  }
  return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  // This also keeps the reads up to i + 3 in range. Empty text passes and decodes to an empty
  // string, not nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const int padding = (text[i + 3] == '=' ? 1 : 0) + (text[i + 2] == '=' ? 1 : 0);
    if (padding > 0 && !last) return std::nullopt;
    if (text[i + 2] == '=' && text[i + 3] != '=') return std::nullopt;
    uint32_t group = 0;
    for (int k = 0; k < 4 - padding; ++k) {
      const int value = ValueOf(text[i + k]);
      if (value < 0) return std::nullopt;
      // Shifts run 18, 12, 6, 0. "TWE=" gives 19, 22, 4, so the group is 0x4D6100 and yields "Ma";
      // "TWF=" leaves 0x40 in the low byte and is refused.
      group |= static_cast<uint32_t>(value) << (18 - 6 * k);
    }
    // The bits a padded group leaves unused must be zero, so each byte string
    // has exactly one text.
    if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) return std::nullopt;
    out += static_cast<char>((group >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(group & 0xFF);
  }
  return out;
}

}  // namespace OrvikReplay
