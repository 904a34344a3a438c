#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::gles {

class FontFace;

// Glyph bitmaps rasterised on demand, packed in rows into one
// single-channel texture. Small text is made at the exact pixel size it is
// drawn at; larger text at the nearest of a ladder of sizes 5% apart, and
// drawn scaled to the size wanted. A label whose scale is animated (a
// pulsing countdown) so reuses a few bitmaps per glyph instead of making new
// ones every frame until the texture is full.
//
// When the texture is full the atlas starts afresh at the next frame: the
// glyphs asked for in the meantime are refused (not drawn for one frame),
// the ones already handed out stay valid for this frame's drawing.
class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;
  // Larger text is drawn from bitmaps of this size, scaled up.
  static constexpr int kMaxPixelSize = 192;
  // Up to this many pixels per em every whole size has bitmaps of its own.
  static constexpr int kExactPixelSizes = 24;

  // The pixel size a glyph wanted at `pixels` per em is made at: the
  // rounded size up to kExactPixelSizes, then the nearest rung of the
  // ladder, at most kMaxPixelSize.
  static int RasterSize(float pixels);

  struct Entry {
    // Texture coordinates of the bitmap (0..1), top-left and bottom-right.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    // Offset of the bitmap's top-left corner from the pen, +y down, and its
    // size, in pixels at the size it was made.
    int16_t x0 = 0, y0 = 0;
    uint16_t width = 0, height = 0;
  };

  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Creates the texture (GL context current); false when GL refuses.
  bool Init();
  GLuint texture() const { return _texture; }

  // Starts a frame: a full atlas is emptied now, before anything is drawn.
  void BeginFrame();
  // The glyph at that many pixels per em, rasterised first if need be; null
  // when it does not fit this frame. A glyph with no outline (a space) has
  // an entry of size 0.
  const Entry* Find(const FontFace& font, int fontId, int glyph, int pixelSize);

  int glyphCount() const { return static_cast<int>(_entries.size()); }
  // How often a full texture was emptied to be filled again.
  int refills() const { return _refills; }

 private:
  void Clear();
  bool Place(int width, int height, int& x, int& y);

  std::unordered_map<uint64_t, Entry> _entries;
  std::vector<uint8_t> _scratch;
  GLuint _texture = 0;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  int _refills = 0;
  bool _full = false;
  bool _warned = false;
};

}  // namespace engine::gles
