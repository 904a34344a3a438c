#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine::gles {

// A TrueType font loaded from a file, with the metrics text layout needs.
// Sizes are em sizes: a label of font size 36 has an em of 36 canvas units,
// and every metric here scales linearly with it.
class FontFace {
 public:
  // A glyph's outline box at some pixel size: offsets from the pen on the
  // baseline to the bitmap's top-left corner, +y down, and its size.
  struct BitmapBox {
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
  };

  FontFace();
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // False and an error line when the file cannot be read or is no font.
  bool Load(const std::filesystem::path& path);
  bool loaded() const { return _loaded; }

  // Per em: the ascent above and the descent below the baseline (both
  // positive), and the distance from one baseline to the next.
  float ascent() const { return _ascent; }
  float descent() const { return _descent; }
  float lineHeight() const { return _ascent + _descent + _lineGap; }

  // The glyph drawn for a code point (0 is the font's missing-glyph box).
  int GlyphIndex(uint32_t codepoint) const;
  // The pen's advance after a glyph, per em.
  float Advance(int glyph) const;
  // The pair's kerning adjustment, per em (usually zero or negative).
  float Kerning(int left, int right) const;

  BitmapBox GlyphBox(int glyph, int pixelSize) const;
  // Rasterises the glyph at `pixelSize` pixels per em into `out` (8-bit
  // coverage, `stride` bytes a row), which holds at least the box.
  void Rasterise(int glyph, int pixelSize, uint8_t* out, int stride) const;

 private:
  struct Info;
  float ScaleFor(int pixelSize) const;

  std::vector<unsigned char> _data;
  std::unique_ptr<Info> _info;
  // Glyph indices of the first code points, looked up once: most text is
  // Latin, and the lookup walks the font's character map.
  std::array<int32_t, 256> _latinGlyphs{};
  float _unitsPerEm = 1.0f;
  float _ascent = 0.0f;
  float _descent = 0.0f;
  float _lineGap = 0.0f;
  bool _loaded = false;
};

}  // namespace engine::gles
