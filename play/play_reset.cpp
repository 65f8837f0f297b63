#include "play/play_reset.h"

#include "levels/levels_reset.h"
#include "play/play_mode.h"
#include "play/rumble.h"

void ResetPlayFloor() {
    gRender = cRenderState{};
    gPlayMode = cPlayMode{};
    gRumble = cRumble{};
    ResetLevelsFloor();
}
