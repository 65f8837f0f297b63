/*
 * Puts the play records back to their first values, then the game and replay state.
 */
#include "play/play_reset.h"

#include "play/game.h"
#include "play/play_mode.h"
#include "play/rumble.h"
#include "replay/replay_reset.h"

void ResetPlayFloor() {
    gRender = cRenderState{};
    gPlayMode = cPlayMode{};
    gRumble = cRumble{};
    ResetGame();
    ResetReplayFloor();
}
