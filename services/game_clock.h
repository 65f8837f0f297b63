#pragma once
// The game clock: milliseconds of play. The world advances in steps of a
// sixtieth of a second, and the clock moves only when a step begins: it
// reads the same all through a step, whatever the machine's own time does,
// so a game is the same however fast or unevenly the machine draws it.
// A tick is 16 ms (the clock shifted right by 4); 63 ticks count as a second.

#include <cstdint>

inline constexpr int kStepsPerSecond = 60;
inline constexpr int kTicksPerSecond = 63;

struct cGameClock {
    int32_t steps = 0;         // steps run since the game began
    int32_t milliseconds = 0;  // what those steps add up to
    // Set while the game is paused: the play loop runs no steps then.
    int paused = 0;
};
extern cGameClock gGameClock;

// The clock after that many steps: steps x 1000 / 60, truncated. The
// milliseconds wrap like any millisecond counter; differences stay right.
constexpr int32_t StepMilliseconds(int64_t steps) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(steps) * 1000 / kStepsPerSecond));
}

// Read by nearly every object several times a frame, so inline.
inline int32_t ReadClock() { return gGameClock.milliseconds; }
// Begins the next step: the clock moves on by one step.
void StepClock();
// Back to step 0, paused: a game begins here.
void RestartClock();
// Moves the clock on by a stretch of game time outside the steps, for
// checks that need an object at a given moment without running the world.
void AdvanceClock(int32_t milliseconds);
void PauseClock();
void ResumeClock();
void TogglePause();
// The current ticks (ReadClock() >> 4).
inline int32_t ReadTicks() { return ReadClock() >> 4; }
// Ticks since *stored, which then holds the current ticks.
inline int32_t TicksSince(int32_t& stored) {
    const int32_t now = ReadTicks();
    // The clock wraps like any millisecond counter; differences stay right.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(stored));
    stored = now;
    return elapsed;
}
void ResetGameClock();
