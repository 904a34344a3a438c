#pragma once

#include "engine/core/Signal.h"

namespace Orvik {

// The game's broadcast channels are engine signals carrying one value: a send
// calls every listener at once, in subscription order, before it returns; a
// listener keeps its EventConnection as a member, so it stops listening when
// it goes; a throwing listener is logged with the channel's name and the
// others still run.
template <class Value>
using EventChannel = engine::Signal<Value>;

using EventConnection = engine::Connection;

}  // namespace Orvik
