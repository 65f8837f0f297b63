#pragma once
// Plays a network game: the session's setup begun as any game is, its
// steps drawn from the session in lockstep (network_source.h), recorded as
// an ordinary replay, until Escape, the host's end, a fault or the steps
// asked for. When the machines' worlds differ, each keeps its replay and
// the state of its world beside it (REPLAY.state.txt) for a report. The display must be open for play with the setup's options
// (ApplyGameOptions(session.Setup().options) before its assets load).

#include <cstdint>
#include <string>

#include "online/session.h"
#include "services/status.h"

struct cOnlineGameOptions {
    // Where the replay goes; empty: a new file in the replays folder (none
    // when the settings keep no replays).
    std::string recordTo;
    // Ends the game after this many steps of the shared game (headless
    // runs); 0: play until the game ends.
    int32_t steps = 0;
    // Hears every notice of the session as it comes ("Sorla left the
    // game"), besides the corner of the play field.
    void (*notice)(const std::string& text) = nullptr;
};

struct cOnlineGameEnd {
    eSessionEnd reason = eSessionEnd::None;
    // For the player, when the game did not end by this machine's Escape:
    // "The host ended the game.", "The host left the game.", "The game
    // went out of step at step 930: ...". Empty otherwise.
    std::string text;
    std::string replayPath;  // empty when nothing was recorded
    int32_t steps = 0;       // the steps run here
};

// The failure of beginning the game (the setup's level), before any play.
cResult<cOnlineGameEnd> PlayOnlineGame(cOnlineSession& session, const cOnlineGameOptions& options = {});
