/*
 * Hands the reset to each static system in turn, so state added to one belongs in its own reset.
 */
#include "engine/core/EngineStatics.h"

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

void ResetEngineStatics() {
  Time::ResetStatics();
  Resources::Clear();
  LayerMask::ResetToDefaults();
  Random::ResetStatics();
  Screen::ResetStatics();
}

}  // namespace engine
