#include "services/game_clock.h"

cGameClock gGameClock;

int32_t ReadClock() { return gGameClock.milliseconds; }

void StepClock() {
    // 16 or 17 ms, so that every 60 steps make a second exactly.
    const int32_t length = StepMilliseconds(gGameClock.steps + int64_t{1}) - StepMilliseconds(gGameClock.steps);
    ++gGameClock.steps;
    AdvanceClock(length);
}

void RestartClock() {
    gGameClock.steps = 0;
    gGameClock.milliseconds = 0;
    gGameClock.paused = 1;
}

void AdvanceClock(int32_t milliseconds) {
    gGameClock.milliseconds =
        static_cast<int32_t>(static_cast<uint32_t>(gGameClock.milliseconds) + static_cast<uint32_t>(milliseconds));
}

void PauseClock() { gGameClock.paused = 1; }

void ResumeClock() { gGameClock.paused = 0; }

void TogglePause() { gGameClock.paused = !gGameClock.paused; }

int32_t ReadTicks() { return ReadClock() >> 4; }

int32_t TicksSince(int32_t& stored) {
    const int32_t now = ReadTicks();
    // The clock wraps like any millisecond counter; differences stay right.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(stored));
    stored = now;
    return elapsed;
}

void ResetGameClock() { gGameClock = cGameClock{}; }
