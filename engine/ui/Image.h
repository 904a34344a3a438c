#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture over its rect: a sprite by name (empty: plain colour), drawn
// whole or filled part of the way (bars). The renderer reads `sprite` and
// `cornerRadius` as hints: a named sprite, or a rounded rectangle with that
// corner radius in canvas units (0: square corners).
class Image : public Graphic {
 public:
  enum class Type : int32_t { Simple = 0, Filled = 1 };
  // Which way a filled image grows: from the left or from the bottom edge.
  enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1 };

  const std::string& sprite() const { return _sprite; }
  void sprite(std::string value);
  float cornerRadius() const { return _cornerRadius; }
  void cornerRadius(float value);
  Type type() const { return _type; }
  void type(Type value);
  FillMethod fillMethod() const { return _fillMethod; }
  void fillMethod(FillMethod value);
  // Clamped to 0..1; only a Filled image uses it.
  float fillAmount() const { return _fillAmount; }
  void fillAmount(float value);

  std::string_view mainTexture() const override { return _sprite; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::string _sprite;
  float _cornerRadius = 0.0f;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1.0f;
};

}  // namespace engine
