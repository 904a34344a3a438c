/*
 * Implements the random-direction, colour, UI-rect and ordinal helpers. They keep no state of
 * their own: the rect helpers change the object passed in and ignore a null one, while the others
 * return new values.
 */
#include "game/services/Extensions.h"

#include <array>
#include <cstdio>

#include "engine/ui/RectTransform.h"

namespace Orvik {

engine::Vector3 Extensions::Rand(engine::Vector3 /*value*/) {
  switch (engine::Random::Range(0, 4)) {
    case 0:
      return {0.0f, 0.0f, 1.0f};
    case 1:
      return {1.0f, 0.0f, 0.0f};
    case 2:
      return {0.0f, 0.0f, -1.0f};
    // Takes the fourth draw, 3, and gives every path a return value.
    default:
      return {-1.0f, 0.0f, 0.0f};
  }
}

engine::Vector3 Extensions::Horizontal(engine::Vector3 value) { return {value.x, 0.0f, value.z}; }

engine::Color Extensions::Alpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

std::string Extensions::Hex(engine::Color color) {
  const engine::Color32 bytes = color.ToColor32();
  // Room for six digits and the closing zero. Red 255, green 128, blue 0 gives "FF8000"; alpha is
  // left out.
  std::array<char, 8> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%02X%02X%02X", bytes.r, bytes.g, bytes.b);
  return std::string(buffer.data());
}

void Extensions::Reset(engine::RectTransform* rect, const std::string& value) {
  if (rect == nullptr) {
    return;
  }
  engine::Vector2 position = rect->anchoredPosition();
  // Text other than "", "x" or "y" leaves the position unchanged.
  if (value.empty()) {
    position = {0.0f, 0.0f};
  } else if (value == "x") {
    position.x = 0.0f;
  } else if (value == "y") {
    position.y = 0.0f;
  }
  rect->anchoredPosition(position);
}

void Extensions::SetSize(engine::RectTransform* rect, float width, float height) {
  if (rect == nullptr) {
    return;
  }
  engine::Vector2 size = rect->sizeDelta();
  if (width > 0.0f) {
    size.x = width;
  }
  if (height > 0.0f) {
    size.y = height;
  }
  rect->sizeDelta(size);
}

// The 0 relies on SetSize keeping any side that is not above zero.
void Extensions::SetWidth(engine::RectTransform* rect, float value) { SetSize(rect, value, 0.0f); }

void Extensions::SetHeight(engine::RectTransform* rect, float value) { SetSize(rect, 0.0f, value); }

std::string Extensions::Suffix(int value) {
  if (value < 1) {
    engine::Log::Error("Extensions.Suffix: a place starts at 1, got " + std::to_string(value));
    return "th";
  }
  // Place 3 reads entry 2, "rd"; places past the list's end take the "th" below.
  if (value <= static_cast<int>(ordinalSuffixes.size())) {
    return ordinalSuffixes[static_cast<size_t>(value - 1)];
  }
  return "th";
}

}  // namespace Orvik
