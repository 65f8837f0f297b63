#pragma once
// When the steps of the world fall due: step n at n x 1000 / 60 ms after the
// start on the machine's clock, however often the loop comes round. After a
// stall (the window dragged, the machine busy) only a few steps run at
// once and the time beyond them is dropped, so that the game slows down
// for a moment instead of racing through what it missed.

#include <cstdint>

// The most steps one pass of the loop runs.
inline constexpr int kMostStepsAtOnce = 4;

class cStepPacer {
public:
    // Step 0 falls due now.
    void Start(uint32_t now);
    // How many steps have fallen due since the last call, at most
    // kMostStepsAtOnce; they count as taken.
    int Due(uint32_t now);
    // Steps that fell due but could not run (their input had not come):
    // they fall due again at once.
    void GiveBack(int steps);
    // Milliseconds until the next step falls due (0 when it is due now).
    uint32_t UntilNext(uint32_t now) const;

private:
    uint32_t start_ = 0;  // the machine's time of step 0 of this second
    int taken_ = 0;       // steps taken in this second, 0..59
};
