#pragma once

#include <cstdint>

namespace OrvikReplay {

// While a session is recorded or replayed, the wall clock the game reads
// (its player identity, its local-time helpers) is the recording's start
// time plus the game clock, so it reads the same in the replay and the
// game's draws from the random source follow the same path.
void UseRecordedWallClock(int64_t startMilliseconds);
// Back to the system clock.
void UseSystemWallClock();
// The system clock now, in milliseconds since 1970-01-01 UTC.
int64_t SystemWallClockMilliseconds();

// The start of a headless recording's clock: 2025-01-01 00:00 UTC, so one
// seed gives the same recording on every run.
constexpr int64_t headlessClockStart = 1735689600000LL;

}  // namespace OrvikReplay
