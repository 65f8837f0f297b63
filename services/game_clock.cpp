/*
 * Counts steps and turns them into game time, all in gGameClock. RestartClock leaves the clock
 * paused, ResetGameClock leaves it running.
 */
#include "services/game_clock.h"

cGameClock gGameClock;

// Step 1 adds 16 ms (0 to 16), step 2 adds 17 (16 to 33).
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
    // Added as unsigned, because signed overflow is undefined.
    gGameClock.milliseconds =
        static_cast<int32_t>(static_cast<uint32_t>(gGameClock.milliseconds) + static_cast<uint32_t>(milliseconds));
}

void PauseClock() { gGameClock.paused = 1; }

void ResumeClock() { gGameClock.paused = 0; }

void TogglePause() { gGameClock.paused = !gGameClock.paused; }

void ResetGameClock() { gGameClock = cGameClock{}; }
