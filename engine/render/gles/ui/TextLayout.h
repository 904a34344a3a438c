#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/FrameSnapshot.h"
#include "engine/ui/Rect.h"

namespace engine::gles {

class FontFace;

// Places a label's glyphs in its rect, in the rect's own space (canvas
// units, +y up). Runs keep their size and colour; a line ends at each
// newline and, when the next word would cross the rect's right edge, at the
// last space before it (a single word wider than the rect stays whole and
// overflows). The spaces at a wrap are dropped. Lines stack by their
// tallest run; the block of lines is aligned in the rect as the label's
// alignment says, and may overflow it.
class TextLayout {
 public:
  // A stretch of the text in one em size.
  struct Run {
    std::string_view text;
    float size = 0.0f;
  };
  // One glyph to draw: its pen position on the baseline, its em size and
  // the run it comes from (for its colour). Spaces are not listed.
  struct Glyph {
    int glyph = 0;
    int run = 0;
    float size = 0.0f;
    Vector2 pen{0.0f};
  };
  struct Line {
    float width = 0.0f;
    float height = 0.0f;
  };

  // Clears what the last layout left and lays out again; the storage is
  // kept, so laying out the same text again allocates nothing.
  // `defaultSize` is the em size of a text's last line when it is empty.
  void Layout(const FontFace& font, const std::vector<Run>& runs, float defaultSize, TextAlignment alignment,
              const Rect& rect);

  const std::vector<Glyph>& glyphs() const { return _glyphs; }
  const std::vector<Line>& lines() const { return _lines; }
  // The widest line and the height of all lines together.
  Vector2 size() const { return _size; }

 private:
  enum class Kind { Glyph, Space, Newline };
  struct Item {
    Kind kind = Kind::Glyph;
    int glyph = 0;
    int run = 0;
    float size = 0.0f;
    float advance = 0.0f;
    // Kerning against the item before it, when both are glyphs of one size.
    float kern = 0.0f;
  };
  struct LineRange {
    size_t begin = 0;
    size_t end = 0;
    float size = 0.0f;
  };

  void Read(const FontFace& font, const std::vector<Run>& runs);
  void Break(float maxWidth, float defaultSize);
  void EndLine(size_t begin, size_t end, float emptySize);
  float WidthOf(size_t begin, size_t end) const;

  std::vector<Item> _items;
  std::vector<LineRange> _ranges;
  std::vector<Glyph> _glyphs;
  std::vector<Line> _lines;
  Vector2 _size{0.0f};
};

// The next code point of UTF-8 text at `at`, which moves past it; a byte
// that starts no valid sequence reads as U+FFFD and is passed by one.
uint32_t NextCodepoint(std::string_view text, size_t& at);

}  // namespace engine::gles
