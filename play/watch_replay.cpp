/*
 * Plays a loaded replay through the game, either in the window or as a check without one.
 * WatchReplay hands the steps to PlayGame through a cReplaySource. CheckReplay begins the same
 * setup itself, feeds the cursor's records to RunStep and stops at the first digest that differs.
 * Both leave the step reached in gGame.step.
 */
#include "play/watch_replay.h"

#include "play/game.h"
#include "play/play_mode.h"
#include "play/replay_source.h"
#include "replay/data_digest.h"
#include "replay/replay_reader.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "sound/sound.h"
#include "world/world_digest.h"

std::string StepTime(int32_t step) {
    const int32_t seconds = step / kStepsPerSecond;
    char text[32];
    // Whole seconds, rounded down, and no hours: 3725 seconds give "62:05".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool ReplayFitsHere(const cReplay& replay, const std::string& file, std::string& message) {
    const cReplayHeader& header = replay.Header();
    if (header.programVersion == ProgramVersion() && header.dataDigest == DataDigest()) return true;
    message = file + " was recorded with version " + header.programVersion + " on other data";
    return false;
}

cResult<int32_t> WatchReplay(const cReplay& replay, const std::string& levelName) {
    cReplaySource source(replay);
    if (cStatus played = PlayGame(replay.Header().setup, levelName, source, nullptr); !played) return played;
    return gGame.step;
}

cResult<cReplayCheck> CheckReplay(const cReplay& replay, const std::string& levelName) {
    // A level that fails returns here, before the sound is muted and the clock resumed, so nothing
    // needs undoing.
    if (cStatus begun = BeginGame(replay.Header().setup, levelName); !begun) return begun;
    ResumeClock();
    gSound.muted = true;
    cReplayCheck check;
    cReplayCursor cursor(replay);
    cInputRecord record;
    while (cursor.Next(record)) {
        RunStep(record);
        // The digest describes the world after the step, so it is asked for once RunStep is done.
        // Steps inside a block have none.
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
        // A cut replay has no recorded winner to compare. The step of the win counts only when
        // somebody won.
        if (!replay.Cut() && (end.winnerSlot != gPlay.winnerSlot || (end.winnerSlot >= 0 && end.winStep != gGame.winStep))) {
            check.identical = false;
            check.what = "the winner";
        }
    }
    gSound.muted = false;
    PauseClock();
    return check;
}
