#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternions.h"
#include "engine/geometry/Mesh.h"

namespace Orvik::Models {

class ModelRandom;

// Where a primitive goes: its unit shape is scaled, then rotated, then moved.
struct Placement {
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation = engine::Quaternions::identity();
  engine::Vector3 scale{1.0f};

  engine::Vector3 Apply(const engine::Vector3& point) const { return position + rotation * (scale * point); }
};

// Collects flat-shaded triangles: every triangle has its own three vertices,
// all with the face normal, and a colour per vertex. A front face winds so
// that cross(b - a, c - a) points out of it (clockwise seen from the front in
// the engine's left-handed frame). Degenerate triangles are dropped.
class MeshBuilder {
 public:
  void AddTriangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                   const engine::Color& color);
  void AddTriangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                   const engine::Color& colorA, const engine::Color& colorB, const engine::Color& colorC);
  // The triangle turned, if needed, so that its front faces away from
  // `inside` (for closed convex parts).
  void AddTriangleFacingAway(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                             const engine::Vector3& inside, const engine::Color& color);

  // A unit cube (-0.5..0.5) through the placement.
  void AddBox(const Placement& placement, const engine::Color& color);
  // A unit sphere through the placement, `segments` around and `rings` from
  // pole to pole. With `random`, every point moves in or out by up to
  // `jitter` of the radius (the surface stays closed), and each face's
  // colour varies by up to `shade`.
  void AddSphere(const Placement& placement, int segments, int rings, const engine::Color& color,
                 ModelRandom* random = nullptr, float jitter = 0.0f, float shade = 0.0f);
  // A cone with a unit-radius base at y = 0 and its tip at y = 1, `sides`
  // around, through the placement.
  void AddCone(const Placement& placement, int sides, const engine::Color& color);

  int vertexCount() const { return static_cast<int>(_vertices.size()); }

  // The mesh of everything added so far.
  std::shared_ptr<engine::Mesh> Build(std::string name) const;

 private:
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector3> _normals;
  std::vector<engine::Color> _colors;
};

// The colour made lighter (amount > 0) or darker (amount < 0), alpha kept.
engine::Color Shade(const engine::Color& color, float amount);

}  // namespace Orvik::Models
