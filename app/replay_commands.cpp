/*
 * Watches or verifies a replay file, both by way of Prepare, which loads it, applies its options,
 * opens the display and checks that it fits. Watching reports through ReportWarning and ReportInfo
 * and puts the caller's options back at the end. Verifying prints its verdict to stdout and its
 * errors to stderr.
 */
#include "app/replay_commands.h"

#include <cstdio>

#include "display/display_device.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "play/watch_replay.h"
#include "replay/replay_reader.h"
#include "services/play_state.h"
#include "services/report.h"

namespace {

// The replay loaded, its options applied and the assets loaded with them
// (the data's digest is that of the archives as they are then); false with
// the message when it cannot be played here. Without its display or its
// assets the program cannot go on.
bool Prepare(cReplay& replay, const std::string& name, const std::string& path, bool windowed, std::string& message) {
    std::string why;
    if (!replay.Load(path, why)) {
        message = name + ": " + why;
        return false;
    }
    // The options must be in force before the display opens, since the assets are loaded under
    // them; ReplayFitsHere comes last because it needs the loaded data.
    ApplyGameOptions(replay.Header().setup.options);
    EndOnFailure(OpenPlayDisplay(windowed));
    return ReplayFitsHere(replay, name, message);
}

}  // namespace

int WatchReplayFile(const std::string& name, const std::string& path, bool windowed) {
    // Taken before Prepare, which overwrites the options in force. Each branch below runs on to
    // the end of the function, so they are put back after a failure too.
    const uint8_t own = GameOptionsOfSettings();
    cReplay replay;
    std::string message;
    int code = 0;
    if (!Prepare(replay, name, path, windowed, message)) {
        ReportWarning("%s", message.c_str());
        code = 1;
    } else if (const cResult<int32_t> ended = WatchReplay(replay, replay.Header().levelName); !ended) {
        ReportWarning("%s: %s", name.c_str(), ended.Message().c_str());
        // The notice appears only when playback reached the last recorded step: leaving at step
        // 300 of a cut replay of 500 says nothing.
        code = 1;
    } else if (*ended >= replay.Steps() && replay.Cut()) {
        ReportInfo("%s ends at %s (step %d): the rest of the game was not recorded.", name.c_str(),
                   StepTime(replay.Steps()).c_str(), replay.Steps());
    }
    ApplyGameOptions(own);
    return code;
}

int VerifyReplayFile(const std::string& name, const std::string& path) {
    cReplay replay;
    std::string message;
    if (!Prepare(replay, name, path, false, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    const cResult<cReplayCheck> checked = CheckReplay(replay, replay.Header().levelName);
    if (!checked) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), checked.Message().c_str());
        return 1;
    }
    const cReplayCheck& check = *checked;
    // A difference is reported before the cut is looked at, so a cut replay that also differs
    // names the differing step.
    if (!check.identical) {
        std::printf("%s: step %d (%s) differs: %s\n", name.c_str(), check.step, StepTime(check.step).c_str(),
                    check.what.c_str());
        return 1;
    }
    if (replay.Cut()) {
        std::printf("%s: identical up to step %d (%s), where it is cut off\n", name.c_str(), check.step,
                    StepTime(check.step).c_str());
        return 1;
    }
    std::printf("identical\n");
    return 0;
}
