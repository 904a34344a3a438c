/*
 * Gathers triangles into three parallel arrays of positions, normals and colours, and copies them
 * into a mesh on request. The primitives place their unit-shape points first, then hand over each
 * triangle with a point inside the body, which settles the winding. Whatever the entry point, a
 * triangle ends in the AddTriangle with three colours, the one place that computes normals and
 * appends to the arrays. Since each triangle brings its own corners, faces stay flat-shaded and
 * indices simply count up.
 */
#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/models/ModelRandom.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"

namespace Orvik::Models {

using engine::Color;
using engine::Vector3;

namespace {

// Twice the area below which a triangle counts as degenerate.
constexpr float minDoubleArea = 1e-9f;

}  // namespace

// Moves each channel by |amount| of the way to white or black: 0.5 becomes 0.6 at 0.2 and 0.4 at
// -0.2. Nothing clamps the amount, so beyond -1..1 the channels overshoot.
Color Shade(const Color& color, float amount) {
  const Color target = amount >= 0.0f ? Color(1.0f, 1.0f, 1.0f, color.a) : Color(0.0f, 0.0f, 0.0f, color.a);
  Color shaded = Color::LerpUnclamped(color, target, std::fabs(amount));
  shaded.a = color.a;
  return shaded;
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
  AddTriangle(a, b, c, color, color, color);
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& colorA,
                              const Color& colorB, const Color& colorC) {
  const Vector3 face = engine::Cross(b - a, c - a);
  const float doubleArea = engine::Magnitude(face);
  // Written as a negated comparison so that a NaN area is dropped too; it also keeps the division
  // below away from zero.
  if (!(doubleArea > minDoubleArea)) return;
  const Vector3 normal = face / doubleArea;
  // The three arrays must grow together, as one index describes one vertex in all of them.
  _vertices.insert(_vertices.end(), {a, b, c});
  _normals.insert(_normals.end(), {normal, normal, normal});
  _colors.insert(_colors.end(), {colorA, colorB, colorC});
}

void MeshBuilder::AddTriangleFacingAway(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside,
                                        const Color& color) {
  const Vector3 face = engine::Cross(b - a, c - a);
  const Vector3 outward = (a + b + c) / 3.0f - inside;
  // Compares the face direction with the way from `inside` to the triangle's centroid. Swapping b
  // and c reverses the winding and thereby the normal. `inside` must not lie in the triangle's
  // plane, or the dot product is zero and the given order stays.
  if (engine::Dot(face, outward) >= 0.0f) {
    AddTriangle(a, b, c, color);
  } else {
    AddTriangle(a, c, b, color);
  }
}

void MeshBuilder::AddBox(const Placement& placement, const Color& color) {
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is (0.5, -0.5,
    // 0.5).
    corners[i] = placement.Apply(Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
  }
  const Vector3 inside = placement.position;
  // Each face as two triangles of its four corners.
  static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  // The corners of a face are listed around its edge, so f[0] to f[2] is a diagonal that splits it
  // into two triangles.
  for (const auto& f : faces) {
    AddTriangleFacingAway(corners[f[0]], corners[f[1]], corners[f[2]], inside, color);
    AddTriangleFacingAway(corners[f[0]], corners[f[2]], corners[f[3]], inside, color);
  }
}

void MeshBuilder::AddSphere(const Placement& placement, int segments, int rings, const Color& color,
                            ModelRandom* random, float jitter, float shade) {
  // Fewer than three segments or two rings would not enclose a volume.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // The points first, so that neighbouring faces share exact corners.
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(segments * (rings - 1) + 2));
  auto at = [&](const Vector3& unit) {
    // One draw per point, scaled along its own radius before the placement applies. The points are
    // drawn from the bottom pole up to the top, and this order decides the shape a seed gives.
    const float scale = random != nullptr ? 1.0f + random->Range(-jitter, jitter) : 1.0f;
    return placement.Apply(unit * scale);
  };
  const Vector3 bottom = at(Vector3(0.0f, -1.0f, 0.0f));
  for (int ring = 1; ring < rings; ++ring) {
    // Measured from the bottom pole: with three rings, ring 1 lies at 60 degrees and y = -0.5,
    // ring 2 at y = 0.5.
    const float polar = engine::Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
    for (int s = 0; s < segments; ++s) {
      const float azimuth = 2.0f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      points.push_back(at(Vector3(std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                                  std::sin(polar) * std::sin(azimuth))));
    }
  }
  const Vector3 top = at(Vector3(0.0f, 1.0f, 0.0f));
  const Vector3 inside = placement.position;
  auto point = [&](int ring, int s) -> const Vector3& {
    // Ring numbers start at 1 because the poles are kept apart; the modulo joins the last segment
    // to the first.
    return points[static_cast<size_t>((ring - 1) * segments + (s % segments))];
  };
  auto faceColor = [&]() { return random != nullptr && shade > 0.0f ? Shade(color, random->Range(-shade, shade)) : color; };
  for (int s = 0; s < segments; ++s) {
    AddTriangleFacingAway(bottom, point(1, s), point(1, s + 1), inside, faceColor());
    AddTriangleFacingAway(top, point(rings - 1, s + 1), point(rings - 1, s), inside, faceColor());
    for (int ring = 1; ring + 1 < rings; ++ring) {
      // Drawn once for both halves, so the quad reads as one face.
      const Color quadColor = faceColor();
      AddTriangleFacingAway(point(ring, s), point(ring + 1, s), point(ring + 1, s + 1), inside, quadColor);
      AddTriangleFacingAway(point(ring, s), point(ring + 1, s + 1), point(ring, s + 1), inside, quadColor);
    }
  }
}

void MeshBuilder::AddCone(const Placement& placement, int sides, const Color& color) {
  sides = std::max(sides, 3);
  const Vector3 tip = placement.Apply(Vector3(0.0f, 1.0f, 0.0f));
  const Vector3 baseCenter = placement.Apply(Vector3(0.0f));
  // A point off the base plane and within the cone. The base centre would not do, since it lies in
  // the plane of the base triangles and could not orient them.
  const Vector3 inside = placement.Apply(Vector3(0.0f, 0.25f, 0.0f));
  std::vector<Vector3> rim;
  for (int s = 0; s < sides; ++s) {
    const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(sides);
    rim.push_back(placement.Apply(Vector3(std::cos(angle), 0.0f, std::sin(angle))));
  }
  const Color baseColor = Shade(color, -0.2f);
  for (int s = 0; s < sides; ++s) {
    const Vector3& a = rim[static_cast<size_t>(s)];
    const Vector3& b = rim[static_cast<size_t>((s + 1) % sides)];
    AddTriangleFacingAway(a, b, tip, inside, color);
    AddTriangleFacingAway(a, b, baseCenter, inside, baseColor);
  }
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->vertices(_vertices);
  mesh->normals(_normals);
  mesh->colors(_colors);
  std::vector<int> triangles(_vertices.size());
  // No vertex is shared, so the indices are 0, 1, 2 and so on, three per triangle.
  std::iota(triangles.begin(), triangles.end(), 0);
  mesh->triangles(std::move(triangles));
  return mesh;
}

}  // namespace Orvik::Models
