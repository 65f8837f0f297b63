#include "services/game_clock.h"

#include "platform/platform.h"

cGameClock gGameClock;

namespace {

uint32_t Now() { return platform::gMachine.clock->Milliseconds(); }

// Books the time since the last reading, unless paused.
void Book(uint32_t now) {
    if (!gGameClock.paused)
        gGameClock.accumulated = static_cast<int32_t>(static_cast<uint32_t>(gGameClock.accumulated) +
                                                      (now - gGameClock.lastReading));
    gGameClock.lastReading = now;
}

}  // namespace

int32_t ReadClock() {
    Book(Now());
    return gGameClock.accumulated;
}

void PauseClock() {
    Book(Now());
    gGameClock.paused = 1;
}

// Resuming a paused clock skips the whole paused stretch, because the
// reading is taken while still paused.
void ResumeClock() {
    Book(Now());
    gGameClock.paused = 0;
}

void TogglePause() {
    if (gGameClock.paused)
        ResumeClock();
    else
        PauseClock();
}

int32_t ReadTicks() { return ReadClock() >> 4; }

int32_t TicksSince(int32_t& stored) {
    const int32_t now = ReadTicks();
    // The clock wraps like any millisecond counter; differences stay right.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(stored));
    stored = now;
    return elapsed;
}

void ResetGameClock() { gGameClock = cGameClock{}; }
