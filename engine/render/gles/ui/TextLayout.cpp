/*
 * Turns a label's runs of UTF-8 text into pen positions in three passes. Read decodes the runs
 * into one flat list of items with advances and kerning already scaled to each run's size. Break
 * cuts that list into line ranges, and Layout then walks the ranges from the top down, aligning
 * each line and emitting its glyphs. The passes share _items and _ranges, so they must run in that
 * order.
 */
#include "engine/render/gles/ui/TextLayout.h"

#include <algorithm>

#include "engine/render/gles/ui/FontFace.h"

namespace engine::gles {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Horizontal placement of a line in the rect by the label's alignment.
int Column(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
// Alignment values count row by row, three to a row: 5 is row 1 and column 2, which Layout places
// in the middle at the right edge.
int Row(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }

}  // namespace

// Needs at < text.size(). The lead byte gives the sequence length and its first bits, and each
// continuation byte adds six more: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, and moves at by 2.
// Failures move it by one, so the bytes after a bad lead are read afresh.
uint32_t NextCodepoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  uint32_t value = 0;
  uint32_t least = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
    least = 0x10000;
  } else {
    ++at;
    return kReplacement;
  }
  // The sequence would run past the end of the text, so its later bytes must not be read.
  if (at + static_cast<size_t>(extra) >= text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
    if (!IsContinuation(c)) {
      ++at;
      return kReplacement;
    }
    value = (value << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past the last plane are not text.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += static_cast<size_t>(extra) + 1;
  return value;
}

void TextLayout::Layout(const FontFace& font, const std::vector<Run>& runs, float defaultSize,
                        TextAlignment alignment, const Rect& rect) {
  _glyphs.clear();
  _lines.clear();
  _size = Vector2(0.0f);
  Read(font, runs);
  Break(rect.width, defaultSize);

  float blockHeight = 0.0f;
  // With two lines of size 20 and a line height of 1.2 the block is 48 high; centred on y = 0 its
  // top is 24, and the second line starts at 0.
  for (const LineRange& range : _ranges) blockHeight += range.size * font.lineHeight();
  float top = rect.yMax();
  if (Row(alignment) == 1) top = rect.center().y + blockHeight * 0.5f;
  if (Row(alignment) == 2) top = rect.yMin() + blockHeight;

  for (const LineRange& range : _ranges) {
    const float width = WidthOf(range.begin, range.end);
    const float height = range.size * font.lineHeight();
    float x = rect.xMin();
    if (Column(alignment) == 1) x = rect.center().x - width * 0.5f;
    if (Column(alignment) == 2) x = rect.xMax() - width;
    const float baseline = top - range.size * font.ascent();
    for (size_t i = range.begin; i < range.end; ++i) {
      const Item& item = _items[i];
      // Kerning refers to the item before, which for a line's first item lies on another line;
      // WidthOf leaves it out as well, so both agree.
      if (i > range.begin) x += item.kern;
      if (item.kind == Kind::Glyph) _glyphs.push_back(Glyph{item.glyph, item.run, item.size, Vector2(x, baseline)});
      x += item.advance;
    }
    _lines.push_back(Line{width, height});
    _size.x = std::max(_size.x, width);
    top -= height;
  }
  _size.y = blockHeight;
}

void TextLayout::Read(const FontFace& font, const std::vector<Run>& runs) {
  _items.clear();
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string_view text = runs[r].text;
    const float size = runs[r].size;
    size_t at = 0;
    while (at < text.size()) {
      const uint32_t c = NextCodepoint(text, at);
      Item item;
      item.run = static_cast<int>(r);
      item.size = size;
      if (c == '\n') {
        item.kind = Kind::Newline;
      } else if (c == '\r') {
        // Dropped without an item, so CR LF makes one line break and the kerning of the next item
        // looks past it.
        continue;
      } else {
        // Tabs and other controls read as a space.
        const bool space = c == ' ' || c < 0x20;
        item.kind = space ? Kind::Space : Kind::Glyph;
        item.glyph = font.GlyphIndex(space ? ' ' : c);
        item.advance = font.Advance(item.glyph) * size;
        if (!_items.empty()) {
          const Item& before = _items.back();
          // Runs of equal size are kerned across their boundary, and spaces are kerned as well.
          if (before.kind != Kind::Newline && before.size == size) {
            item.kern = font.Kerning(before.glyph, item.glyph) * size;
          }
        }
      }
      _items.push_back(item);
    }
  }
}

float TextLayout::WidthOf(size_t begin, size_t end) const {
  // Trailing spaces take no room at a line's end.
  while (end > begin && _items[end - 1].kind == Kind::Space) --end;
  float width = 0.0f;
  for (size_t i = begin; i < end; ++i) width += (i > begin ? _items[i].kern : 0.0f) + _items[i].advance;
  return width;
}

// The line takes its largest item's size; emptySize stands in when the range holds nothing with a
// size above zero.
void TextLayout::EndLine(size_t begin, size_t end, float emptySize) {
  float size = 0.0f;
  for (size_t i = begin; i < end; ++i) size = std::max(size, _items[i].size);
  _ranges.push_back(LineRange{begin, end, size > 0.0f ? size : emptySize});
}

void TextLayout::Break(float maxWidth, float defaultSize) {
  _ranges.clear();
  if (_items.empty()) return;
  // A little slack, so a rect sized to its text exactly keeps it on one line.
  const float limit = maxWidth + 0.01f;
  // A rect with no width turns wrapping off, leaving newlines as the only breaks.
  const bool wraps = maxWidth > 0.0f;
  size_t begin = 0;
  // The last space that follows a glyph of the line: where it may wrap.
  size_t lastSpace = 0;
  bool haveSpace = false;
  bool haveGlyph = false;
  float x = 0.0f;
  for (size_t i = 0; i < _items.size(); ++i) {
    const Item& item = _items[i];
    if (item.kind == Kind::Newline) {
      EndLine(begin, i, item.size);
      begin = i + 1;
      haveSpace = false;
      haveGlyph = false;
      x = 0.0f;
      continue;
    }
    // Leading spaces are not break points, as wrapping there would leave a line without glyphs.
    if (item.kind == Kind::Space && haveGlyph) {
      lastSpace = i;
      haveSpace = true;
    }
    const float step = (i > begin ? item.kern : 0.0f) + item.advance;
    // With a width of 100, letters of 25 and a space of 10, "aa bb" reaches 85 at the first b and
    // 110 at the second. The line ends at the space, and the new one begins with the first b
    // already on it, so x restarts at 25 and becomes 50.
    if (wraps && item.kind == Kind::Glyph && x + step > limit && haveSpace) {
      EndLine(begin, lastSpace, item.size);
      begin = lastSpace + 1;
      haveSpace = false;
      // The glyphs between the space and this one move to the new line, so their width is measured
      // again without the first one's kerning.
      x = WidthOf(begin, i);
      x += (i > begin ? item.kern : 0.0f) + item.advance;
      continue;
    }
    haveGlyph = haveGlyph || item.kind == Kind::Glyph;
    x += step;
  }
  // A text ending in a newline ends in an empty line.
  EndLine(begin, _items.size(), _items.back().kind == Kind::Newline ? _items.back().size : defaultSize);
}

}  // namespace engine::gles
