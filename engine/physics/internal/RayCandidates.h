#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Bullet's types are only named here; the sources that use them include
// Bullet's headers.
class btCollisionObject;
class btCollisionWorld;
class btVector3;

namespace engine::detail {

// Short lists of the bodies a ray's layer mask can hit. Bullet's own ray
// test walks both broadphase trees past every body near the ray; a mask
// that only a few bodies' layers meet (a probe for islands and sea) tests
// its listed bodies directly instead.
//
// A list holds the world's bodies whose broadphase group meets the mask.
// It is dropped when a body in one of those layers enters or leaves the
// world or changes layers, and built again at the next ray with that
// mask. A mask that more than kMaxBodies bodies meet keeps Bullet's walk
// from then on. Used by PhysicsSystem only; no game header sees it.
class RayCandidates {
 public:
  static constexpr size_t kMaxBodies = 32;
  static constexpr size_t kMasks = 8;

  RayCandidates();

  // The bodies for `mask`, or null when Bullet's walk should run.
  const std::vector<btCollisionObject*>* Find(uint32_t mask, const btCollisionWorld& world);
  // Bodies in these layers entered, left or changed layers.
  void Changed(uint32_t layers);
  // The world is gone.
  void Forget();

  // Casts the ray at each listed body whose broadphase box it crosses,
  // with the same box test and the same exact test as Bullet's walk, so
  // each body reports the same hits and the closest wins. Only when two
  // bodies are hit at exactly the same distance may the other one win.
  // RayResult is Bullet's btCollisionWorld::RayResultCallback (the one
  // instantiation, in the source): a parameter, as a nested class cannot be
  // declared ahead.
  template <class RayResult>
  static void Cast(const std::vector<btCollisionObject*>& bodies, const btVector3& from, const btVector3& to,
                   RayResult& result);

 private:
  struct List {
    uint32_t mask = 0;
    bool used = false;
    bool valid = false;
    bool broad = false;  // too many bodies: Bullet's walk, for good
    std::vector<btCollisionObject*> bodies;
  };

  static void Build(List& list, const btCollisionWorld& world);

  std::array<List, kMasks> _lists;
  size_t _next = 0;  // the list a new mask takes, in turn
};

}  // namespace engine::detail
