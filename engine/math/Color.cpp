/*
 * Converts float colours to bytes and blends them channel by channel, alpha included.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Clamping comes first because a byte cannot hold results outside 0..255; 0.5 gives 127.5, which
// lround takes to 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }
}  // namespace

Color32 Color::ToColor32() const { return Color32(ToByte(r), ToByte(g), ToByte(b), ToByte(a)); }

Color Color::Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
  return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
               from.a + (to.a - from.a) * t);
}

}  // namespace engine
