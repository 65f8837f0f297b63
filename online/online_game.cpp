/*
 * Plays a session's game from its setup to its end. It begins the game and the replay, lets
 * RunGame take the steps from a cNetworkSource, and then works out why the play stopped. Linger
 * polls the session for the others' sake, so it comes before Finish.
 */
#include "online/online_game.h"

#include <ctime>
#include <fstream>

#include "input/local_input.h"
#include "online/network_source.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "play/state_dump.h"
#include "platform/platform.h"
#include "replay/data_digest.h"
#include "replay/replay_folder.h"
#include "replay/replay_writer.h"
#include "services/play_state.h"
#include "services/settings.h"

namespace {

// After its last step a machine stays this long at most for the others to
// have what they need of it.
constexpr uint32_t kLingerMs = 3000;

// An empty path means no replay. Tidying to one fewer than replaysKept leaves room for the new
// one: with 10 to keep, 9 stay.
std::string ReplayPath(const cOnlineGameOptions& options, const std::string& levelName) {
    if (!options.recordTo.empty()) return options.recordTo;
    if (gReplays.folder.empty() || gSettings.replaysKept <= 0) return {};
    if (!TidyReplayFolder(gReplays.folder, gSettings.replaysKept - 1)) return {};
    return NewReplayPath(gReplays.folder, levelName, std::time(nullptr));
}

void Linger(cOnlineSession& session) {
    platform::Clock& clock = *platform::gMachine.clock;
    const uint32_t began = clock.Milliseconds();
    // The machine's clock may be a virtual one that only the loop moves:
    // the rounds bound the wait too.
    for (int round = 0; round < 1000 && !session.Delivered(); ++round) {
        // Polling keeps the session's traffic going. 1000 rounds of up to 3 ms come to about the
        // same 3 seconds if the clock stands still.
        session.Poll(3);
        if (clock.Milliseconds() - began >= kLingerMs) break;
    }
}

}  // namespace

cResult<cOnlineGameEnd> PlayOnlineGame(cOnlineSession& session, const cOnlineGameOptions& options) {
    const cGameSetup setup = session.Setup();
    const std::string levelName = session.LevelName();
    if (cStatus begun = BeginGame(setup, levelName); !begun) {
        session.Finish(eSessionEnd::LeftHere);
        return begun.Message().empty() ? cStatus::Failure("The game cannot begin") : begun;
    }
    BeginLocalInput();
    cOnlineGameEnd end;
    end.replayPath = ReplayPath(options, levelName);
    cReplayWriter writer;
    if (!end.replayPath.empty()) {
        cReplayHeader header;
        header.programVersion = ProgramVersion();
        header.dataDigest = DataDigest();
        header.levelName = levelName;
        header.setup = setup;
        // From here on an empty replayPath stands for "not recorded", whatever the cause; the
        // writer is then left out of the run.
        if (!writer.Begin(end.replayPath, header)) end.replayPath.clear();
    }
    cNetworkSource source(session, options.steps, options.notice);
    RunGame(source, end.replayPath.empty() ? nullptr : &writer);
    EndLocalInput();
    end.steps = gGame.step;
    // The source's own reason goes first. If it has none and the last record held no Escape from
    // the host, the play loop was stopped at this machine.
    if (source.Ended()) {
        end.reason = source.EndReason();
        end.text = source.EndText();
    } else if (source.HostEndedIt()) {
        end.reason = eSessionEnd::HostEnded;
        if (!session.IsHost()) end.text = "The host ended the game.";
    } else {
        end.reason = eSessionEnd::LeftHere;
    }
    if (!end.replayPath.empty() && !writer.Finish(gPlay.winnerSlot, gGame.winStep)) end.replayPath.clear();
    if (end.reason == eSessionEnd::OutOfStep) {
        const std::string dump =
            (end.replayPath.empty() ? gReplays.folder + levelName + " out of step" : end.replayPath) + ".state.txt";
        std::ofstream out(dump);
        out << DescribeWorldState();
        // Closed before out is tested, so that a failure to write the last buffered text shows in
        // the message too.
        out.close();
        end.text += out ? " The state of the world is in " + dump + "." : " The state of the world cannot be written to " + dump + ".";
    }
    // A machine that left or lost its session does not wait for the others.
    if (end.reason == eSessionEnd::Finished || end.reason == eSessionEnd::HostEnded ||
        end.reason == eSessionEnd::OutOfStep)
        Linger(session);
    session.Finish(end.reason);
    return end;
}
