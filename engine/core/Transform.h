#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class Space : int32_t { World = 0, Self = 1 };

// Position, rotation and scale of a GameObject relative to its parent, and
// the hierarchy. World values are derived through a cached local-to-world
// matrix that is invalidated when this transform or an ancestor changes (a
// write of the value already held changes nothing). The matrix of the local
// values alone is kept too, so a move up the chain costs each transform
// under it one matrix product.
// lossyScale is the product of the scales up the chain (exact without
// rotated non-uniform parents, like the engines this one mirrors). The
// hierarchy around an object being destroyed does not change: it cannot move
// or be reordered, and nothing moves under it (error line).
class Transform final : public Component {
 public:
  Transform* parent() const { return _parent; }
  // Moves this object under `newParent` (null: the scene's root), last among
  // its siblings. worldPositionStays keeps the world position, rotation and
  // (approximately) scale; otherwise the local values are kept. Making an
  // object its own ancestor, moving it between a scene and a prefab
  // template, moving an object that is being destroyed or moving one under
  // an object being destroyed is refused with an error line.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(_children.size()); }
  // Null (with an error line) for an index out of range.
  Transform* GetChild(int index) const;
  // The first direct child with that name, or null.
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform* ancestor) const;  // self counts
  int GetSiblingIndex() const;
  // Clamped to the sibling range. Refused (error line) on an object being
  // destroyed.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return _localPosition; }
  void localPosition(const Vector3& value);
  Quaternion localRotation() const { return _localRotation; }
  void localRotation(const Quaternion& value);
  Vector3 localScale() const { return _localScale; }
  void localScale(const Vector3& value);
  Vector3 localEulerAngles() const;
  void localEulerAngles(const Vector3& degrees);

  Vector3 position() const {
    UpdateCache();
    return Vector3(_localToWorld[3]);
  }
  void position(const Vector3& value);
  Quaternion rotation() const {
    UpdateCache();
    return _worldRotation;
  }
  void rotation(const Quaternion& value);
  Vector3 eulerAngles() const;
  void eulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const {
    UpdateCache();
    return _lossyScale;
  }
  void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);
  void SetLocalPositionAndRotation(const Vector3& local, const Quaternion& localRot);

  Vector3 forward() const;
  void forward(const Vector3& direction);  // turns to look along it, up = +y
  Vector3 right() const;
  Vector3 up() const;

  const Matrix4x4& localToWorldMatrix() const {
    UpdateCache();
    return _localToWorld;
  }
  const Matrix4x4& worldToLocalMatrix() const;

  // A stamp that is new each time the world values are worked out again.
  // While worldStamp() still equals a stamp read earlier, neither this
  // transform nor anything up its chain has changed since: polling code can
  // skip what it derived from them.
  uint64_t worldStamp() const {
    UpdateCache();
    return _stamp;
  }
  bool UnchangedSince(uint64_t stamp) const { return !_dirty && _stamp == stamp; }
  // A stamp that is new each time any object changes parent: a registry
  // derived from the shape of the hierarchy (the root canvases) checks the
  // shape again only when it may have changed.
  static uint64_t hierarchyStamp();

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  // Directions are rotated only; vectors are also scaled.
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  // Turns so forward points at target (no change when target is here).
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));
  // Moves by translation, in local axes (Self) or world axes.
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  // Rotates by Euler angles in degrees about local axes (Self) or world axes.
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);

  // The direct children, in order.
  const std::vector<Transform*>& children() const { return _children; }

  Transform();

 private:
  friend class GameObject;
  friend class Scene;

  // Marks the local matrix and everything derived from it out of date.
  void LocalChanged();
  void Invalidate();
  // The world values are read far more often than they change: the check is
  // inline, the work is not.
  void UpdateCache() const {
    if (_dirty) RebuildCache();
  }
  void RebuildCache() const;
  std::vector<Transform*>& SiblingList() const;

  // What every world read touches comes first, side by side.
  mutable bool _dirty = true;
  mutable bool _localDirty = true;  // implies _dirty
  mutable bool _inverseDirty = true;
  mutable uint64_t _stamp = 0;
  Transform* _parent = nullptr;
  mutable Matrix4x4 _localToWorld{1.0f};
  mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vector3 _lossyScale{1.0f, 1.0f, 1.0f};

  Vector3 _localPosition{0.0f, 0.0f, 0.0f};
  Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _localScale{1.0f, 1.0f, 1.0f};
  std::vector<Transform*> _children;
  mutable Matrix4x4 _localMatrix{1.0f};  // position * rotation * scale
  mutable Matrix4x4 _worldToLocal{1.0f};
};

}  // namespace engine
