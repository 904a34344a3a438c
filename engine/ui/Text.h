#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A label. Its text is parsed into runs once, whenever it changes (rich-text
// <size=N> and <color=…> tags, see ParseRichText); text() gives back the raw
// string as set, tags included, and plainText() what is read on screen. The
// renderer lays out the glyphs from the runs, so the mesh is empty.
class Text : public Graphic {
 public:
  using Alignment = TextAlignment;

  const std::string& text() const { return _text; }
  // Copied into the label's own string, whose capacity is kept: a label
  // rewritten with texts no longer than before allocates nothing.
  void text(std::string_view value);
  // Canvas units; runs without a size tag use it.
  float fontSize() const { return _fontSize; }
  void fontSize(float value);
  Alignment alignment() const { return _alignment; }
  void alignment(Alignment value);
  // With rich text off the whole text is one run, tags and all.
  bool richText() const { return _richText; }
  void richText(bool value);
  // The font by name; empty is the default font.
  const std::string& font() const { return _font; }
  void font(std::string value);

  const std::vector<TextRun>& runs() const { return _runs; }
  std::string plainText() const;
  float SizeOf(const TextRun& run) const { return run.size.value_or(_fontSize); }
  // The run's colour (or the label's) as drawn: times the tint, its alpha
  // times the label's alpha and the canvas groups' alpha.
  Color ColorOf(const TextRun& run) const;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override { (void)vh; }

 private:
  void Parse();

  std::string _text;
  std::string _font;
  std::vector<TextRun> _runs;
  float _fontSize = 36.0f;
  Alignment _alignment = Alignment::MiddleCenter;
  bool _richText = true;
};

}  // namespace engine
