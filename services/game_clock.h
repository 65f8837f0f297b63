#pragma once
// The game clock: milliseconds of play, frozen while the game is paused.
// Everything timed in the game reads it, so a pause stops the whole world.
// A tick is 16 ms (the clock shifted right by 4); 63 ticks count as a second.

#include <cstdint>

struct cGameClock {
    int32_t accumulated = 0;
    uint32_t lastReading = 0;
    int paused = 0;
};
extern cGameClock gGameClock;

inline constexpr int kTicksPerSecond = 63;

int32_t ReadClock();
void PauseClock();
void ResumeClock();
void TogglePause();
// The current ticks (ReadClock() >> 4).
int32_t ReadTicks();
// Ticks since *stored, which then holds the current ticks.
int32_t TicksSince(int32_t& stored);
void ResetGameClock();
