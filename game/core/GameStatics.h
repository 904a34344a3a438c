#pragma once

namespace Orvik {

// Puts every piece of the game's process-wide state back to a fresh start,
// for tests: the engine's statics (clock, resources, layers, random source),
// the recording platform services (memory preferences, a fresh temporary
// data folder) with the game's identity, fresh analytics clients, Config,
// Utilities, Analytics, the event channels and the managers' instances. Call
// it with no scene alive.
//
// Each class that keeps static state adds its reset here.
void ResetGameStatics();

}  // namespace Orvik
