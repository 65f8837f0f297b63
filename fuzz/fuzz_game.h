#pragma once
// A whole game for the fuzzers of level files and definitions: the shipped
// data folder (named by KQ_FUZZ_DATA, a copy the fuzz run may write its
// archives into), a headless machine, and the assets loaded once for the
// fuzzer's whole run. Each input then plays a few frames of play mode.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "display/display_device.h"
#include "display/fonts.h"
#include "fuzz/fuzz_support.h"
#include "input/devices.h"
#include "input/local_input.h"
#include "platform/headless/block_text_raster.h"
#include "platform/headless/headless.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "services/editor_hooks.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/report.h"
#include "world/camera.h"
#include "world/player.h"
#include "world/quorvane.h"
#include "world/update_world.h"

struct cFuzzGame {
    platform::HeadlessMachine machine;
    platform::BlockTextRaster letters;
};

// The game of the fuzzer's run, made at its first input.
inline cFuzzGame& FuzzGame() {
    static cFuzzGame* game = [] {
        const char* folder = std::getenv("KQ_FUZZ_DATA");
        if (!folder || chdir(folder) != 0) {
            std::fprintf(stderr, "KQ_FUZZ_DATA must name a copy of the data folder\n");
            std::exit(1);
        }
        auto* made = new cFuzzGame;  // lives for the fuzzer's whole run
        made->machine.Install();
        PrepareFuzzRun();
        gFonts.raster = &made->letters;
        CreateFonts();
        StartInput();
        gPlay.windowed = 0;
        EndOnFailure(OpenFullScreenDisplay());
        EndOnFailure(LoadGameAssets());
        // Players stand still: the input is the file, not the keys.
        gPlayers.createController = [](int) -> cController* { return nullptr; };
        return made;
    }();
    return *game;
}

// Plays the level in the world for that many steps, as a game begins and
// runs (the Quorvane and the players, the camera, the world, the frame),
// however it ends.
inline void PlayFrames(int frames) {
    FuzzGame();
    try {
        gPlay.notPlaying = 0;
        DeleteAllHandles();
        CreateQuorvane();
        cGameSetup setup;
        setup.participants = SelectedParticipants();
        CreatePlayers(setup);
        RenderFrame();
        ResumeClock();
        const cInputRecord nobody;
        for (int i = 0; i < frames; ++i) {
            RunStep(nobody);
            RenderFrame();
        }
    } catch (const cFuzzEnd&) {
    }
    // A fatal error may have left play in the middle of a frame.
    gPlay.notPlaying = 1;
    ReleaseMouseDevice();
    PauseClock();
    FuzzGame().machine.music.calls.clear();
}

// Runs that many frames of the world as play does, without the Quorvane
// and the players that a game begins with, however it ends.
inline void RunWorld(int frames) {
    FuzzGame();
    gPlay.notPlaying = 0;
    ResumeClock();
    try {
        for (int i = 0; i < frames; ++i) {
            AdvanceClock(48);
            UpdateCamera();
            UpdateWorld();
            RenderFrame();
        }
    } catch (const cFuzzEnd&) {
    }
    gPlay.notPlaying = 1;
    PauseClock();
}
