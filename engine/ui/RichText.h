#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A stretch of text drawn in one style. A size or colour that no tag set
// leaves the label's own.
struct TextRun {
  std::string text;
  std::optional<float> size;
  std::optional<Color> color;

  bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood tags: <size=N> (N > 0 in canvas
// units) ... </size> and <color=V> ... </color>, where V is #RRGGBB,
// #RRGGBBAA or a name (black, blue, cyan, gray, green, grey, magenta, orange,
// purple, red, white, yellow); a value may stand in double quotes. Tags nest:
// a closing tag ends the innermost open tag of its kind. A tag left open
// lasts to the end of the text. Anything else in angle brackets (other tags,
// bad values, a closing tag with nothing open) is kept as text. Neighbouring
// runs of the same style are merged; no run is empty.
void ParseRichText(std::string_view source, std::vector<TextRun>& out);
std::vector<TextRun> ParseRichText(std::string_view source);

// A colour value as the <color> tag takes it; false (and `out` untouched)
// for anything else.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace engine
