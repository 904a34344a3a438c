#pragma once

#include <limits>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The physics settings and queries of the current scene's World (see
// World.h): each World has its own, fresh with its scene. It holds every
// active and enabled collider of the scene; it steps once per fixed step (after
// every FixedUpdate) and then sends OnCollisionEnter, OnTriggerEnter and
// OnTriggerExit.
//
// Layers: each collider takes its object's layer. Two colliders touch only
// if the layer collision matrix lets their layers collide (every pair does
// by default); queries take a mask of the layers they may hit instead.
class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  // Casts reach no further than this, whatever their maximum distance.
  static constexpr float kMaxQueryDistance = 1.0e5f;

  // (0, -9.81, 0) by default.
  static Vector3 gravity();
  static void gravity(const Vector3& value);

  // Whether ray and sphere casts hit triggers (true by default).
  static bool queriesHitTriggers();
  static void queriesHitTriggers(bool value);

  // Makes colliders on layers a and b pass through each other (or touch
  // again). Both 0..31; others are refused with an error line. Pairs it
  // parts end at the next step like any others (a trigger sees its exit).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // The first collider on a layer in `layerMask` that the half-line from
  // `origin` along `direction` meets within `maxDistance`. Works as soon as
  // colliders are enabled, before any physics step, at the place they were
  // given when the world last saw their transforms (see SyncTransforms).
  // A zero direction or a distance that is not positive hits nothing.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = DefaultRaycastLayers);
  // The same with a sphere of `radius` swept along the line.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = std::numeric_limits<float>::infinity(),
                         int layerMask = DefaultRaycastLayers);

  // Colliders and bodies are placed at their Transforms before each step;
  // this does it now, for a query right after moving something.
  static void SyncTransforms();
};

}  // namespace engine
