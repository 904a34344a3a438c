#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;

namespace detail {

// The frame callbacks a behaviour class may define; the scene calls each only
// on the behaviours whose class defines it.
enum BehaviourPhase : uint8_t {
  kStartPhase = 1,
  kFixedUpdatePhase = 2,
  kUpdatePhase = 4,
  kLateUpdatePhase = 8,
  kAllPhases = 15,
};

// Derives from T only to name its members: inside a class derived from T,
// T's protected overrides are accessible. &CallbackProbe::Update names the
// Update that T sees; its type is a pointer to a member of the class that
// declares it, so it is `void (Behaviour::*)()` exactly when no class
// between Behaviour and T overrides it. A name that cannot be formed that
// way (a private override, an overload set) counts as defined.
template <class T>
struct CallbackProbe : T {
  using Inherited = void (Behaviour::*)();

  static constexpr bool DefinesStart() {
    if constexpr (requires { &CallbackProbe::Start; }) {
      return !std::is_same_v<decltype(&CallbackProbe::Start), Inherited>;
    } else {
      return true;
    }
  }
  static constexpr bool DefinesFixedUpdate() {
    if constexpr (requires { &CallbackProbe::FixedUpdate; }) {
      return !std::is_same_v<decltype(&CallbackProbe::FixedUpdate), Inherited>;
    } else {
      return true;
    }
  }
  static constexpr bool DefinesUpdate() {
    if constexpr (requires { &CallbackProbe::Update; }) {
      return !std::is_same_v<decltype(&CallbackProbe::Update), Inherited>;
    } else {
      return true;
    }
  }
  static constexpr bool DefinesLateUpdate() {
    if constexpr (requires { &CallbackProbe::LateUpdate; }) {
      return !std::is_same_v<decltype(&CallbackProbe::LateUpdate), Inherited>;
    } else {
      return true;
    }
  }
};

// The phases T defines, decided at compile time; a final class cannot be
// probed and counts as defining all of them.
template <class T>
constexpr uint8_t PhasesDefinedBy() {
  if constexpr (std::is_final_v<T>) {
    return kAllPhases;
  } else {
    using Probe = CallbackProbe<T>;
    return static_cast<uint8_t>((Probe::DefinesStart() ? kStartPhase : 0) |
                                (Probe::DefinesFixedUpdate() ? kFixedUpdatePhase : 0) |
                                (Probe::DefinesUpdate() ? kUpdatePhase : 0) |
                                (Probe::DefinesLateUpdate() ? kLateUpdatePhase : 0));
  }
}

}  // namespace detail
}  // namespace engine
