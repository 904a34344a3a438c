#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array<NamedColor, 12> kNamedColors{{
    {"black", Color(0.0f, 0.0f, 0.0f, 1.0f)},
    {"blue", Color(0.0f, 0.0f, 1.0f, 1.0f)},
    {"cyan", Color(0.0f, 1.0f, 1.0f, 1.0f)},
    {"gray", Color(0.5f, 0.5f, 0.5f, 1.0f)},
    {"green", Color(0.0f, 1.0f, 0.0f, 1.0f)},
    {"grey", Color(0.5f, 0.5f, 0.5f, 1.0f)},
    {"magenta", Color(1.0f, 0.0f, 1.0f, 1.0f)},
    {"orange", Color(1.0f, 0.5f, 0.0f, 1.0f)},
    {"purple", Color(0.5f, 0.0f, 0.5f, 1.0f)},
    {"red", Color(1.0f, 0.0f, 0.0f, 1.0f)},
    {"white", Color(1.0f, 1.0f, 1.0f, 1.0f)},
    {"yellow", Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)},
}};

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseSize(std::string_view value, float& out) {
  value = Unquoted(value);
  float parsed = 0.0f;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, parsed);
  if (error != std::errc() || stop != end || !(parsed > 0.0f)) return false;
  out = parsed;
  return true;
}

// The style of the text being read: the open tags of each kind.
class Styles {
 public:
  std::optional<float> size() const { return _sizes.empty() ? std::nullopt : std::optional(_sizes.back()); }
  std::optional<Color> color() const { return _colors.empty() ? std::nullopt : std::optional(_colors.back()); }

  void Clear() {
    _sizes.clear();
    _colors.clear();
  }

  // Applies a tag (the text between the brackets); false when it is not one.
  bool Apply(std::string_view tag) {
    if (tag.starts_with("size=")) {
      float size = 0.0f;
      if (!ParseSize(tag.substr(5), size)) return false;
      _sizes.push_back(size);
      return true;
    }
    if (tag.starts_with("color=")) {
      Color color;
      if (!ParseRichTextColor(tag.substr(6), color)) return false;
      _colors.push_back(color);
      return true;
    }
    if (tag == "/size") return Pop(_sizes);
    if (tag == "/color") return Pop(_colors);
    return false;
  }

 private:
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  std::vector<float> _sizes;
  std::vector<Color> _colors;
};

// Writes runs over the ones already in `out`, reusing their strings, so a
// label parsed again into runs no longer than before allocates nothing.
class RunWriter {
 public:
  explicit RunWriter(std::vector<TextRun>& out) : _out(out) {}

  // Text in a style: it joins the last run when that has the same style.
  void Write(std::string_view text, const Styles& styles) {
    if (text.empty()) return;
    const std::optional<float> size = styles.size();
    const std::optional<Color> color = styles.color();
    if (_count > 0 && _out[_count - 1].size == size && _out[_count - 1].color == color) {
      _out[_count - 1].text += text;
      return;
    }
    if (_count == _out.size()) _out.emplace_back();
    TextRun& run = _out[_count++];
    run.text.assign(text);
    run.size = size;
    run.color = color;
  }

  // Drops the runs left over from before.
  void Finish() { _out.resize(_count); }

 private:
  std::vector<TextRun>& _out;
  size_t _count = 0;
};

}  // namespace

bool ParseRichTextColor(std::string_view value, Color& out) {
  value = Unquoted(value);
  if (value.starts_with('#')) {
    const std::string_view digits = value.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return false;
    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i < digits.size(); i += 2) {
      const int high = HexDigit(digits[i]);
      const int low = HexDigit(digits[i + 1]);
      if (high < 0 || low < 0) return false;
      bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    out = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (named.name == value) {
      out = named.color;
      return true;
    }
  }
  return false;
}

void ParseRichText(std::string_view source, std::vector<TextRun>& out) {
  // Kept between parses so that the tag stacks, once grown, allocate no more.
  thread_local Styles styles;
  styles.Clear();
  RunWriter runs(out);
  // The text read since the last tag: always one stretch of the source.
  size_t pending = 0;
  size_t i = 0;
  while (i < source.size()) {
    if (source[i] == '<') {
      const size_t close = source.find('>', i + 1);
      if (close != std::string_view::npos) {
        // The text so far keeps the style it was read in (when the tag turns
        // out not to be one, the runs merge again).
        runs.Write(source.substr(pending, i - pending), styles);
        pending = i;
        if (styles.Apply(source.substr(i + 1, close - i - 1))) {
          i = close + 1;
          pending = i;
          continue;
        }
      }
    }
    ++i;
  }
  runs.Write(source.substr(pending), styles);
  runs.Finish();
}

std::vector<TextRun> ParseRichText(std::string_view source) {
  std::vector<TextRun> runs;
  ParseRichText(source, runs);
  return runs;
}

}  // namespace engine
