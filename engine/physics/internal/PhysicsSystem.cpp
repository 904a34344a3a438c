// The only file that talks to Bullet (with RayCandidates, its private
// helper). Every physics component has a record here (made when it is
// first enabled, freed with the component); records hold the Bullet
// objects, so no header the rest of the engine or the game includes names
// a Bullet type.
//
// Bodies in the Bullet world:
// - one per live Rigidbody: a compound of the convex, non-trigger colliders
//   it owns, with the rigidbody's position and rotation;
// - one per other live collider ("alone"): a static object, or, for a
//   trigger or a mesh or plane under a rigidbody, a kinematic follower that
//   is placed at its own Transform each step.
// The broadphase pair filter applies the layer matrix and keeps only pairs
// that can matter: a trigger with anything that moves or sits on a body, a
// solid pair only when one side is a dynamic body.

#include "engine/physics/internal/PhysicsSystem.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/BlockPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/RayCandidates.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/geometry/Mesh.h"

namespace engine {
namespace detail {

struct BodyRecord;

// Fields read by every step come first, to share a cache line.
struct ColliderRecord {
  // Where its shape sits: its own body or a child of its owner's compound.
  BodyRecord* body = nullptr;
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  int childIndex = -1;
  int layer = 0;
  bool ownerOnSelf = false;
  bool trigger = false;
  bool live = false;        // active and enabled
  bool queued = false;      // waiting to be placed
  bool shapeStale = true;   // the Bullet shape must be (re)built
  int id = 0;               // the collider's instance id
  const detail::PhysicsSettings* settings = nullptr;  // its World's
  Collider* collider = nullptr;
  Rigidbody* owner = nullptr;
  size_t liveIndex = 0;
  uint64_t syncedStamp = 0;  // the transform's world stamp when the sync last looked
  std::vector<Transform*> chain;  // parents up to the owner's transform, or to the root

  ScaledShape scaled;
  Vector3 builtScale{1.0f};
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionShape> meshShape;  // the unscaled mesh under a scaled wrapper
  std::unique_ptr<btCollisionShape> shape;      // what the world holds
  std::unique_ptr<BodyRecord> own;              // its own body, kept between placements

  // What the world last saw.
  Matrix4x4 matrix{1.0f};
  btTransform relative = btTransform::getIdentity();  // child pose in the owner's body
};

struct BodyRecord {
  enum class Kind { Rigidbody, Static, Follower };
  Transform* transform = nullptr;        // Rigidbody: its transform
  Rigidbody* rb = nullptr;               // Rigidbody: its component; Follower: the body it rides on
  Kind kind = Kind::Static;
  bool inWorld = false;
  bool moved = false;      // Rigidbody: game code moved it since the last step
  bool wasActive = false;  // Rigidbody: awake after the last step
  bool dynamic = false;    // moved by the solver (or rides on a body that is)
  bool trigger = false;
  bool staleQueued = false;
  bool massStale = false;
  bool filterStale = false;
  bool live = false;       // Rigidbody: active and enabled
  bool queued = false;
  bool everLive = false;
  size_t liveIndex = 0;
  uint64_t syncedStamp = 0;  // Rigidbody: the transform's world stamp when the sync last looked
  Matrix4x4 matrix{1.0f};  // Rigidbody: the transform the body was last placed at
  ColliderRecord* single = nullptr;       // Static and Follower: the collider
  std::vector<ColliderRecord*> children;  // Rigidbody: compound children in child order
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
};

}  // namespace detail

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderShape;

namespace {

// "Touching" with a small slack: contacts at exactly zero distance flicker
// at triangle edges.
constexpr btScalar kTouchingDistance = 0.01f;
constexpr btScalar kFriction = 0.6f;
constexpr btScalar kBoxMargin = 0.04f;
// Parents a collider's chain has room for before it allocates.
constexpr size_t kChainReserve = 8;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// Bullet's memory goes through a recycling pool over operator new: blocks
// of pairs that come and go are reused, and allocation counts and
// sanitizers see the rest. Never freed, like the system.
detail::BlockPool& bulletPool() {
  static auto* pool = new detail::BlockPool();
  return *pool;
}
void* BulletAllocate(size_t size) { return bulletPool().Allocate(size); }
void BulletFree(void* block) { bulletPool().Free(block); }

BodyRecord* RecordOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

BodyRecord* RecordOf(const btBroadphaseProxy* proxy) {
  return RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The collider of a body that a contact or query index points at.
ColliderRecord* PartOf(const BodyRecord& body, int index) {
  if (body.single != nullptr) return body.single;
  if (body.children.size() == 1) return body.children.front();
  if (index >= 0 && static_cast<size_t>(index) < body.children.size()) return body.children[index];
  return nullptr;
}

bool PairWanted(const BodyRecord& a, const BodyRecord& b) {
  if (a.rb != nullptr && a.rb == b.rb) return false;  // parts of one body
  if (a.trigger || b.trigger) return a.rb != nullptr || b.rb != nullptr;
  return a.dynamic || b.dynamic;
}

bool ProxiesMayTouch(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
  if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
  if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
  const BodyRecord* a = RecordOf(p0);
  const BodyRecord* b = RecordOf(p1);
  return a != nullptr && b != nullptr && PairWanted(*a, *b);
}

struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return ProxiesMayTouch(p0, p1);
  }
};

// The layer matrix between the colliders of a compound and what they meet.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const ColliderRecord*>(a->getUserPointer());
  const auto* cb = static_cast<const ColliderRecord*>(b->getUserPointer());
  return ca == nullptr || cb == nullptr || ca->settings->LayersCollide(ca->layer, cb->layer);
}

// Drops the pairs of one proxy that the filter no longer wants.
struct RejectedPairs final : btOverlapCallback {
  const btBroadphaseProxy* proxy = nullptr;
  bool processOverlap(btBroadphasePair& pair) override {
    if (pair.m_pProxy0 != proxy && pair.m_pProxy1 != proxy) return false;
    return !ProxiesMayTouch(pair.m_pProxy0, pair.m_pProxy1);
  }
};

// Pairs one proxy with every proxy its box overlaps (the cache keeps the
// existing pairs, and asks the filter about new ones).
struct OverlapPairing final : btBroadphaseAabbCallback {
  btBroadphaseProxy* proxy = nullptr;
  btOverlappingPairCache* cache = nullptr;
  bool process(const btBroadphaseProxy* other) override {
    if (other != proxy) cache->addOverlappingPair(proxy, const_cast<btBroadphaseProxy*>(other));
    return true;
  }
};

// Wakes every body whose box overlaps a region (a static collider moved).
struct WakeInBox final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* other) override {
    auto* object = static_cast<btCollisionObject*>(other->m_clientObject);
    if (!object->isStaticObject()) object->activate(true);
    return true;
  }
};

// What a ray or sweep query may hit: proxies whose group is in the mask
// (triggers only when asked), and within a compound the part whose own
// layer is in the mask.
struct QueryFilter {
  uint32_t mask;
  bool hitTriggers;

  bool Accepts(const btBroadphaseProxy* proxy) const {
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const BodyRecord* body = RecordOf(proxy);
    return body != nullptr && (hitTriggers || !body->trigger);
  }

  // The collider part that was hit, or null when the hit does not count.
  const ColliderRecord* PartHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shape) const {
    const BodyRecord* body = RecordOf(object);
    if (body == nullptr) return nullptr;
    const ColliderRecord* part = PartOf(*body, shape != nullptr ? shape->m_triangleIndex : -1);
    return part != nullptr && ((1u << part->layer) & mask) != 0 ? part : nullptr;
  }
};

// Closest hit of a ray among the colliders on the mask's layers.
struct RayQuery final : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  const ColliderRecord* hit = nullptr;
  btVector3 normal{0, 0, 0};

  RayQuery(uint32_t layerMask, bool triggers) : filter{layerMask, triggers} {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    const ColliderRecord* part = filter.PartHit(result.m_collisionObject, result.m_localShapeInfo);
    if (part == nullptr) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit = part;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
};

// Closest hit of a swept sphere, the same way.
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  const ColliderRecord* hit = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  SweepQuery(uint32_t layerMask, bool triggers) : filter{layerMask, triggers} {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    const ColliderRecord* part = filter.PartHit(result.m_hitCollisionObject, result.m_localShapeInfo);
    if (part == nullptr) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    hit = part;
    point = result.m_hitPointLocal;  // already in world space for sweeps
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
};

// The damping Bullet applies per second, from a drag coefficient: both
// slow a body by about drag x dt per step.
btScalar Damping(float drag) { return static_cast<btScalar>(1.0 - std::exp(-static_cast<double>(drag))); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

struct PhysicsSystem::Impl {
  // Declared in construction order; destroyed world first.
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  PairFilter filter;
  detail::PhysicsSettings settings;

  bool measuringSteps = false;
  double measuredStepSeconds = 0.0;
  int measuredSteps = 0;

  std::vector<ColliderRecord*> colliders;  // live
  std::vector<BodyRecord*> bodies;         // live rigidbodies
  std::vector<ColliderRecord*> pendingColliders;
  std::vector<BodyRecord*> pendingBodies;
  std::vector<BodyRecord*> staleBodies;
  std::vector<Rigidbody*> changedBodies;
  bool allFiltersStale = false;
  uint64_t seenLayerChanges = 0;  // GameObject::layerChanges() at the last sync
  detail::ContactTracker contacts;
  detail::RayCandidates rays;

  // Bullet's memory goes to the pool from the first shape on: a block must
  // be freed by the allocator that made it.
  Impl() {
    static const bool routed = [] {
      btAlignedAllocSetCustom(BulletAllocate, BulletFree);
      return true;
    }();
    (void)routed;
  }
  ~Impl() { DestroyWorld(); }

  // ---- the world ----

  void EnsureWorld() {
    if (world) return;
    gCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesMayTouch;
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(ToBt(settings.gravity));
    // Only moving bodies need their boxes refreshed each step; moved static
    // objects are refreshed one by one.
    world->setForceUpdateAllAabbs(false);
  }

  // Only with nothing in the world: records of inactive components keep
  // their Bullet objects, which belong to no world.
  void DestroyWorld() {
    rays.Forget();
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
  }

  bool Idle() const {
    return colliders.empty() && bodies.empty() && pendingColliders.empty() && pendingBodies.empty() &&
           contacts.empty();
  }

  // Every body enters and leaves the world here, so the ray candidates
  // hear of each change on their layers.
  void Enter(btRigidBody& body, int group, int mask) {
    world->addRigidBody(&body, group, mask);
    rays.Changed(static_cast<uint32_t>(group));
  }

  void Leave(btRigidBody& body) {
    if (const btBroadphaseProxy* proxy = body.getBroadphaseHandle()) {
      rays.Changed(static_cast<uint32_t>(proxy->m_collisionFilterGroup));
    }
    world->removeRigidBody(&body);
  }

  // Bullet's own ray test walks both broadphase trees past every body near
  // the ray. A mask that only a few bodies' layers meet (islands and sea
  // under a probe) has them listed here instead.
  void CastRay(const btVector3& from, const btVector3& to, RayQuery& query) {
    const std::vector<btCollisionObject*>* few = rays.Find(query.filter.mask, *world);
    if (few == nullptr) {
      world->rayTest(from, to, query);
      return;
    }
    detail::RayCandidates::Cast<btCollisionWorld::RayResultCallback>(*few, from, to, query);
  }

  // ---- small helpers ----

  static Rigidbody* ResolveOwner(const Collider& collider) {
    for (Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
      Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
      if (body != nullptr && body->_record != nullptr && body->_record->live && body->_record->inWorld) return body;
    }
    return nullptr;
  }

  static void BuildChain(ColliderRecord& r) {
    r.chain.clear();
    Transform* stop = r.owner != nullptr ? r.owner->transform() : nullptr;
    Transform* t = r.transform;
    if (t == stop) return;
    for (t = t->parent(); t != nullptr; t = t->parent()) {
      r.chain.push_back(t);
      if (t == stop) break;
    }
  }

  // True when the collider now hangs under other parents than when placed.
  static bool ChainChanged(const ColliderRecord& r) {
    Transform* t = r.transform->parent();
    for (Transform* expected : r.chain) {
      if (t != expected) return true;
      t = t->parent();
    }
    return r.owner == nullptr && t != nullptr;
  }

  static btTransform WorldPose(const ColliderRecord& r) {
    const Transform* t = r.transform;
    const Quaternion rotation = t->rotation();
    return Pose(t->position() + rotation * r.scaled.center, rotation);
  }

  // The collider's pose in its owner's body, from the local transforms
  // between them: exact however the body moves.
  static btTransform RelativePose(const ColliderRecord& r) {
    const Transform* stop = r.owner->transform();
    const Transform* t = r.transform;
    Vector3 point = r.scaled.localCenter;
    Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (; t != nullptr && t != stop; t = t->parent()) {
      point = t->localPosition() + t->localRotation() * (t->localScale() * point);
      rotation = t->localRotation() * rotation;
    }
    return Pose(stop->lossyScale() * point, glm::normalize(rotation));
  }

  void MarkStale(BodyRecord& b, bool mass, bool filterToo) {
    b.massStale = b.massStale || mass;
    b.filterStale = b.filterStale || filterToo;
    if (!b.staleQueued) {
      b.staleQueued = true;
      staleBodies.push_back(&b);
    }
  }

  void Queue(ColliderRecord& r) {
    if (r.queued) return;
    r.queued = true;
    pendingColliders.push_back(&r);
  }

  // ---- shapes ----

  // Builds the collider's shape for the given scale; false when it has
  // nothing to build (a mesh collider without triangles).
  static bool BuildShape(ColliderRecord& r, const Vector3& scale) {
    r.shape.reset();
    r.meshShape.reset();
    r.triangles.reset();
    r.shapeStale = false;
    r.builtScale = scale;
    r.scaled = detail::ScaleShape(r.collider->shape(), scale);
    const detail::ScaledShape& s = r.scaled;
    switch (s.kind) {
      case ColliderShape::Kind::Sphere:
        r.shape = std::make_unique<btSphereShape>(s.radius);
        break;
      case ColliderShape::Kind::Capsule:
        if (s.direction == 0) {
          r.shape = std::make_unique<btCapsuleShapeX>(s.radius, s.segment);
        } else if (s.direction == 2) {
          r.shape = std::make_unique<btCapsuleShapeZ>(s.radius, s.segment);
        } else {
          r.shape = std::make_unique<btCapsuleShape>(s.radius, s.segment);
        }
        break;
      case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
        // The margin lies inside a box; a thin box needs a thinner one.
        const float thinnest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        box->setMargin(std::min(kBoxMargin, 0.5f * thinnest));
        r.shape = std::move(box);
        break;
      }
      case ColliderShape::Kind::Mesh: {
        if (s.mesh == nullptr || s.mesh->triangleCount() == 0) return false;
        r.triangles = std::make_unique<btTriangleMesh>();
        const std::vector<Vector3>& v = s.mesh->vertices();
        const std::vector<int>& index = s.mesh->triangles();
        r.triangles->preallocateVertices(static_cast<int>(index.size()));
        for (size_t i = 0; i + 2 < index.size(); i += 3) {
          r.triangles->addTriangle(ToBt(v[index[i]]), ToBt(v[index[i + 1]]), ToBt(v[index[i + 2]]));
        }
        auto mesh = std::make_unique<btBvhTriangleMeshShape>(r.triangles.get(), true);
        if (s.meshScale == Vector3(1.0f)) {
          r.shape = std::move(mesh);
        } else {
          r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh.get(), ToBt(s.meshScale));
          r.meshShape = std::move(mesh);
        }
        break;
      }
      case ColliderShape::Kind::ConvexMesh: {
        if (s.mesh == nullptr || s.mesh->vertexCount() == 0) return false;
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& point : s.mesh->vertices()) hull->addPoint(ToBt(point), false);
        hull->recalcLocalAabb();
        hull->setLocalScaling(ToBt(s.meshScale));
        r.shape = std::move(hull);
        break;
      }
      case ColliderShape::Kind::Plane:
        r.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
        break;
    }
    r.shape->setUserPointer(&r);
    return true;
  }

  // Takes, with a new record, the memory its first placement needs: a
  // pooled object first placed mid-battle then allocates nothing (a shape
  // rebuilt at another scale or size reuses its block in the pool). Mesh
  // shapes are left for the placement: their trees cost more to build.
  static void Prepare(ColliderRecord& r) {
    r.chain.reserve(kChainReserve);
    const ColliderShape::Kind kind = r.collider->shape().kind;
    if (kind != ColliderShape::Kind::Mesh && kind != ColliderShape::Kind::ConvexMesh) {
      BuildShape(r, r.transform->lossyScale());
    }
  }

  // ---- filters and mass ----

  void Filter(const BodyRecord& b, int& group, int& mask) const {
    uint32_t g = 0;
    uint32_t m = 0;
    auto add = [&](const ColliderRecord& r) {
      g |= 1u << r.layer;
      m |= settings.LayerCollisionMask(r.layer);
    };
    if (b.single != nullptr) add(*b.single);
    for (const ColliderRecord* child : b.children) add(*child);
    group = static_cast<int>(g);
    mask = static_cast<int>(m);
  }

  // New group and mask in place: pairs the filter now refuses are dropped,
  // new ones made, and pairs that stay keep their contacts.
  void RefreshFilter(BodyRecord& b) {
    btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    if (proxy == nullptr) return;
    const int oldGroup = proxy->m_collisionFilterGroup;
    Filter(b, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
    if (proxy->m_collisionFilterGroup != oldGroup) {
      rays.Changed(static_cast<uint32_t>(oldGroup | proxy->m_collisionFilterGroup));
    }
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    RejectedPairs rejected;
    rejected.proxy = proxy;
    cache->processAllOverlappingPairs(&rejected, dispatcher.get());
    OverlapPairing pairing;
    pairing.proxy = proxy;
    pairing.cache = cache;
    broadphase->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, pairing);
  }

  void ApplyGravity(BodyRecord& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb._useGravity && !rb._isKinematic) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(ToBt(settings.gravity));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }

  // Mass, inertia, kind, damping, gravity and constraints of a rigidbody's
  // Bullet body. A kinematic body keeps no static flag, so Bullet still
  // lets it fall asleep when it stops moving.
  void ApplySettings(BodyRecord& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                     btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb._isKinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
      btVector3 inertia(0, 0, 0);
      if (b.children.empty()) {
        inertia.setValue(0.1f * rb._mass, 0.1f * rb._mass, 0.1f * rb._mass);  // a ball of radius 0.5
      } else {
        body.getCollisionShape()->calculateLocalInertia(rb._mass, inertia);
      }
      body.setMassProps(rb._mass, inertia);
      body.setCollisionFlags(flags);
    }
    body.updateInertiaTensor();
    body.setDamping(Damping(rb._drag), Damping(rb._angularDrag));
    body.setLinearFactor(ToBt(rb.LinearFactor()));
    body.setAngularFactor(ToBt(rb.AngularFactor()));
    ApplyGravity(b);
    b.dynamic = !rb._isKinematic;
  }

  void ApplyStale() {
    if (allFiltersStale) {
      allFiltersStale = false;
      for (BodyRecord* b : bodies) MarkStale(*b, false, true);
      for (ColliderRecord* r : colliders) {
        if (r->own && r->own->inWorld) MarkStale(*r->own, false, true);
      }
    }
    for (size_t i = 0; i < staleBodies.size(); ++i) {
      BodyRecord& b = *staleBodies[i];
      b.staleQueued = false;
      if (b.inWorld) {
        if (b.massStale && b.kind == BodyRecord::Kind::Rigidbody) {
          UseShape(b, FittingShape(b));
          ApplySettings(b);
          world->updateSingleAabb(b.body.get());
          b.body->activate(true);
        }
        if (b.filterStale) RefreshFilter(b);
      }
      b.massStale = false;
      b.filterStale = false;
    }
    staleBodies.clear();
  }

  // A body whose one collider sits centred on its own object uses that
  // shape itself: pairs with compounds cost more, and Bullet allocates for
  // each one that comes or goes.
  static btCollisionShape* FittingShape(const BodyRecord& b) {
    if (b.children.size() == 1) {
      const ColliderRecord& only = *b.children.front();
      if (only.ownerOnSelf && only.relative == btTransform::getIdentity()) return only.shape.get();
    }
    return b.compound.get();
  }

  void UseShape(BodyRecord& b, btCollisionShape* shape) {
    btRigidBody& body = *b.body;
    if (body.getCollisionShape() == shape) return;
    if (!b.inWorld) {
      body.setCollisionShape(shape);
      return;
    }
    // A new shape needs new collision algorithms: out of the world and back.
    Leave(body);
    body.setCollisionShape(shape);
    int group = 0;
    int mask = 0;
    Filter(b, group, mask);
    Enter(body, group, mask);
    ApplyGravity(b);
    body.activate(true);
  }

  // ---- placing colliders ----

  void Place(ColliderRecord& r) {
    Collider& c = *r.collider;
    Transform* t = c.transform();
    r.owner = ResolveOwner(c);
    r.ownerOnSelf = r.owner != nullptr && r.owner->gameObject() == c.gameObject();
    BuildChain(r);
    r.layer = c.gameObject()->layer();
    r.trigger = c.isTrigger();
    r.matrix = t->localToWorldMatrix();
    const Vector3 scale = t->lossyScale();
    if ((r.shapeStale || scale != r.builtScale || !r.shape) && !BuildShape(r, scale)) return;
    if (r.owner != nullptr && !r.trigger && !r.scaled.concave()) {
      AddChild(r, *r.owner->_record);
    } else {
      PlaceAlone(r);
    }
  }

  void AddChild(ColliderRecord& r, BodyRecord& b) {
    r.relative = RelativePose(r);
    b.compound->addChildShape(r.relative, r.shape.get());
    r.childIndex = static_cast<int>(b.children.size());
    b.children.push_back(&r);
    r.body = &b;
    MarkStale(b, true, true);
  }

  void PlaceAlone(ColliderRecord& r) {
    if (!r.own) {
      r.own = std::make_unique<BodyRecord>();
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
      info.m_friction = kFriction;
      r.own->body = std::make_unique<btRigidBody>(info);
      r.own->body->setUserPointer(r.own.get());
      r.own->single = &r;
    }
    BodyRecord& b = *r.own;
    btRigidBody& body = *b.body;
    body.setCollisionShape(r.shape.get());
    b.kind = r.owner != nullptr ? BodyRecord::Kind::Follower : BodyRecord::Kind::Static;
    b.rb = r.owner;
    b.trigger = r.trigger;
    b.dynamic = r.owner != nullptr && !r.owner->_isKinematic;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                             btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= r.owner != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    body.setCollisionFlags(flags);
    const btTransform pose = WorldPose(r);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    int group = 0;
    int mask = 0;
    Filter(b, group, mask);
    Enter(body, group, mask);
    // A follower stays awake so that it meets bodies that sleep (a trigger
    // on a character over a standing animal); a static object sleeps.
    body.forceActivationState(r.owner != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    b.inWorld = true;
    r.body = &b;
    r.childIndex = -1;
  }

  void Unplace(ColliderRecord& r) {
    if (r.body == nullptr) return;
    BodyRecord& b = *r.body;
    if (r.childIndex >= 0) {
      // Bullet moves the last child into the freed slot; so do we.
      const int index = r.childIndex;
      b.compound->removeChildShapeByIndex(index);
      ColliderRecord* last = b.children.back();
      b.children[index] = last;
      last->childIndex = index;
      b.children.pop_back();
      // The body may be using this shape itself, which may now be freed.
      if (b.body->getCollisionShape() == r.shape.get()) UseShape(b, b.compound.get());
      MarkStale(b, true, true);
    } else if (b.inWorld) {
      Leave(*b.body);
      b.inWorld = false;
    }
    r.body = nullptr;
    r.childIndex = -1;
  }

  void Replace(ColliderRecord& r) {
    Unplace(r);
    Place(r);
  }

  // ---- rigidbodies ----

  void AddBody(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    if (!b.body) {
      b.compound = std::make_unique<btCompoundShape>(true, 0);
      btRigidBody::btRigidBodyConstructionInfo info(rb._mass, nullptr, b.compound.get());
      info.m_friction = kFriction;
      b.body = std::make_unique<btRigidBody>(info);
      b.body->setUserPointer(&b);
      b.body->setFlags(0);  // no gyroscopic forces: they would turn frozen axes
    }
    rb._sleeping = false;
    rb._changes &= Rigidbody::kForces | Rigidbody::kWake | Rigidbody::kSleep;

    btRigidBody& body = *b.body;
    Transform* t = b.transform;
    b.matrix = t->localToWorldMatrix();
    b.moved = false;
    const btTransform pose = Pose(t->position(), t->rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.clearForces();
    ApplySettings(b);
    const bool moving = !rb._isKinematic;
    body.setLinearVelocity(moving ? ToBt(rb._velocity) : btVector3(0, 0, 0));
    body.setAngularVelocity(moving ? ToBt(rb._angularVelocity) : btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    int group = 0;
    int mask = 0;
    Filter(b, group, mask);
    Enter(body, group, mask);
    ApplyGravity(b);  // adding a body sets the world's gravity on it
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
    b.inWorld = true;
    b.wasActive = true;
    if (rb._changes != 0) QueueChanged(rb);
  }

  void RemoveBody(BodyRecord& b) {
    if (!b.inWorld) return;
    Leave(*b.body);
    b.inWorld = false;
  }

  // The colliders under a newly live rigidbody may now belong to it.
  void ClaimSubtree(GameObject& object) {
    for (Component* component : object.components()) {
      auto* collider = dynamic_cast<Collider*>(component);
      if (collider == nullptr || collider->_record == nullptr || !collider->_record->live) continue;
      Unplace(*collider->_record);
      Queue(*collider->_record);
    }
    for (int i = 0, n = object.childObjectCount(); i < n; ++i) ClaimSubtree(*object.childObject(i));
  }

  void QueueChanged(Rigidbody& rb) {
    if (rb._queued) return;
    rb._queued = true;
    changedBodies.push_back(&rb);
  }

  void PushChanges() {
    for (Rigidbody* rb : changedBodies) {
      rb->_queued = false;
      const uint32_t changes = rb->_changes;
      rb->_changes = 0;
      BodyRecord* b = rb->_record;
      if (b == nullptr || !b->inWorld) continue;
      btRigidBody& body = *b->body;
      if ((changes & Rigidbody::kKinematic) != 0) {
        Leave(body);
        ApplySettings(*b);
        int group = 0;
        int mask = 0;
        Filter(*b, group, mask);
        Enter(body, group, mask);
        ApplyGravity(*b);
        body.setLinearVelocity(rb->_isKinematic ? btVector3(0, 0, 0) : ToBt(rb->_velocity));
        body.setAngularVelocity(rb->_isKinematic ? btVector3(0, 0, 0) : ToBt(rb->_angularVelocity));
        body.activate(true);
        // What rides on it changes kind too.
        for (ColliderRecord* r : colliders) {
          if (r->own && r->own->inWorld && r->own->rb == rb) {
            r->own->dynamic = !rb->_isKinematic;
            MarkStale(*r->own, false, true);
          }
        }
      } else if ((changes & Rigidbody::kSettings) != 0) {
        ApplySettings(*b);
        body.activate(true);
      }
      if (!rb->_isKinematic) {
        if ((changes & Rigidbody::kVelocity) != 0) {
          const btVector3 v = ToBt(rb->_velocity);
          if (v != body.getLinearVelocity()) {
            body.setLinearVelocity(v);
            if (!v.isZero()) body.activate(true);
          }
        }
        if ((changes & Rigidbody::kAngularVelocity) != 0) {
          const btVector3 w = ToBt(rb->_angularVelocity);
          if (w != body.getAngularVelocity()) {
            body.setAngularVelocity(w);
            if (!w.isZero()) body.activate(true);
          }
        }
        if ((changes & Rigidbody::kForces) != 0) {
          body.applyCentralForce(ToBt(rb->_force));
          body.applyTorque(ToBt(rb->_torque));
          body.applyCentralImpulse(ToBt(rb->_impulse));
          body.applyTorqueImpulse(ToBt(rb->_angularImpulse));
          body.activate(true);
        }
      }
      rb->_force = rb->_torque = rb->_impulse = rb->_angularImpulse = Vector3(0.0f);
      if ((changes & Rigidbody::kSleep) != 0) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
      } else if ((changes & Rigidbody::kWake) != 0) {
        body.activate(true);
      }
    }
    changedBodies.clear();
    ApplyStale();
  }

  // ---- bringing the world up to date ----

  void ApplyPending() {
    if (pendingBodies.empty() && pendingColliders.empty() && staleBodies.empty() && !allFiltersStale) return;
    EnsureWorld();
    for (size_t i = 0; i < pendingBodies.size(); ++i) {
      BodyRecord& b = *pendingBodies[i];
      b.queued = false;
      if (!b.live || b.inWorld) continue;
      AddBody(b);
      ClaimSubtree(*b.rb->gameObject());
    }
    pendingBodies.clear();
    for (size_t i = 0; i < pendingColliders.size(); ++i) {
      ColliderRecord& r = *pendingColliders[i];
      r.queued = false;
      if (r.live && r.body == nullptr) Place(r);
    }
    pendingColliders.clear();
    ApplyStale();
  }

  // Bodies and colliders follow what game code did to their Transforms.
  // One matrix compare per body and per lone collider when nothing moved;
  // a collider on its body's own object moves with the body.
  void SyncTransforms() {
    for (BodyRecord* b : bodies) {
      b->moved = false;
      if (!b->inWorld || b->transform->UnchangedSince(b->syncedStamp)) continue;
      const Matrix4x4& matrix = b->transform->localToWorldMatrix();
      b->syncedStamp = b->transform->worldStamp();
      if (matrix == b->matrix) continue;
      b->matrix = matrix;
      b->moved = true;
      const btTransform pose = Pose(b->transform->position(), b->transform->rotation());
      btRigidBody& body = *b->body;
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);  // a teleport, not a sweep
      body.activate(true);
      world->updateSingleAabb(&body);
    }
    // Objects take their layers when made: each collider's layer is read
    // again only after some object's layer changed.
    const bool layersChanged = GameObject::layerChanges() != seenLayerChanges;
    seenLayerChanges = GameObject::layerChanges();
    for (size_t i = 0; i < colliders.size(); ++i) {
      ColliderRecord& r = *colliders[i];
      if (r.body == nullptr) continue;
      if (layersChanged) {
        const int layer = r.object->layer();
        if (layer != r.layer) {
          r.layer = layer;
          MarkStale(*r.body, false, true);
        }
      }
      if (r.ownerOnSelf && r.childIndex >= 0) {
        // Moves with its body; only a new scale (seen when the body was
        // moved by hand) needs a new shape.
        if (r.body->moved && r.transform->lossyScale() != r.builtScale) Rebuild(r);
        continue;
      }
      // Nothing on its chain changed since the last look (a new parent up
      // the chain changes the stamp too): what the world holds was derived
      // from these same values.
      if (r.transform->UnchangedSince(r.syncedStamp)) continue;
      if (!r.ownerOnSelf && ChainChanged(r)) {
        Replace(r);
        continue;
      }
      r.syncedStamp = r.transform->worldStamp();
      if (r.childIndex >= 0) {
        if (r.transform->lossyScale() != r.builtScale) {
          Rebuild(r);
        } else {
          MoveChild(r);
        }
        continue;
      }
      const Matrix4x4& matrix = r.transform->localToWorldMatrix();
      if (matrix == r.matrix) continue;
      r.matrix = matrix;
      if (r.transform->lossyScale() != r.builtScale) {
        Rebuild(r);
      } else {
        MoveAlone(r);
      }
    }
    ApplyStale();
  }

  void Rebuild(ColliderRecord& r) {
    r.shapeStale = true;
    Replace(r);
  }

  void MoveChild(ColliderRecord& r) {
    const btTransform relative = RelativePose(r);
    if (relative == r.relative) return;
    r.relative = relative;
    BodyRecord& b = *r.body;
    b.compound->updateChildTransform(r.childIndex, relative, true);
    b.body->activate(true);
    world->updateSingleAabb(b.body.get());
  }

  void MoveAlone(ColliderRecord& r) {
    btRigidBody& body = *r.body->body;
    if (r.body->kind == BodyRecord::Kind::Follower) {
      body.setWorldTransform(WorldPose(r));  // kinematic: Bullet derives its velocity
      return;
    }
    // A static object: wake what sleeps around where it was and where it
    // is, so their contacts are measured again.
    btVector3 oldMin;
    btVector3 oldMax;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), oldMin, oldMax);
    const btTransform pose = WorldPose(r);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    world->updateSingleAabb(&body);
    btVector3 newMin;
    btVector3 newMax;
    body.getCollisionShape()->getAabb(pose, newMin, newMax);
    oldMin.setMin(newMin);
    oldMax.setMax(newMax);
    WakeInBox wake;
    broadphase->aabbTest(oldMin, oldMax, wake);
  }

  // ---- after the step ----

  void WriteBack() {
    for (BodyRecord* b : bodies) {
      if (!b->inWorld) continue;
      const btRigidBody& body = *b->body;
      const bool active = body.isActive();
      if (!active && !b->wasActive) continue;  // asleep, and already known to be
      b->wasActive = active;
      Rigidbody& rb = *b->rb;
      rb._sleeping = !active;
      if (!b->dynamic) continue;
      const btTransform& pose = body.getWorldTransform();
      b->transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      b->matrix = b->transform->localToWorldMatrix();
      rb._velocity = FromBt(body.getLinearVelocity());
      rb._angularVelocity = FromBt(body.getAngularVelocity());
    }
  }

  void CollectTouching() {
    contacts.BeginStep();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
      const int count = manifold->getNumContacts();
      if (count == 0) continue;
      const BodyRecord* b0 = RecordOf(manifold->getBody0());
      const BodyRecord* b1 = RecordOf(manifold->getBody1());
      if (b0 == nullptr || b1 == nullptr) continue;
      const bool onePair = b0->single != nullptr && b1->single != nullptr;
      for (int j = 0; j < count; ++j) {
        const btManifoldPoint& point = manifold->getContactPoint(j);
        if (point.getDistance() > kTouchingDistance) continue;
        const ColliderRecord* c0 = PartOf(*b0, point.m_index0);
        const ColliderRecord* c1 = PartOf(*b1, point.m_index1);
        if (c0 != nullptr && c1 != nullptr) {
          contacts.Touching(c0->collider, c0->id, c0->trigger, c1->collider, c1->id, c1->trigger);
        }
        if (onePair) break;
      }
    }
    contacts.EndStep();
  }

  // ---- registry ----

  static void Unlist(std::vector<ColliderRecord*>& list, ColliderRecord& r) {
    const size_t index = r.liveIndex;
    list[index] = list.back();
    list[index]->liveIndex = index;
    list.pop_back();
  }

  static void Unlist(std::vector<BodyRecord*>& list, BodyRecord& b) {
    const size_t index = b.liveIndex;
    list[index] = list.back();
    list[index]->liveIndex = index;
    list.pop_back();
  }

  void Forget(BodyRecord* b) {
    if (b == nullptr) return;
    std::erase(staleBodies, b);
    std::erase(pendingBodies, b);
  }
};

// ---- PhysicsSystem ----

PhysicsSystem::PhysicsSystem(World& /*world*/) : _impl(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() { return World::CurrentSystem<PhysicsSystem>(); }

PhysicsSystem* PhysicsSystem::Of(const Component& component) { return World::SystemOf<PhysicsSystem>(component); }

PhysicsSystem* PhysicsSystem::Existing(const Component& component) {
  return World::ExistingSystemOf<PhysicsSystem>(component);
}

detail::PhysicsSettings& PhysicsSystem::settings() { return _impl->settings; }

void PhysicsSystem::ColliderEnabled(Collider& collider) {
  Impl& s = *_impl;
  if (collider._record == nullptr) {
    collider._record = new ColliderRecord();
    collider._record->collider = &collider;
    collider._record->object = collider.gameObject();
    collider._record->transform = collider.transform();
    collider._record->id = collider.GetInstanceID();
    collider._record->settings = &s.settings;
    Impl::Prepare(*collider._record);
  }
  ColliderRecord& r = *collider._record;
  if (r.live) return;
  r.live = true;
  r.liveIndex = s.colliders.size();
  s.colliders.push_back(&r);
  s.Queue(r);
}

void PhysicsSystem::ColliderDisabled(Collider& collider) {
  Impl& s = *_impl;
  ColliderRecord* r = collider._record;
  if (r == nullptr || !r->live) return;
  s.contacts.Forget(&collider);
  s.Unplace(*r);
  if (r->queued) {
    std::erase(s.pendingColliders, r);
    r->queued = false;
  }
  Impl::Unlist(s.colliders, *r);
  r->live = false;
}

void PhysicsSystem::ColliderChanged(Collider& collider, bool triggerChanged) {
  Impl& s = *_impl;
  ColliderRecord* r = collider._record;
  if (r == nullptr) return;
  r->shapeStale = true;
  if (!r->live) return;
  if (triggerChanged) s.contacts.Forget(&collider);
  s.Unplace(*r);
  s.Queue(*r);
}

void PhysicsSystem::ColliderDestroyed(Collider& collider) {
  Impl& s = *_impl;
  ColliderRecord* r = collider._record;
  if (r == nullptr) return;
  ColliderDisabled(collider);
  if (r->own) s.Forget(r->own.get());
  collider._record = nullptr;
  delete r;
}

void PhysicsSystem::RigidbodyEnabled(Rigidbody& rb) {
  Impl& s = *_impl;
  if (rb._record == nullptr) {
    rb._record = new BodyRecord();
    rb._record->kind = BodyRecord::Kind::Rigidbody;
    rb._record->rb = &rb;
    rb._record->transform = rb.transform();
  }
  BodyRecord& b = *rb._record;
  if (b.live) return;
  if (b.everLive) {
    // Active again: the body starts at rest.
    rb._velocity = rb._angularVelocity = Vector3(0.0f);
    rb._force = rb._torque = rb._impulse = rb._angularImpulse = Vector3(0.0f);
    rb._changes = 0;
  }
  b.everLive = true;
  b.live = true;
  b.liveIndex = s.bodies.size();
  s.bodies.push_back(&b);
  if (!b.queued) {
    b.queued = true;
    s.pendingBodies.push_back(&b);
  }
}

void PhysicsSystem::RigidbodyDisabled(Rigidbody& rb) {
  Impl& s = *_impl;
  BodyRecord* b = rb._record;
  if (b == nullptr || !b->live) return;
  s.RemoveBody(*b);
  // Its colliders go to the next body up, or become static.
  for (size_t i = 0; i < s.colliders.size(); ++i) {
    ColliderRecord& r = *s.colliders[i];
    if (r.owner == &rb) {
      s.Unplace(r);
      r.owner = nullptr;
      s.Queue(r);
    }
  }
  if (b->queued) {
    std::erase(s.pendingBodies, b);
    b->queued = false;
  }
  if (rb._queued) {
    std::erase(s.changedBodies, &rb);
    rb._queued = false;
  }
  Impl::Unlist(s.bodies, *b);
  b->live = false;
}

void PhysicsSystem::RigidbodyChanged(Rigidbody& rb) {
  if (rb._record != nullptr && rb._record->live) _impl->QueueChanged(rb);
}

void PhysicsSystem::RigidbodyDestroyed(Rigidbody& rb) {
  BodyRecord* b = rb._record;
  if (b == nullptr) return;
  RigidbodyDisabled(rb);
  _impl->Forget(b);
  rb._record = nullptr;
  delete b;
}

void PhysicsSystem::FixedStep(float dt) {
  Impl& s = *_impl;
  if (s.Idle()) return;
  s.ApplyPending();
  if (!s.world) return;
  s.SyncTransforms();
  s.PushChanges();
  if (s.measuringSteps) {
    const auto start = std::chrono::steady_clock::now();
    s.world->stepSimulation(dt, 0, dt);
    s.measuredStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++s.measuredSteps;
  } else {
    s.world->stepSimulation(dt, 0, dt);
  }
  s.WriteBack();
  s.CollectTouching();
  s.contacts.Deliver();
}

void PhysicsSystem::MeasureWorldSteps(bool on) {
  _impl->measuringSteps = on;
  _impl->measuredStepSeconds = 0.0;
  _impl->measuredSteps = 0;
}

double PhysicsSystem::measuredWorldStepSeconds() const { return _impl->measuredStepSeconds; }
int PhysicsSystem::measuredWorldSteps() const { return _impl->measuredSteps; }

void PhysicsSystem::SyncTransforms() {
  Impl& s = *_impl;
  s.ApplyPending();
  if (s.world) s.SyncTransforms();
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            RaycastHit* hit) {
  Impl& s = *_impl;
  if (s.colliders.empty() || !Finite(origin) || !Finite(direction) || !(maxDistance > 0.0f)) return false;
  const float length = std::sqrt(glm::dot(direction, direction));
  if (!(length > 1e-6f)) return false;
  s.ApplyPending();
  if (!s.world) return false;
  const float distance = std::min(maxDistance, Physics::kMaxQueryDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / length * distance);
  RayQuery query(static_cast<uint32_t>(layerMask), s.settings.queriesHitTriggers);
  s.CastRay(from, to, query);
  if (query.hit == nullptr) return false;
  if (hit != nullptr) {
    hit->collider = query.hit->collider;
    hit->distance = query.m_closestHitFraction * distance;
    hit->point = FromBt(from.lerp(to, query.m_closestHitFraction));
    hit->normal = FromBt(query.normal.fuzzyZero() ? btVector3(0, 0, 0) : query.normal.normalized());
  }
  return true;
}

bool PhysicsSystem::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                               int layerMask, RaycastHit* hit) {
  Impl& s = *_impl;
  if (s.colliders.empty() || !Finite(origin) || !Finite(direction) || !(maxDistance > 0.0f) ||
      !std::isfinite(radius)) {
    return false;
  }
  const float length = std::sqrt(glm::dot(direction, direction));
  if (!(length > 1e-6f)) return false;
  s.ApplyPending();
  if (!s.world) return false;
  const float distance = std::min(maxDistance, Physics::kMaxQueryDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / length * distance);
  btSphereShape sphere(std::max(radius, detail::kMinShapeLength));
  SweepQuery query(static_cast<uint32_t>(layerMask), s.settings.queriesHitTriggers);
  s.world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), query);
  if (query.hit == nullptr) return false;
  if (hit != nullptr) {
    hit->collider = query.hit->collider;
    hit->distance = query.m_closestHitFraction * distance;
    hit->point = FromBt(query.point);
    hit->normal = FromBt(query.normal.fuzzyZero() ? btVector3(0, 0, 0) : query.normal.normalized());
  }
  return true;
}

void PhysicsSystem::LayerMatrixChanged() { _impl->allFiltersStale = true; }

void PhysicsSystem::GravityChanged() {
  Impl& s = *_impl;
  if (!s.world) return;
  s.world->setGravity(ToBt(s.settings.gravity));
  // Bullet only reaches the awake bodies; sleeping ones get it here.
  for (BodyRecord* b : s.bodies) {
    if (b->inWorld) s.ApplyGravity(*b);
  }
}

int PhysicsSystem::colliderCount() const { return static_cast<int>(_impl->colliders.size()); }
int PhysicsSystem::rigidbodyCount() const { return static_cast<int>(_impl->bodies.size()); }
int PhysicsSystem::touchingPairCount() const { return static_cast<int>(_impl->contacts.pairCount()); }

}  // namespace engine
