#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Transform;

// A UI rectangle's layout inside its parent rect: anchors and pivot in the
// parent's normalised space (0..1), the pivot's offset from its anchor point
// and the size beyond the anchors' span, in canvas units.
//
// The rect places its object: the Transform's local x and y are the pivot's
// position relative to the parent rect's pivot, kept in step with the layout.
// The two stay one value: moving the Transform (a move tween, a clip, a
// world position set by game code) moves the anchored position by the same
// amount, and a parent that changes size or pivot carries its children's
// positions along (a child anchored to a corner stays at that corner). A
// re-parented rect keeps its anchored position unless the re-parenting kept
// its world position. Rotation and scale come from the Transform.
class RectTransform : public Component {
 public:
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

  RectTransform();
  ~RectTransform() override;

  Vector2 anchorMin() const { return _anchorMin; }
  void anchorMin(const Vector2& value);
  Vector2 anchorMax() const { return _anchorMax; }
  void anchorMax(const Vector2& value);
  Vector2 pivot() const { return _pivot; }
  void pivot(const Vector2& value);
  Vector2 anchoredPosition() const;
  void anchoredPosition(const Vector2& value);
  Vector2 sizeDelta() const { return _sizeDelta; }
  void sizeDelta(const Vector2& value);
  // The lower-left and upper-right corners' offsets from their anchors;
  // setting one moves that corner only.
  Vector2 offsetMin() const;
  void offsetMin(const Vector2& value);
  Vector2 offsetMax() const;
  void offsetMax(const Vector2& value);

  // The rectangle in its own space, relative to the pivot (a 200 x 100 rect
  // with a centred pivot is (-100, -50, 200, 100)).
  Rect rect() const;
  // Makes the rect `size` wide or high whatever its anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The parent object's rect, or null.
  RectTransform* parentRect() const;

  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  // Under a canvas at the scene's root, world x and y are canvas points.
  std::array<Vector3, 4> GetWorldCorners() const;
  // A world point in this rect's own space (relative to the pivot).
  Vector2 WorldToLocalPoint(const Vector3& worldPoint) const;
  // True when the world point lies on the rect (edges included), however the
  // rect is rotated or scaled; false for a rect of zero scale.
  bool ContainsWorldPoint(const Vector3& worldPoint) const;

  // Brings this rect's and its ancestors' Transforms in step with the layout.
  // The queries above do it themselves; call it before reading a UI object's
  // Transform directly after its parent was re-parented.
  void SyncLayout() const;

 private:
  friend class Canvas;
  friend class EventSystem;

  // The parent object's rect as last looked up, looked up again when the
  // parent changed or any rect was created or destroyed since.
  RectTransform* CachedParentRect() const;
  // The rect's width and height.
  Vector2 Size() const;
  Vector2 ParentSize() const;
  // The anchor point relative to the parent rect's pivot.
  Vector2 AnchorReference() const;
  // Absorbs moves made through the Transform, then writes the layout's
  // position to it.
  void Sync() const;
  // After this rect's size or pivot changed: its graphics are told and its
  // children follow.
  void LayoutChanged(const Vector2& oldSize, bool pivotChanged) const;
  void NotifyDimensionsChanged() const;
  template <class Change>
  void ChangeLayout(Change change);
  void SetLayoutValue(Vector2& field, const Vector2& value);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
  mutable Vector2 _anchoredPosition{0.0f, 0.0f};
  // What Sync last wrote, to tell the Transform's own moves apart.
  mutable Vector2 _appliedLocal{0.0f, 0.0f};
  mutable const Transform* _appliedParent = nullptr;
  mutable bool _synced = false;
  // The canvas that sizes this rect to the screen, if any.
  Canvas* _drivenBy = nullptr;
  // CachedParentRect's answer, good while the parent is `_lookedUpParent`
  // and the count of rect creations and destructions is still
  // `_lookedUpGeneration` (so the pointer is never read after its rect died).
  mutable RectTransform* _parentRect = nullptr;
  mutable const Transform* _lookedUpParent = nullptr;
  mutable uint64_t _lookedUpGeneration = 0;
};

}  // namespace engine
