/*
 * Reads a TrueType file into memory and answers glyph queries from it through stb_truetype, which
 * works on the file's bytes in place. Load has to succeed first: until then the glyph queries
 * return zeros and Rasterise writes nothing. Metrics are divided by the units per em, so a caller
 * multiplies them by an em size, while GlyphBox and Rasterise work in whole pixels at a given
 * pixel size.
 */
#include "engine/render/gles/ui/FontFace.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace engine::gles {

struct FontFace::Info {
  stbtt_fontinfo font{};
};

FontFace::FontFace() : _info(std::make_unique<Info>()) {}

// Defined here, where Info is complete, because unique_ptr needs the full type to delete it.
FontFace::~FontFace() = default;

bool FontFace::Load(const std::filesystem::path& path) {
  // Cleared first, so a failed reload leaves the glyph queries returning zeros instead of reading
  // replaced bytes.
  _loaded = false;
  const std::string shown = Log::Escape(path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font " + shown + " cannot be opened; no text is drawn");
    return false;
  }
  // stbtt_fontinfo keeps a pointer into these bytes, so _data must not change while _info is in
  // use.
  _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // stb_truetype trusts the tables it reads: only a file with at least a
  // font header's worth of bytes is handed to it (the fonts are the system's).
  constexpr size_t kHeaderBytes = 12;
  const int offset = _data.size() < kHeaderBytes ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
  if (offset < 0 || stbtt_InitFont(&_info->font, _data.data(), offset) == 0) {
    Log::Error("Font " + shown + " is not a TrueType font; no text is drawn");
    _data.clear();
    return false;
  }
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&_info->font, &ascent, &descent, &lineGap);
  // 1 / (units per em), as the font's head table gives it.
  _unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&_info->font, 1.0f);
  _ascent = static_cast<float>(ascent) / _unitsPerEm;
  // stb_truetype gives the descent as a negative number; with the sign flipped, -483 at 2048 units
  // per em becomes about 0.236.
  _descent = static_cast<float>(-descent) / _unitsPerEm;
  _lineGap = static_cast<float>(lineGap) / _unitsPerEm;
  for (uint32_t c = 0; c < _latinGlyphs.size(); ++c) {
    _latinGlyphs[c] = stbtt_FindGlyphIndex(&_info->font, static_cast<int>(c));
  }
  _loaded = true;
  return true;
}

int FontFace::GlyphIndex(uint32_t codepoint) const {
  if (!_loaded) return 0;
  if (codepoint < _latinGlyphs.size()) return _latinGlyphs[codepoint];
  return stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint));
}

float FontFace::Advance(int glyph) const {
  if (!_loaded) return 0.0f;
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&_info->font, glyph, &advance, &bearing);
  return static_cast<float>(advance) / _unitsPerEm;
}

float FontFace::Kerning(int left, int right) const {
  if (!_loaded) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&_info->font, left, right)) / _unitsPerEm;
}

float FontFace::ScaleFor(int pixelSize) const { return static_cast<float>(pixelSize) / _unitsPerEm; }

FontFace::BitmapBox FontFace::GlyphBox(int glyph, int pixelSize) const {
  if (!_loaded) return {};
  const float scale = ScaleFor(pixelSize);
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBox(&_info->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
  return BitmapBox{x0, y0, x1 - x0, y1 - y0};
}

// Takes its size from GlyphBox, so a buffer sized from the same glyph and pixel size fits.
void FontFace::Rasterise(int glyph, int pixelSize, uint8_t* out, int stride) const {
  if (!_loaded) return;
  const BitmapBox box = GlyphBox(glyph, pixelSize);
  const float scale = ScaleFor(pixelSize);
  stbtt_MakeGlyphBitmap(&_info->font, out, box.width, box.height, stride, scale, scale, glyph);
}

}  // namespace engine::gles
