#include "play/step_pacer.h"

#include "services/game_clock.h"

void cStepPacer::Start(uint32_t now) {
    start_ = now;
    taken_ = 0;
}

int cStepPacer::Due(uint32_t now) {
    int due = 0;
    while (due <= kMostStepsAtOnce && static_cast<uint32_t>(StepMilliseconds(taken_ + due + 1)) <= now - start_) ++due;
    if (due > kMostStepsAtOnce) {
        // A stall: what lies beyond these steps is dropped, as if the
        // steps had fallen due just now.
        due = kMostStepsAtOnce;
        start_ = now - static_cast<uint32_t>(StepMilliseconds(taken_ + due));
    }
    taken_ += due;
    // The time is counted from the start of the current second, so that
    // the numbers stay small however long a game lasts.
    while (taken_ >= kStepsPerSecond) {
        taken_ -= kStepsPerSecond;
        start_ += 1000;
    }
    return due;
}

void cStepPacer::GiveBack(int steps) {
    taken_ -= steps;
    while (taken_ < 0) {
        taken_ += kStepsPerSecond;
        start_ -= 1000;
    }
}

uint32_t cStepPacer::UntilNext(uint32_t now) const {
    const uint32_t next = static_cast<uint32_t>(StepMilliseconds(taken_ + 1));
    const uint32_t elapsed = now - start_;
    return elapsed >= next ? 0 : next - elapsed;
}
