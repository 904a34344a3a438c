/*
 * Keeps a label's parsed runs in step with its raw string and tells the graphic what to rebuild.
 * Changing the string or the rich-text switch reparses, while size and alignment only dirty the
 * vertices and the font only the material. Setting an unchanged value returns early and costs no
 * rebuild.
 */
#include "engine/ui/Text.h"

#include <utility>

namespace engine {

void Text::text(std::string_view value) {
  if (value == _text) return;
  _text.assign(value);
  Parse();
}

void Text::fontSize(float value) {
  if (value == _fontSize) return;
  _fontSize = value;
  SetVerticesDirty();
}

void Text::alignment(Alignment value) {
  if (value == _alignment) return;
  _alignment = value;
  SetVerticesDirty();
}

void Text::richText(bool value) {
  if (value == _richText) return;
  _richText = value;
  Parse();
}

void Text::font(std::string value) {
  if (value == _font) return;
  _font = std::move(value);
  SetMaterialDirty();
}

void Text::Parse() {
  if (_richText) {
    ParseRichText(_text, _runs);
  } else if (_text.empty()) {
    // An empty label has no runs at all, matching what ParseRichText gives for empty input.
    _runs.clear();
  } else {
    // The run kept, so its string keeps its capacity.
    _runs.resize(1);
    TextRun& run = _runs.front();
    run.text.assign(_text);
    run.size.reset();
    run.color.reset();
  }
  SetVerticesDirty();
}

std::string Text::plainText() const {
  std::string out;
  for (const TextRun& run : _runs) out += run.text;
  return out;
}

Color Text::ColorOf(const TextRun& run) const {
  if (!run.color.has_value()) return renderColor();
  // A coloured run still fades with the label and its canvas groups.
  Color c = *run.color * tintColor();
  // With an opaque tint, run, label and group alphas of 0.5 each give 0.125.
  c.a *= color().a * inheritedAlpha();
  return c;
}

}  // namespace engine
