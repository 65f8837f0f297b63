#include "play/watch_replay.h"

#include <algorithm>
#include <memory>

#include "input/local_input.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "play/step_source.h"
#include "replay/data_digest.h"
#include "replay/replay_reader.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "sound/sound.h"
#include "world/world_digest.h"

namespace {

// The replay's records, with the watcher's keys: the recorded Pause and
// Escape are in the records themselves.
class cReplaySource : public cStepSource {
public:
    explicit cReplaySource(const cReplay& replay) : replay_(replay), cursor_(std::make_unique<cReplayCursor>(replay)) {}

    bool Next(cInputRecord& record) override { return cursor_->Next(record); }
    void Key(int virtualKey, bool) override {
        const int32_t seek = kSeekSeconds * kStepsPerSecond;
        if (virtualKey == kKeyEscape)
            escaped_ = true;
        else if (virtualKey == kKeyPause)
            held_ = !held_;
        else if (virtualKey == kKeyLeft)
            target_ = std::max(0, (target_ >= 0 ? target_ : gGame.step) - seek);
        else if (virtualKey == kKeyRight)
            target_ = std::min(replay_.Steps(), (target_ >= 0 ? target_ : gGame.step) + seek);
    }
    int Pace() override {
        if (held_) return 0;
        ReadKeyboard(gGame.step);
        return KeyHeld(kKeyTab) ? kHurriedPace : 1;
    }
    int32_t SeekTarget() override {
        const int32_t target = target_;
        target_ = -1;
        return target;
    }
    void Rewind() override { cursor_ = std::make_unique<cReplayCursor>(replay_); }
    bool Ended() const override { return escaped_ || cursor_->Step() >= replay_.Steps(); }

private:
    const cReplay& replay_;
    std::unique_ptr<cReplayCursor> cursor_;
    int32_t target_ = -1;
    bool held_ = false;
    bool escaped_ = false;
};

}  // namespace

std::string StepTime(int32_t step) {
    const int32_t seconds = step / kStepsPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool ReplayFitsHere(const cReplay& replay, const std::string& file, std::string& message) {
    const cReplayHeader& header = replay.Header();
    if (header.programVersion == ProgramVersion() && header.dataDigest == DataDigest()) return true;
    message = file + " was recorded with version " + header.programVersion + " on other data";
    return false;
}

int32_t WatchReplay(const cReplay& replay, const std::string& levelName) {
    cReplaySource source(replay);
    PlayGame(replay.Header().setup, levelName, source, nullptr);
    return gGame.step;
}

cReplayCheck CheckReplay(const cReplay& replay, const std::string& levelName) {
    BeginGame(replay.Header().setup, levelName);
    ResumeClock();
    gSound.muted = true;
    cReplayCheck check;
    cReplayCursor cursor(replay);
    cInputRecord record;
    while (cursor.Next(record)) {
        RunStep(record);
        const cWorldDigest* recorded = cursor.Digest();
        if (!recorded) continue;
        const cWorldDigest replayed = DigestWorld();
        if (replayed == *recorded) continue;
        check.identical = false;
        check.step = gGame.step;
        check.what = DescribeDigestDifference(*recorded, replayed);
        break;
    }
    if (check.identical) {
        check.step = gGame.step;
        const cReplayEnd& end = replay.End();
        if (!replay.Cut() && (end.winnerSlot != gPlay.winnerSlot || (end.winnerSlot >= 0 && end.winStep != gGame.winStep))) {
            check.identical = false;
            check.what = "the winner";
        }
    }
    gSound.muted = false;
    PauseClock();
    return check;
}
