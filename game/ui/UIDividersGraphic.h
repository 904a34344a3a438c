#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

namespace Orvik {

// The section dividers over the upgrade bar: `sections` equal sections give
// `sections` - 1 thin vertical lines, none at the ends, each `lineWidthPx`
// screen pixels wide whatever the canvas scale.
class UIDividersGraphic : public engine::Graphic {
 public:
  static constexpr int maxSections = 20;

  int sections = 5;                // at least 2
  float lineWidthPx = 1.0f;        // at least 1
  float horizontalInsetPx = 0.0f;  // at least 0
  float verticalInsetPx = 0.0f;    // at least 0
  std::string lineSprite;          // designer-set; empty draws plain lines

  // Below 2 hides the dividers (and keeps 2); above 20 draws 20 sections.
  void SetSections(int value);
  // Rebuilds the lines at the next draw.
  void Refresh();

  // The line sprite, else plain white.
  std::string_view mainTexture() const override { return lineSprite; }

  // Four corners at z = 0, (bl.x, bl.y) round to (tr.x, bl.y), with the UV
  // rectangle (uMin, vMin, uMax, vMax), as the triangles (k, k+1, k+2) and
  // (k+2, k+3, k) after the k vertices already there.
  static void AddQuad(engine::VertexHelper& vh, engine::Vector2 bl, engine::Vector2 tr, engine::Color32 col,
                      engine::Vector4 uv);

 protected:
  void OnRectTransformDimensionsChange() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace Orvik
