#pragma once

#include "engine/core/Behaviour.h"

namespace Orvik {

// The screen-level user interface on the game's canvas. Empty for now; the
// menu, tap blocker, fader and pop-ups join it later.
class UIController : public engine::Behaviour {};

}  // namespace Orvik
