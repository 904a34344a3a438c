/*
 * Stores a picture's settings and builds its quad, whole or partly filled. Each setter ignores an
 * unchanged value and otherwise marks just the mesh, the material or both, according to what
 * depends on it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::sprite(std::string value) {
  if (value == _sprite) return;
  _sprite = std::move(value);
  SetAllDirty();
}

void Image::cornerRadius(float value) {
  // Clamped before the comparison, so a negative radius on square corners changes nothing.
  value = std::max(0.0f, value);
  if (value == _cornerRadius) return;
  _cornerRadius = value;
  SetMaterialDirty();
}

void Image::type(Type value) {
  if (value == _type) return;
  _type = value;
  SetVerticesDirty();
}

void Image::fillMethod(FillMethod value) {
  if (value == _fillMethod) return;
  _fillMethod = value;
  SetVerticesDirty();
}

void Image::fillAmount(float value) {
  value = Mathf::Clamp01(value);
  if (value == _fillAmount) return;
  _fillAmount = value;
  SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  if (_type == Type::Simple) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  // The helper arrives cleared, so returning here leaves an empty mesh.
  if (_fillAmount <= 0.0f) return;
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const Rect r = rt->rect();
  // The filled part of the rect, and of the texture with it.
  float x1 = r.xMax();
  float y1 = r.yMax();
  float u1 = 1.0f;
  float v1 = 1.0f;
  if (_fillMethod == FillMethod::Horizontal) {
    // The texture is cropped along with the rect, not squeezed: with xMin -100, width 200 and fill
    // 0.25, the right edge is -50 and u ends at 0.25.
    x1 = r.xMin() + r.width * _fillAmount;
    u1 = _fillAmount;
  } else {
    y1 = r.yMin() + r.height * _fillAmount;
    v1 = _fillAmount;
  }
  const Color32 c = color().ToColor32();
  vh.AddUIVertexQuad({UIVertex{{r.xMin(), r.yMin(), 0.0f}, c, {0.0f, 0.0f}},
                      UIVertex{{r.xMin(), y1, 0.0f}, c, {0.0f, v1}},
                      UIVertex{{x1, y1, 0.0f}, c, {u1, v1}},
                      UIVertex{{x1, r.yMin(), 0.0f}, c, {u1, 0.0f}}});
}

}  // namespace engine
