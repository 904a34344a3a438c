/*
 * Keeps rasterised glyphs in one texture, with a map from font, glyph and size to the place of
 * each. Find answers from the map, or rasterises, places and uploads the bitmap. Bitmaps fill rows
 * from left to right and no single one is ever removed. When one does not fit, _full blocks new
 * ones until the next BeginFrame clears map, rows and texture together, so BeginFrame belongs
 * before a frame's Find calls.
 */
#include "engine/render/gles/ui/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gles/ui/FontFace.h"

namespace engine::gles {

namespace {

// Empty texels round every bitmap, so filtering never reaches a neighbour.
constexpr int kPadding = 1;

// The sizes above the exact ones: each rung about 5% above the one below,
// so a glyph is drawn at most 2.5% off the size it was made at.
constexpr int kRungCount = 40;
// Each rung is the one below times 1.05, rounded up: (24 * 105 + 99) / 100 is 26, then come 28 and
// 30. Once the cap is reached the remaining rungs repeat it, which keeps the table sorted for the
// search.
constexpr std::array<int, kRungCount> kRungs = [] {
  std::array<int, kRungCount> rungs{};
  int size = GlyphAtlas::kExactPixelSizes;
  for (int& rung : rungs) {
    rung = std::min(size, GlyphAtlas::kMaxPixelSize);
    size = std::max(size + 1, (size * 105 + 99) / 100);
  }
  return rungs;
}();
// RasterSize relies on this: with the maximum as last rung, its search for a smaller size cannot
// run off the end.
static_assert(kRungs.back() == GlyphAtlas::kMaxPixelSize, "the ladder reaches the largest size");

// Font in the top 16 bits, size in the next 16, glyph in the low 32: font 1, glyph 36 at 24 pixels
// gives 0x0001001800000024.
uint64_t KeyOf(int fontId, int glyph, int pixelSize) {
  return (static_cast<uint64_t>(static_cast<uint16_t>(fontId)) << 48) |
         (static_cast<uint64_t>(static_cast<uint16_t>(pixelSize)) << 32) | static_cast<uint32_t>(glyph);
}

}  // namespace

int GlyphAtlas::RasterSize(float pixels) {
  // Written as a negated less-than so that NaN ends here too and never reaches lround.
  if (!(pixels < static_cast<float>(kMaxPixelSize))) return kMaxPixelSize;
  if (pixels < static_cast<float>(kExactPixelSizes) + 0.5f) return std::max(1, static_cast<int>(std::lround(pixels)));
  // The nearest rung by ratio: the first at or above, or the one below it.
  const auto above = std::lower_bound(kRungs.begin(), kRungs.end(), pixels,
                                      [](int rung, float wanted) { return static_cast<float>(rung) < wanted; });
  if (above == kRungs.begin()) return *above;
  const int below = *(above - 1);
  // Comparing squares switches at the geometric mean: between 24 and 26 that is about 24.98, so
  // 24.9 takes 24 and 25 takes 26.
  return pixels * pixels < static_cast<float>(below) * static_cast<float>(*above) ? below : *above;
}

GlyphAtlas::~GlyphAtlas() {
  if (_texture != 0) glDeleteTextures(1, &_texture);
}

bool GlyphAtlas::Init() {
  if (_texture == 0) glGenTextures(1, &_texture);
  if (_texture == 0) return false;
  glBindTexture(GL_TEXTURE_2D, _texture);
  // The default minifying filter expects mipmaps, and without them this single-level texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Clear();
  return glGetError() == GL_NO_ERROR;
}

void GlyphAtlas::Clear() {
  _entries.clear();
  _shelfX = 0;
  _shelfY = 0;
  _shelfHeight = 0;
  _full = false;
  // Zeroed in one upload; the scratch buffer is released right after.
  std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize, 0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
}

void GlyphAtlas::BeginFrame() {
  if (!_full) return;
  if (!_warned) {
    Log::Warning("Glyph atlas: " + std::to_string(_entries.size()) +
                 " glyphs filled the texture; it is emptied and refilled as text is drawn");
    _warned = true;
  }
  ++_refills;
  Clear();
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  const int w = width + kPadding;
  const int h = height + kPadding;
  if (w > kSize || h > kSize) return false;
  // The row has no room left, so the next one starts below its tallest bitmap.
  if (_shelfX + w > kSize) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + h > kSize) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

// The pointer stays valid while further glyphs are added, since unordered_map does not move its
// elements, but Clear ends it.
const GlyphAtlas::Entry* GlyphAtlas::Find(const FontFace& font, int fontId, int glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const uint64_t key = KeyOf(fontId, glyph, pixelSize);
  if (const auto found = _entries.find(key); found != _entries.end()) return &found->second;
  if (_full) return nullptr;

  const FontFace::BitmapBox box = font.GlyphBox(glyph, pixelSize);
  Entry entry;
  entry.x0 = static_cast<int16_t>(box.x0);
  entry.y0 = static_cast<int16_t>(box.y0);
  if (box.width > 0 && box.height > 0) {
    int x = 0;
    int y = 0;
    if (!Place(box.width, box.height, x, y)) {
      _full = true;
      return nullptr;
    }
    _scratch.assign(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
    font.Rasterise(glyph, pixelSize, _scratch.data(), box.width);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are packed tightly at box.width bytes; the default alignment of 4 would misread widths
    // that are not multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, box.width, box.height, GL_RED, GL_UNSIGNED_BYTE, _scratch.data());
    const float texel = 1.0f / static_cast<float>(kSize);
    entry.width = static_cast<uint16_t>(box.width);
    entry.height = static_cast<uint16_t>(box.height);
    entry.u0 = static_cast<float>(x) * texel;
    entry.v0 = static_cast<float>(y) * texel;
    entry.u1 = static_cast<float>(x + box.width) * texel;
    entry.v1 = static_cast<float>(y + box.height) * texel;
  }
  return &_entries.emplace(key, entry).first->second;
}

}  // namespace engine::gles
