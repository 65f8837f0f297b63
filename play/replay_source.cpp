/*
 * Feeds a replay's records to the play loop through a cursor, while the watcher's keys set flags
 * and a seek target that the loop asks for on each pass.
 */
#include "play/replay_source.h"

#include <algorithm>

#include "input/local_input.h"
#include "play/game.h"
#include "services/game_clock.h"

cReplaySource::cReplaySource(const cReplay& replay)
    : replay_(replay), cursor_(std::make_unique<cReplayCursor>(replay)) {}

bool cReplaySource::Next(cInputRecord& record) { return cursor_->Next(record); }

void cReplaySource::Key(int virtualKey, bool) {
    // Seeks add up: pressed twice, twenty seconds.
    const int32_t seek = kSeekSeconds * kStepsPerSecond;
    // A target still waiting is the starting point: at step 3000, Left twice gives 2400, then
    // 1800. Results stay within 0 and the replay's length.
    const int32_t from = target_ >= 0 ? target_ : gGame.step;
    if (virtualKey == kKeyEscape)
        escaped_ = true;
    else if (virtualKey == kKeyPause)
        held_ = !held_;
    else if (virtualKey == kKeyLeft)
        target_ = std::max(0, from - seek);
    else if (virtualKey == kKeyRight)
        target_ = std::min(replay_.Steps(), from + seek);
}

int cReplaySource::Pace() {
    if (held_) return 0;
    ReadKeyboard(gGame.step);
    return KeyHeld(kKeyTab) ? kHurriedPace : 1;
}

int32_t cReplaySource::SeekTarget() {
    const int32_t target = target_;
    // Taking the target clears it, so that one seek is carried out once.
    target_ = -1;
    return target;
}

void cReplaySource::Rewind() { cursor_ = std::make_unique<cReplayCursor>(replay_); }

bool cReplaySource::Ended() const { return escaped_ || cursor_->Step() >= replay_.Steps(); }
