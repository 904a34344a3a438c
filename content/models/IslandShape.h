#pragma once

#include <vector>

#include "content/models/Archipelago.h"
#include "engine/math/Math.h"

namespace Orvik::Models {

// The outline of an island: a radial function of the angle around its
// centre, so every outline is star-shaped about the centre.
struct IslandShape {
  // Fewest and most rim points of an outline; in between about one every
  // 1.6 units.
  static constexpr int minRimPoints = 24;
  static constexpr int maxRimPoints = 48;
  // The beach slope runs from the rim `slopeWidth` units further out down
  // to `slopeDepth` below the sea; the underwater skirt then reaches
  // `skirtWidth` from the rim at `skirtDepth`.
  static constexpr float slopeWidth = 0.9f;
  static constexpr float slopeDepth = 0.25f;
  static constexpr float skirtWidth = 2.0f;
  static constexpr float skirtDepth = 1.0f;

  static int RimPointCount(const IslandLayout& island);
  // Distance from the island's centre to its rim at the angle (radians,
  // measured from +z towards +x).
  static float RimRadius(const IslandLayout& island, float angle);
  // How far beyond the rim the beach slope meets the sea surface.
  static float ShoreOffset(const IslandLayout& island);
  // The horizontal unit direction of an angle (+z at 0, +x at π/2).
  static engine::Vector3 Direction(float angle);
  // The rim points relative to the centre at the top's height, in order of
  // rising angle.
  static std::vector<engine::Vector3> Rim(const IslandLayout& island);
  // The rim pushed `offset` units further out along each point's direction
  // from the centre, at `height`.
  static std::vector<engine::Vector3> Ring(const IslandLayout& island, float offset, float height);
};

// Triangles of a simple polygon given in order (either turn) on the
// horizontal plane, as index triples into `polygon`: ear clipping that
// takes the best-shaped ear first. Needs no point inside the polygon.
std::vector<int> TriangulateOutline(const std::vector<engine::Vector3>& polygon);

}  // namespace Orvik::Models
