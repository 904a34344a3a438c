/*
 * Computes a rect's size and position from its anchors, pivot and parent, and keeps the Transform
 * matching. Sync is the meeting point: it first takes in moves made on the Transform, then writes
 * the layout's position back. Layout setters pass through ChangeLayout, which passes size and
 * pivot changes down to the children. World-space queries run SyncLayout first, so that ancestors
 * are placed before the rect itself.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, const Vector2& t) { return a + (b - a) * t; }

// Counts rects created and destroyed (starting above any generation a rect
// has looked up at), so a cached parent rect is known to be still alive.
uint64_t rectGeneration = 1;

// Brings the nearest rect at or above `t` and its ancestors in step.
void SyncNearestRectAndAncestors(const Transform* t) {
  // Stops at the first rect found, because its SyncLayout carries on up the hierarchy.
  for (; t != nullptr; t = t->parent()) {
    if (const auto* rect = t->gameObject()->GetComponent<RectTransform>()) {
      rect->SyncLayout();
      return;
    }
  }
}

}  // namespace

RectTransform::RectTransform() {
  // Existing children may have cached that this object has no rect; the new count makes them look
  // again.
  ++rectGeneration;
  Sync();
}

RectTransform::~RectTransform() { ++rectGeneration; }

// ---- layout values ----

template <class Change>
void RectTransform::ChangeLayout(Change change) {
  Sync();
  // Size and pivot are captured before the change runs, since LayoutChanged needs the old values
  // to tell what moved.
  const Vector2 oldSize = rect().size();
  const Vector2 oldPivot = _pivot;
  change();
  LayoutChanged(oldSize, _pivot != oldPivot);
}

void RectTransform::SetLayoutValue(Vector2& field, const Vector2& value) {
  if (field == value) {
    // Nothing to lay out again; a setter still absorbs the Transform's moves.
    Sync();
    return;
  }
  ChangeLayout([&] { field = value; });
}

void RectTransform::anchorMin(const Vector2& value) { SetLayoutValue(_anchorMin, value); }

void RectTransform::anchorMax(const Vector2& value) { SetLayoutValue(_anchorMax, value); }

void RectTransform::pivot(const Vector2& value) { SetLayoutValue(_pivot, value); }

void RectTransform::sizeDelta(const Vector2& value) { SetLayoutValue(_sizeDelta, value); }

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return _anchoredPosition;
}

void RectTransform::anchoredPosition(const Vector2& value) {
  // Absorbs any pending Transform move now; otherwise the second Sync would add it on top of the
  // new value.
  Sync();
  _anchoredPosition = value;
  Sync();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }

void RectTransform::offsetMin(const Vector2& value) {
  const Vector2 offset = value - offsetMin();
  ChangeLayout([&] {
    _sizeDelta -= offset;
    // The position shifts so that the upper-right corner stays put. With size 100, pivot 0.5 and
    // position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, and offsetMax is
    // still 50.
    _anchoredPosition += offset * (Vector2(1.0f) - _pivot);
  });
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1.0f) - _pivot); }

void RectTransform::offsetMax(const Vector2& value) {
  const Vector2 offset = value - offsetMax();
  ChangeLayout([&] {
    _sizeDelta += offset;
    // The mirror case: shifting by the pivot's share holds the lower-left corner still.
    _anchoredPosition += offset * _pivot;
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const float span = ParentSize()[i] * (_anchorMax[i] - _anchorMin[i]);
  Vector2 delta = _sizeDelta;
  // In a parent 400 wide with anchors 0.25 and 0.75 the span is 200, so a width of 150 needs a
  // sizeDelta of -50. Without a parent rect the span is 0.
  delta[i] = size - span;
  sizeDelta(delta);
}

// ---- geometry ----

RectTransform* RectTransform::parentRect() const { return CachedParentRect(); }

RectTransform* RectTransform::CachedParentRect() const {
  const Transform* parent = transform()->parent();
  // Both checks are needed: the parent may be the same object while its rect was added or
  // destroyed.
  if (parent != _lookedUpParent || _lookedUpGeneration != rectGeneration) {
    _parentRect = parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    _lookedUpParent = parent;
    _lookedUpGeneration = rectGeneration;
  }
  return _parentRect;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* parent = CachedParentRect();
  return parent != nullptr ? parent->Size() : Vector2(0.0f);
}

Vector2 RectTransform::Size() const {
  // The driving canvas refreshes before the size fields are read.
  if (_drivenBy != nullptr) _drivenBy->Refresh();
  return ParentSize() * (_anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::rect() const {
  const Vector2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = CachedParentRect();
  if (parent == nullptr) return Vector2(0.0f);
  // For a 400 x 200 parent with a centred pivot, both anchors at (1, 1) give (200, 100), its
  // upper-right corner.
  return parent->Size() * (LerpUnclamped(_anchorMin, _anchorMax, _pivot) - parent->_pivot);
}

void RectTransform::Sync() const {
  Transform* t = transform();
  const Transform* parent = t->parent();
  const Vector3 local = t->localPosition();
  const Vector2 current(local.x, local.y);
  // A difference from the last written value means something else moved the Transform. If (10, 0)
  // was written and (15, 0) is found under the same parent, the anchored position gains (5, 0).
  // The first Sync has nothing to compare with, so the layout simply overrides the Transform.
  if (_synced && current != _appliedLocal) {
    if (parent == _appliedParent) {
      _anchoredPosition += current - _appliedLocal;
    } else {
      // Re-parented keeping its world position: the anchored position follows.
      _anchoredPosition = current - AnchorReference();
    }
  }
  _synced = true;
  _appliedParent = parent;
  const Vector2 target = AnchorReference() + _anchoredPosition;
  // Local z is not part of the layout and is kept.
  if (target != current) t->localPosition(Vector3(target, local.z));
  _appliedLocal = target;
}

void RectTransform::SyncLayout() const {
  // Ancestors first, each once.
  if (const RectTransform* parent = CachedParentRect()) {
    parent->SyncLayout();
  } else if (const Transform* parentObject = transform()->parent()) {
    // The direct parent is known to have no rect, so the search starts one level higher.
    SyncNearestRectAndAncestors(parentObject->parent());
  }
  Sync();
}

void RectTransform::LayoutChanged(const Vector2& oldSize, bool pivotChanged) const {
  Sync();
  const Vector2 size = rect().size();
  const bool resized = size != oldSize;
  if (resized) NotifyDimensionsChanged();
  // A pivot change alone still reaches the children, because their positions are measured from
  // this pivot.
  if (!resized && !pivotChanged) return;
  const Transform* t = transform();
  // A graphic told of its new size may change the hierarchy: walk by index.
  for (int i = 0; i < t->childCount(); ++i) {
    const auto* child = t->children()[static_cast<size_t>(i)]->gameObject()->GetComponent<RectTransform>();
    if (child == nullptr) continue;
    // The child's old size is rebuilt from the parent's old size, as its fields hold no size. With
    // anchors 0 to 1 and sizeDelta -20, a parent going from 400 to 600 takes the child from 380 to
    // 580. A child whose anchors coincide keeps its size, so it is only repositioned and the walk
    // ends there.
    const Vector2 childOldSize = oldSize * (child->_anchorMax - child->_anchorMin) + child->_sizeDelta;
    child->LayoutChanged(childOldSize, false);
  }
}

void RectTransform::NotifyDimensionsChanged() const {
  const GameObject* go = gameObject();
  for (size_t i = 0; i < go->components().size(); ++i) {
    if (auto* graphic = dynamic_cast<Graphic*>(go->components()[i])) graphic->RectDimensionsChanged();
  }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  SyncLayout();
  const Rect r = rect();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  auto corner = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  return {corner(r.xMin(), r.yMin()), corner(r.xMin(), r.yMax()), corner(r.xMax(), r.yMax()),
          corner(r.xMax(), r.yMin())};
}

Vector2 RectTransform::WorldToLocalPoint(const Vector3& worldPoint) const {
  SyncLayout();
  const Vector3 local = transform()->InverseTransformPoint(worldPoint);
  // Depth is dropped, so a point off the rect's plane counts by its local x and y.
  return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(const Vector3& worldPoint) const {
  const Vector3 scale = transform()->lossyScale();
  // A zero scale flattens the rect and cannot be inverted, so this is ruled out before the
  // conversion to local space.
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  return rect().Contains(WorldToLocalPoint(worldPoint));
}

}  // namespace engine
