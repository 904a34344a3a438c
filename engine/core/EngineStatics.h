#pragma once

namespace engine {

// The engine's systems belong to a World, one per scene (see World.h): a new
// scene is a new engine, and nothing needs resetting for that. What stays
// process-wide, and why:
//   Log             the sink and captures: the program's output, which
//                   outlives every World.
//   Time            the program's one clock (it feeds it: wall time or exact
//                   steps); a World counts its own frames (tickSerial).
//   Random          the one seedable source of the process: a replay seeds it
//                   before its scene exists.
//   Screen          the size of the device's screen.
//   Resources       the content's prefabs, registered before the scene is
//                   made and kept across its reloads.
//   LayerMask       the layer names, project settings that the program's
//                   content names once.
//   Platform        the program's identity and data folder rule, and the
//                   device services used before any World exists or by a
//                   World that was handed none (see WorldServices);
//                   AnalyticsServices likewise.
//   Bullet's memory the physics library's allocation hook is global to the
//                   process, so its block pool is too.
//   Scene::current  which scene (and so which World) the static front doors
//                   act on.
//
// ResetEngineStatics puts the engine's share of these back to a fresh
// start, for tests: the clock, the resource store, the layer names, the
// random source's default seed state and the screen size. Call it with no
// scene alive (or before making the test's scene).
void ResetEngineStatics();

}  // namespace engine
