/*
 * Defines a byte colour for storage and a float colour for arithmetic, with conversions between
 * them. Widening to floats is implicit, while narrowing takes an explicit ToColor32 call, since it
 * clamps and rounds. The operators treat alpha like the other channels and don't clamp, so sums
 * and products may leave 0..1 until they are converted. The named constants can be used at compile
 * time.
 */
#pragma once

#include <cstdint>

namespace engine {

// An 8-bit RGBA colour (vertex colours, pixels).
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color32&) const = default;
};

// A linear RGBA colour of floats, normally in 0..1. Default: (0, 0, 0, 0).
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  constexpr Color() = default;
  // Alpha defaults to opaque here, whereas a default-constructed Color has alpha 0.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // 0..255 per channel to 0..1.
  constexpr Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}  // NOLINT

  // Each channel clamped to 0..1 and rounded to the nearest of 0..255.
  Color32 ToColor32() const;

  // t clamped to [0, 1].
  static Color Lerp(const Color& from, const Color& to, float t);
  // A t outside 0..1 extrapolates past the end colours.
  static Color LerpUnclamped(const Color& from, const Color& to, float t);

  // Only declared here, since Color is still incomplete inside its own body; the constexpr
  // definitions follow the class.
  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
  // Exact float comparison: colours that differ only by rounding are unequal.
  bool operator==(const Color&) const = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure red plus green: in bytes this is (255, 235, 4).
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
