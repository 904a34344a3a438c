#pragma once

namespace Orvik {

// Puts every piece of the game's process-wide state back to a fresh start,
// for tests. The engine's systems need no reset: each scene is made with a
// fresh World. What resets here is the process state the World does not own
// (engine/core/EngineStatics.h lists it): the clock, resources, layer names
// and random source, the recording platform services (memory preferences, a
// fresh temporary data folder) with the game's identity, fresh analytics
// clients; then the game's own: Config, Utilities, Analytics, the event
// channels and the managers' instances. Call it with no scene alive.
//
// Each class that keeps static state adds its reset here.
void ResetGameStatics();

}  // namespace Orvik
