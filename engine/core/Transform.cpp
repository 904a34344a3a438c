/*
 * Keeps each object's place in the tree and its local position, rotation and scale, from which
 * world values are derived on demand. A write to a local value marks the transform and its
 * descendants dirty; the next world read rebuilds the cache, ancestors first. World setters
 * convert their value into the parent's space and go through the local setters, so there is one
 * path for change detection and invalidation. Reparenting reads the world values before the link
 * changes, then solves for the local values that reproduce them under the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternions.h"
#include "engine/math/Vectors.h"

namespace engine {

Transform::Transform() = default;

// ---- hierarchy ----

std::vector<Transform*>& Transform::SiblingList() const {
  static std::vector<Transform*> none;  // a template's root has no siblings
  if (_parent != nullptr) return _parent->_children;
  Scene* scene = gameObject()->scene();
  if (scene != nullptr) return scene->_roots;
  // The list is shared by all parentless templates, so it is emptied on each request; callers that
  // search it find nothing.
  none.clear();
  return none;
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse a transform as its own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == ancestor) return true;
  }
  return false;
}

namespace {
// A dying object's subtree is walked by the destruction in progress: it keeps
// its shape until it is gone.
bool RefuseChangeOfDying(const char* operation, const GameObject* go) {
  if (!go->isDying()) return false;
  Log::Error(std::string(operation) + ": " + go->name() + " is being destroyed; its place in the hierarchy cannot change");
  return true;
}
}  // namespace

namespace {
// Goes up once for each completed parent change. Refused moves and sibling reordering leave it
// alone.
uint64_t g_lastHierarchyStamp = 0;
}  // namespace

uint64_t Transform::hierarchyStamp() { return g_lastHierarchyStamp; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Leaving here keeps the sibling position: asking for the parent it already has does not move it
  // to the end.
  if (newParent == _parent) return;
  GameObject* go = gameObject();
  if (RefuseChangeOfDying("SetParent", go)) return;
  if (newParent != nullptr && newParent->gameObject()->isDying()) {
    Log::Error("SetParent: " + go->name() + " cannot move under " + newParent->gameObject()->name() +
               ", which is being destroyed");
    return;
  }
  // A cycle would make the parent walks and the recursive invalidation endless.
  if (newParent != nullptr && newParent->IsChildOf(this)) {
    Log::Error("SetParent: " + go->name() + " cannot become a child of its own descendant " +
               newParent->gameObject()->name());
    return;
  }
  Scene* scene = go->scene();
  if ((newParent != nullptr && newParent->gameObject()->scene() != scene) ||
      (newParent == nullptr && scene == nullptr)) {
    Log::Error("SetParent: " + go->name() + " cannot move between a scene and a prefab template");
    return;
  }
  // Read while the old parent is still linked, because world values are derived through it.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  std::vector<Transform*>& oldList = SiblingList();
  auto it = std::find(oldList.begin(), oldList.end(), this);
  if (it != oldList.end()) oldList.erase(it);
  _parent = newParent;
  // SiblingList follows _parent, so this call gives the new parent's children or the scene's
  // roots, not the list erased from above.
  SiblingList().push_back(this);
  ++g_lastHierarchyStamp;

  if (worldPositionStays) {
    if (_parent != nullptr) {
      _localPosition = _parent->InverseTransformPoint(worldPosition);
      _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * worldRotation);
      const Vector3 parentScale = _parent->lossyScale();
      // Solved per axis: world scale 2 under parent scale 4 gives local 0.5. An axis where the
      // parent's scale is 0 has no solution and takes the world scale as it is, avoiding a
      // division by zero.
      for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    } else {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    }
    _localDirty = true;
  }
  Invalidate();
  // A root has no parent to inherit from, so it counts as being under an active one.
  go->RefreshHierarchyActive(_parent != nullptr ? _parent->gameObject()->activeInHierarchy() : scene != nullptr);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform " + gameObject()->name() + ": child index " + std::to_string(index) + " out of range");
    return nullptr;
  }
  return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
  // Looks at direct children only, in sibling order; the first of several equal names wins.
  for (Transform* child : _children) {
    if (child->gameObject()->name() == childName) return child;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (RefuseChangeOfDying("SetSiblingIndex", gameObject())) return;
  std::vector<Transform*>& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // Removed before clamping, so the index counts positions among the others. With A, B, C, moving
  // A to 5 clamps to 2 and gives B, C, A; moving it to 1 gives B, A, C.
  list.erase(it);
  const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

// ---- local values ----

namespace {
// True when both hold the very same bits: writing such a value again would
// derive the very same matrices, so it can leave the caches and the world
// stamp alone. (A value compare would not do: 0 and -0 are equal, and a NaN
// never is.)
template <class T>
bool SameBits(const T& a, const T& b) {
  for (typename T::length_type i = 0; i < T::length(); ++i) {
    if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
  }
  return true;
}
}  // namespace

void Transform::LocalChanged() {
  _localDirty = true;
  Invalidate();
}

void Transform::localPosition(const Vector3& value) {
  if (SameBits(value, _localPosition)) return;
  _localPosition = value;
  LocalChanged();
}

void Transform::localRotation(const Quaternion& value) {
  // Normalized before the compare because the stored value is too; otherwise repeating a non-unit
  // input would look like a change every time.
  const Quaternion normalized = glm::normalize(value);
  if (SameBits(normalized, _localRotation)) return;
  _localRotation = normalized;
  LocalChanged();
}

void Transform::localScale(const Vector3& value) {
  if (SameBits(value, _localScale)) return;
  _localScale = value;
  LocalChanged();
}

Vector3 Transform::localEulerAngles() const { return Quaternions::EulerAngles(_localRotation); }

void Transform::localEulerAngles(const Vector3& degrees) { localRotation(Quaternions::Euler(degrees)); }

void Transform::SetLocalPositionAndRotation(const Vector3& local, const Quaternion& localRot) {
  const Quaternion normalized = glm::normalize(localRot);
  // One test for both values, so changing the pair invalidates the subtree once.
  if (SameBits(local, _localPosition) && SameBits(normalized, _localRotation)) return;
  _localPosition = local;
  _localRotation = normalized;
  LocalChanged();
}

// ---- world values ----

namespace {
// Stamps are unique over the run; zero is never handed out.
uint64_t g_lastWorldStamp = 0;
}  // namespace

void Transform::Invalidate() {
  // A dirty transform always has dirty descendants, so we can stop here.
  if (_dirty) return;
  _dirty = true;
  _inverseDirty = true;
  for (Transform* child : _children) child->Invalidate();
}

void Transform::RebuildCache() const {
  if (_localDirty) {
    // Products apply right to left: a point is scaled, then rotated, then moved. With scale 2, no
    // rotation and position (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
    const Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    _localMatrix = glm::scale(moved, _localScale);
    _localDirty = false;
  }
  if (_parent != nullptr) {
    // The parent must be current before its values are read. It also upholds the rule Invalidate
    // stops on: no transform turns clean under a dirty parent.
    _parent->UpdateCache();
    _localToWorld = _parent->_localToWorld * _localMatrix;
    // Rotation is carried beside the matrix rather than extracted from it, since uneven scales
    // combined with rotation can skew the matrix.
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    _lossyScale = _parent->_lossyScale * _localScale;
  } else {
    _localToWorld = _localMatrix;
    _worldRotation = _localRotation;
    _lossyScale = _localScale;
  }
  _stamp = ++g_lastWorldStamp;
  _dirty = false;
  _inverseDirty = true;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  UpdateCache();
  // Inverted at the first request after a rebuild, so transforms nobody asks for an inverse never
  // pay for one. UpdateCache has to run first, as a rebuild sets this flag again.
  if (_inverseDirty) {
    _worldToLocal = glm::inverse(_localToWorld);
    _inverseDirty = false;
  }
  return _worldToLocal;
}

void Transform::position(const Vector3& value) {
  localPosition(_parent != nullptr ? _parent->InverseTransformPoint(value) : value);
}

void Transform::rotation(const Quaternion& value) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation(_parent != nullptr ? glm::inverse(_parent->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const { return Quaternions::EulerAngles(rotation()); }

void Transform::eulerAngles(const Vector3& degrees) { rotation(Quaternions::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
  if (_parent != nullptr) {
    SetLocalPositionAndRotation(_parent->InverseTransformPoint(worldPosition),
                                glm::inverse(_parent->rotation()) * worldRotation);
  } else {
    SetLocalPositionAndRotation(worldPosition, worldRotation);
  }
}

Vector3 Transform::forward() const { return rotation() * Vector3(0.0f, 0.0f, 1.0f); }
Vector3 Transform::right() const { return rotation() * Vector3(1.0f, 0.0f, 0.0f); }
Vector3 Transform::up() const { return rotation() * Vector3(0.0f, 1.0f, 0.0f); }

void Transform::forward(const Vector3& direction) { rotation(Quaternions::LookRotation(direction)); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
  // With w = 1 the matrix's translation applies; TransformVector uses w = 0 to drop it but keep
  // rotation and scale.
  return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return Vector3(worldToLocalMatrix() * Vector4(point, 1.0f));
}

// Uses the rotation alone, so the length is kept whatever the scale.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return Vector3(worldToLocalMatrix() * Vector4(vector, 0.0f));
}

// ---- movement ----

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 direction = target - position();
  // Compares squared length, so targets closer than about 1e-6 units give no usable direction and
  // leave the rotation as it was.
  if (SqrMagnitude(direction) < 1e-12f) return;
  rotation(Quaternions::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::Self) {
    // The offset is turned but not scaled: (0, 0, 1) moves one world unit along forward, even
    // under a scaled parent.
    position(position() + TransformDirection(translation));
  } else {
    position(position() + translation);
  }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternions::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes; on the left, about the world's.
  if (relativeTo == Space::Self) {
    localRotation(_localRotation * turn);
  } else {
    rotation(turn * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
  const Quaternion turn = Quaternions::AngleAxis(angleDegrees, axis);
  if (relativeTo == Space::Self) {
    localRotation(_localRotation * turn);
  } else {
    rotation(turn * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
  const Quaternion turn = Quaternions::AngleAxis(angleDegrees, axis);
  // Turns the offset from the point, then adds the point back. Around (1, 0, 0), half a turn about
  // the y axis takes (3, 0, 0) through offset (-2, 0, 0) to (-1, 0, 0), and the object's rotation
  // turns with it.
  SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

}  // namespace engine
