#include "engine/physics/internal/RayCandidates.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine::detail {

RayCandidates::RayCandidates() {
  // One more than fits, so that finding a mask too broad allocates nothing.
  for (List& list : _lists) list.bodies.reserve(kMaxBodies + 1);
}

const std::vector<btCollisionObject*>* RayCandidates::Find(uint32_t mask, const btCollisionWorld& world) {
  List* found = nullptr;
  for (List& list : _lists) {
    if (list.used && list.mask == mask) {
      found = &list;
      break;
    }
  }
  if (found == nullptr) {
    found = &_lists[_next];
    _next = (_next + 1) % kMasks;
    found->used = true;
    found->mask = mask;
    found->valid = false;
    found->broad = false;
  }
  if (found->broad) return nullptr;
  if (!found->valid) Build(*found, world);
  return found->broad ? nullptr : &found->bodies;
}

void RayCandidates::Build(List& list, const btCollisionWorld& world) {
  list.valid = true;
  list.bodies.clear();
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
    if (proxy == nullptr || (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & list.mask) == 0) continue;
    if (list.bodies.size() == kMaxBodies) {
      list.broad = true;
      list.bodies.clear();
      return;
    }
    list.bodies.push_back(objects[i]);
  }
}

void RayCandidates::Changed(uint32_t layers) {
  for (List& list : _lists) {
    if ((list.mask & layers) != 0) list.valid = false;
  }
}

void RayCandidates::Forget() {
  for (List& list : _lists) {
    list.used = list.valid = list.broad = false;
    list.bodies.clear();
  }
  _next = 0;
}

template <class RayResult>
void RayCandidates::Cast(const std::vector<btCollisionObject*>& bodies, const btVector3& from, const btVector3& to,
                         RayResult& result) {
  // The ray as Bullet's walk sets it up: a unit direction, its inverse (a
  // zero part stands for a very large one), the signs and the length.
  btVector3 direction = to - from;
  direction.normalize();
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
    signs[i] = inverse[i] < btScalar(0.0);
  }
  const btScalar length = direction.dot(to - from);
  btTransform fromPose;
  fromPose.setIdentity();
  fromPose.setOrigin(from);
  btTransform toPose;
  toPose.setIdentity();
  toPose.setOrigin(to);

  btVector3 bounds[2];
  for (btCollisionObject* object : bodies) {
    if (result.m_closestHitFraction == btScalar(0.0)) return;  // nothing can be nearer
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // The box the walk tests is the proxy's leaf in the tree (the world's
    // broadphase is a btDbvtBroadphase), which may be wider than the body.
    const btDbvtVolume& box = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
    bounds[0] = box.Mins();
    bounds[1] = box.Maxs();
    btScalar entry = 1.0f;
    if (!btRayAabb2(from, inverse, signs, bounds, entry, 0.0f, length)) continue;
    if (!result.needsCollision(proxy)) continue;
    btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(), object->getWorldTransform(),
                                    result);
  }
}

template void RayCandidates::Cast<btCollisionWorld::RayResultCallback>(const std::vector<btCollisionObject*>&,
                                                                       const btVector3&, const btVector3&,
                                                                       btCollisionWorld::RayResultCallback&);

}  // namespace engine::detail
