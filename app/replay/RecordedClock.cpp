/*
 * Swaps the game's wall-clock function pointer between the system clock and one computed from a
 * stored start time plus game time, so a recording and its replay read equal times.
 */
#include "app/replay/RecordedClock.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/services/Utilities.h"

namespace OrvikReplay {

namespace {

int64_t recordedStart = 0;

int64_t RecordedWallClock() {
  // Rounds to the nearest millisecond: 1.0166 s of game time adds 1017.
  return recordedStart + static_cast<int64_t>(std::llround(engine::Time::timeAsDouble() * 1000.0));
}

}  // namespace

void UseRecordedWallClock(int64_t startMilliseconds) {
  recordedStart = startMilliseconds;
  Orvik::Utilities::wallClockMilliseconds = &RecordedWallClock;
}

void UseSystemWallClock() { Orvik::Utilities::wallClockMilliseconds = &Orvik::Utilities::SystemClockMilliseconds; }

int64_t SystemWallClockMilliseconds() { return Orvik::Utilities::SystemClockMilliseconds(); }

}  // namespace OrvikReplay
