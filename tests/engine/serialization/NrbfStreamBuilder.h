/*
 * Puts a byte stream together piece by piece through chained calls and loads stored files for the
 * same tests. Nothing is checked while building, which is what lets tests write broken streams.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

// Hand-built MS-NRBF byte streams for the reader tests.
class NrbfStreamBuilder {
 public:
  NrbfStreamBuilder& Byte(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  NrbfStreamBuilder& Bytes(std::initializer_list<std::uint8_t> values) {
    bytes.insert(bytes.end(), values.begin(), values.end());
    return *this;
  }
  NrbfStreamBuilder& Int32(std::int32_t value) {
    std::uint8_t raw[4];
    // Keeps the host's byte order, so the result is the format's little-endian integer on a
    // little-endian host.
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
    return *this;
  }
  // A length-prefixed string.
  NrbfStreamBuilder& String(const std::string& text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits per byte, low bits first, the high bit meaning that more follow: 60000 becomes E0
    // D4 03. An empty text still writes one zero byte.
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      bytes.push_back(part);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  NrbfStreamBuilder& Header(std::int32_t rootId = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
  NrbfStreamBuilder& End() { return Byte(11); }

  std::vector<std::uint8_t> bytes;
};

inline std::vector<std::uint8_t> ReadTestFile(const std::string& name) {
  std::ifstream in(std::string(ORVIK_TEST_DATA_DIR "/nrbf/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
