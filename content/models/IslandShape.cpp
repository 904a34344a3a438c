/*
 * Turns an island's radius, irregularity and shape seed into rings of points around its centre,
 * and cuts a closed outline into triangles. The seed fixes a sum of sine waves that bends the
 * circle; a ring samples it at evenly spaced angles. The point count depends on the island's
 * radius alone, so two rings of one island pair up index by index, whatever their offset or
 * height. The triangulation knows nothing of islands and works on x and z only, ignoring y.
 */
#include "content/models/IslandShape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/models/ModelRandom.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"

namespace Orvik::Models {

using engine::Mathf;
using engine::Vector3;

namespace {

// Radius 10 has a circumference of 62.8, which gives 39 points; the clamp takes over below a
// radius of about 6.1 and above about 12.2.
constexpr float rimSpacing = 1.6f;

// The wave sum behind an outline: the 2nd to 5th harmonics (an oval, three,
// four and five lobes; the 1st would only shift the circle) with seeded
// weights and phases, scaled so that it stays within -1..1.
struct OutlineWaves {
  std::array<float, 4> weights{};
  std::array<float, 4> phases{};

  // The draws alternate weight and phase, so changing their order or number reshapes the island of
  // every seed.
  explicit OutlineWaves(uint32_t seed) {
    ModelRandom random(0x5EA15EEDull ^ (static_cast<uint64_t>(seed) << 16));
    float total = 0.0f;
    for (size_t k = 0; k < weights.size(); ++k) {
      weights[k] = random.Range(0.3f, 1.0f) / static_cast<float>(k + 1);
      phases[k] = random.Range(0.0f, 2.0f * Mathf::PI);
      total += weights[k];
    }
    // With the weights summing to 1, the sines cannot add up beyond -1..1. The total is at least
    // 0.3 * (1 + 1/2 + 1/3 + 1/4) = 0.625, so the division is sound.
    for (float& weight : weights) weight /= total;
  }

  float At(float angle) const {
    float sum = 0.0f;
    for (size_t k = 0; k < weights.size(); ++k) {
      // Whole-number multiples of the angle make the sum repeat after a full turn, which closes
      // the outline without a step.
      sum += weights[k] * std::sin(static_cast<float>(k + 2) * angle + phases[k]);
    }
    return sum;
  }
};

// Twice the signed area of the triangle o, a, b on the x/z plane: positive when it turns from +x
// towards +z, zero when the points are in line.
float Cross2(const Vector3& o, const Vector3& a, const Vector3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// The smallest corner angle of a triangle, in radians.
float SmallestAngle(const Vector3& a, const Vector3& b, const Vector3& c) {
  auto corner = [](const Vector3& at, const Vector3& p, const Vector3& q) {
    const Vector3 u = engine::Normalized(p - at);
    const Vector3 v = engine::Normalized(q - at);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    return std::acos(Mathf::Clamp(engine::Dot(u, v), -1.0f, 1.0f));
  };
  return std::min({corner(a, b, c), corner(b, c, a), corner(c, a, b)});
}

bool InsideTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c, float turn) {
  // Points on an edge count as inside. `turn` flips the signs so that one test serves both polygon
  // orders.
  return turn * Cross2(a, b, p) >= 0.0f && turn * Cross2(b, c, p) >= 0.0f && turn * Cross2(c, a, p) >= 0.0f;
}

}  // namespace

int IslandShape::RimPointCount(const IslandLayout& island) {
  const int count = static_cast<int>(std::lround(2.0f * Mathf::PI * island.radius / rimSpacing));
  return std::clamp(count, minRimPoints, maxRimPoints);
}

float IslandShape::RimRadius(const IslandLayout& island, float angle) {
  return island.radius * (1.0f + island.irregularity * OutlineWaves(island.shapeSeed).At(angle));
}

float IslandShape::ShoreOffset(const IslandLayout& island) {
  // The slope falls topHeight + slopeDepth over slopeWidth, and the sea at y = 0 cuts it in
  // proportion: a top at 0.5 gives 0.9 * 0.5 / 0.75 = 0.6.
  return slopeWidth * island.topHeight / (island.topHeight + slopeDepth);
}

Vector3 IslandShape::Direction(float angle) { return Vector3(std::sin(angle), 0.0f, std::cos(angle)); }

std::vector<Vector3> IslandShape::Rim(const IslandLayout& island) { return Ring(island, 0.0f, island.topHeight); }

std::vector<Vector3> IslandShape::Ring(const IslandLayout& island, float offset, float height) {
  const OutlineWaves waves(island.shapeSeed);
  const int count = RimPointCount(island);
  std::vector<Vector3> ring;
  ring.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
    // Must stay the same formula as in RimRadius, or single radius queries drift away from the
    // ring points.
    const float radius = island.radius * (1.0f + island.irregularity * waves.At(angle)) + offset;
    Vector3 point = Direction(angle) * radius;
    point.y = height;
    ring.push_back(point);
  }
  return ring;
}

std::vector<int> TriangulateOutline(const std::vector<Vector3>& polygon) {
  std::vector<int> triangles;
  if (polygon.size() < 3) return triangles;
  float area = 0.0f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector3& a = polygon[i];
    const Vector3& b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.z - b.x * a.z;
  }
  // The shoelace sum's sign tells the order of the corners. Rim points run from +z towards +x,
  // which makes it negative, so `turn` is -1 for them.
  const float turn = area >= 0.0f ? 1.0f : -1.0f;
  // Holds indices into `polygon`, so the triples stay valid while corners are removed.
  std::vector<int> left(polygon.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  triangles.reserve((polygon.size() - 2) * 3);

  // How well the corner at `i` makes an ear: its smallest angle, or -1 when
  // it is no ear (reflex, flat, or holding another corner). Clipping an ear
  // only changes the quality of its two neighbours.
  auto quality = [&](size_t i) {
    const size_t n = left.size();
    const Vector3& a = polygon[static_cast<size_t>(left[(i + n - 1) % n])];
    const Vector3& b = polygon[static_cast<size_t>(left[i])];
    const Vector3& c = polygon[static_cast<size_t>(left[(i + 1) % n])];
    if (turn * Cross2(a, b, c) <= 0.0f) return -1.0f;
    for (size_t j = 0; j < n; ++j) {
      // The ear's own corners lie on its border and would count as inside.
      if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
      if (InsideTriangle(polygon[static_cast<size_t>(left[j])], a, b, c, turn)) return -1.0f;
    }
    return SmallestAngle(a, b, c);
  };
  std::vector<float> qualities(left.size());
  for (size_t i = 0; i < left.size(); ++i) qualities[i] = quality(i);

  while (left.size() > 3) {
    const size_t n = left.size();
    const size_t best = static_cast<size_t>(std::max_element(qualities.begin(), qualities.end()) - qualities.begin());
    if (qualities[best] < 0.0f) {
      // Only a polygon that crosses itself has no ear; close it as a fan.
      engine::Log::Error("TriangulateOutline: no ear left among " + std::to_string(n) +
                         " corners; the outline crosses itself");
      for (size_t i = 1; i + 1 < n; ++i) triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
      return triangles;
    }
    triangles.insert(triangles.end(), {left[(best + n - 1) % n], left[best], left[(best + 1) % n]});
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
    qualities.erase(qualities.begin() + static_cast<std::ptrdiff_t>(best));
    // Positions after the erase, in a list of n - 1. With n = 6 and best = 0 the neighbours are 4
    // and 0; with best = 5 they are 4 and 0 as well, both wrapping round.
    const size_t before = (best + n - 2) % (n - 1);
    const size_t after = best % (n - 1);
    qualities[before] = quality(before);
    qualities[after] = quality(after);
  }
  triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

}  // namespace Orvik::Models
