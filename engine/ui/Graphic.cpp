/*
 * Keeps a drawable registered with its nearest canvas, works out its final colour and caches its
 * mesh. Enabling registers it, and canvas() repairs the registration when the object has moved
 * under another canvas. Setters only mark the mesh dirty; the rebuild waits until mesh() is
 * called. Hit tests and bounds convert between canvas points and world space through the owning
 * canvas.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct Graphic::Hooks {
  static const SystemHooks table;
  static void Enabled(Behaviour& b) { static_cast<Graphic&>(b).Register(); }
  static void Disabled(Behaviour& b) { static_cast<Graphic&>(b).Unregister(); }
};

// Destruction reuses Disabled; Unregister clears _canvas, so running it again does nothing.
const SystemHooks Graphic::Hooks::table{Hooks::Enabled, Hooks::Disabled, Hooks::Disabled};

Graphic::Graphic() {
  SetSystemHooks(Hooks::table);
  RectTransform* own = gameObject()->GetComponent<RectTransform>();
  _rect = own != nullptr ? own : gameObject()->AddComponent<RectTransform>();
}

Graphic::~Graphic() { Unregister(); }

void Graphic::Register() {
  Canvas* found = gameObject()->GetComponentInParent<Canvas>(true);
  // The same canvas keeps its existing entry, so repeated calls don't add the graphic twice.
  if (found == _canvas) return;
  Unregister();
  _canvas = found;
  if (_canvas != nullptr) _canvas->AddGraphic(this);
}

void Graphic::Unregister() {
  if (_canvas != nullptr) _canvas->RemoveGraphic(this);
  _canvas = nullptr;
}

Canvas* Graphic::canvas() const {
  if (_canvas != nullptr && transform()->IsChildOf(_canvas->transform())) return _canvas;
  // Moved to another canvas (or never registered): look again.
  if (isActiveAndEnabled()) {
    const_cast<Graphic*>(this)->Register();
    return _canvas;
  }
  // An inactive graphic must not be listed, so the answer is looked up without being stored.
  return gameObject()->GetComponentInParent<Canvas>(true);
}

void Graphic::color(const Color& value) {
  if (value == _color) return;
  _color = value;
  SetVerticesDirty();
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetMaterialDirty();
}

float Graphic::inheritedAlpha() const {
  float alpha = 1.0f;
  for (const GameObject* go = gameObject(); go != nullptr; go = go->parentObject()) {
    bool stop = false;
    for (const Component* c : go->components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(c);
      if (group == nullptr || !group->isActiveAndEnabled()) continue;
      alpha *= group->alpha();
      // The remaining components of this object are still multiplied in before the walk stops. Two
      // enabled groups of 0.5 give 0.25; a disabled group neither fades nor stops the walk.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) break;
  }
  return alpha;
}

Color Graphic::ColorWithGroupAlpha(float groupAlpha) const {
  Color c = _color * _tint;
  c.a *= groupAlpha;
  return c;
}

Rect Graphic::canvasRect() const {
  const Canvas* owner = canvas();
  const RectTransform* rt = rectTransform();
  if (owner == nullptr || rt == nullptr) return {};
  const std::array<Vector3, 4> corners = rt->GetWorldCorners();
  Vector2 lo = owner->WorldToCanvasPoint(corners[0]);
  // Both bounds start from a real corner, since starting from zero would stretch the box to the
  // canvas origin.
  Vector2 hi = lo;
  for (size_t i = 1; i < corners.size(); ++i) {
    const Vector2 p = owner->WorldToCanvasPoint(corners[i]);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

bool Graphic::ContainsCanvasPoint(const Vector2& canvasPoint) const {
  if (!isActiveAndEnabled()) return false;
  const Canvas* owner = canvas();
  const RectTransform* rt = rectTransform();
  return owner != nullptr && rt != nullptr && rt->ContainsWorldPoint(owner->CanvasToWorldPoint(canvasPoint));
}

const VertexHelper& Graphic::mesh() {
  const RectTransform* rt = rectTransform();
  const Rect current = rt != nullptr ? rt->rect() : Rect{};
  if (_verticesDirty || current != _meshRect) {
    _mesh.Clear();
    _meshRect = current;
    // Cleared before OnPopulateMesh, so an override that marks the graphic dirty again gets
    // another rebuild on the next call. _meshRect is also set first because the default geometry
    // reads it.
    _verticesDirty = false;
    OnPopulateMesh(_mesh);
    ++_meshVersion;
  }
  return _mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = _meshRect;
  // Vertices carry only the plain colour. Tint and group alpha are applied in ColorWithGroupAlpha,
  // so changing them needs no rebuild.
  const Color32 c = _color.ToColor32();
  vh.AddUIVertexQuad({UIVertex{{r.xMin(), r.yMin(), 0.0f}, c, {0.0f, 0.0f}},
                      UIVertex{{r.xMin(), r.yMax(), 0.0f}, c, {0.0f, 1.0f}},
                      UIVertex{{r.xMax(), r.yMax(), 0.0f}, c, {1.0f, 1.0f}},
                      UIVertex{{r.xMax(), r.yMin(), 0.0f}, c, {1.0f, 0.0f}}});
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

void Graphic::SetAnimatedProperty(std::string_view property, float value) {
  Color c = _color;
  if (property == "color.r") {
    c.r = value;
  } else if (property == "color.g") {
    c.g = value;
  } else if (property == "color.b") {
    c.b = value;
  } else if (property == "color.a") {
    c.a = value;
  } else {
    // Unknown property names leave the colour untouched.
    return;
  }
  // Goes through the setter, so a clip that repeats the same value doesn't dirty the mesh.
  color(c);
}

}  // namespace engine
