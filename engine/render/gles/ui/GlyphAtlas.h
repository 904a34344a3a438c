#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::gles {

class FontFace;

// Glyph bitmaps rasterised on demand at the exact pixel size they are drawn
// at, packed in rows into one single-channel texture. Each size is its own
// bitmap, so text is crisp at every size the layout asks for.
//
// When the texture is full the atlas starts afresh at the next frame: the
// glyphs asked for in the meantime are refused (not drawn for one frame),
// the ones already handed out stay valid for this frame's drawing.
class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;
  // Larger text is drawn from bitmaps of this size, scaled up.
  static constexpr int kMaxPixelSize = 192;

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

 private:
  void Clear();
  bool Place(int width, int height, int& x, int& y);

  std::unordered_map<uint64_t, Entry> _entries;
  std::vector<uint8_t> _scratch;
  GLuint _texture = 0;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  bool _full = false;
  bool _warned = false;
};

}  // namespace engine::gles
