#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// A UI rectangle's layout inside its parent rect: anchors and pivot in the
// parent's normalised space, the pivot's offset from the anchors and the size
// beyond the anchors' span, in canvas units.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return _anchorMin; }
  void anchorMin(const Vector2& value) { _anchorMin = value; }
  Vector2 anchorMax() const { return _anchorMax; }
  void anchorMax(const Vector2& value) { _anchorMax = value; }
  Vector2 pivot() const { return _pivot; }
  void pivot(const Vector2& value) { _pivot = value; }
  Vector2 anchoredPosition() const { return _anchoredPosition; }
  void anchoredPosition(const Vector2& value) { _anchoredPosition = value; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  void sizeDelta(const Vector2& value) { _sizeDelta = value; }

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition{0.0f, 0.0f};
  Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
