#pragma once

namespace engine {

class Behaviour;

// How an engine component (collider, rigidbody, renderer, camera, audio
// source, animator) keeps its system's registry in step with its life. The
// scene calls these beside the lifecycle callbacks, never through a virtual
// a game class could override: a game subclass of an engine component may
// define OnEnable / OnDisable / OnDestroy freely without unregistering it.
//
// enabled:   the behaviour became active and enabled (before its OnEnable);
// disabled:  it stopped being active and enabled (after its OnDisable);
// destroyed: it is about to be freed (after its OnDestroy), whether or not it
//            ever woke; the object is still whole.
// Any of the three may be null.
struct SystemHooks {
  void (*enabled)(Behaviour& behaviour) = nullptr;
  void (*disabled)(Behaviour& behaviour) = nullptr;
  void (*destroyed)(Behaviour& behaviour) = nullptr;
};

}  // namespace engine
