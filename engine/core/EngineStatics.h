#pragma once

namespace engine {

// Puts the engine's process-wide state back to a fresh start, for tests:
// the clock (Time), the resource store (Resources::Clear), the layer names,
// the random source (Random::ResetStatics: the default seed state) and the
// screen size.
// Call it with no scene alive (or before making the test's scene).
void ResetEngineStatics();

}  // namespace engine
