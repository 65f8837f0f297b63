#pragma once
// Play mode: the assets a game needs, the start and end of a level, the
// world update, the frame render and the loop that runs a game until Escape.

#include <optional>
#include <string>

#include "platform/surface8.h"
#include "services/status.h"
#include "world/game_assets.h"

class cReplayWriter;
class cStepSource;
struct cGameSetup;

struct cPlayMode {
    // Runs at the start of every pass of the play loop; the headless
    // program moves its clock and its scripted input here.
    void (*beforeFrame)() = nullptr;
    // The seed of every game, when the command line gave one.
    std::optional<uint32_t> seed;
    // Where the next game played here is recorded, in place of a new file
    // in the replays folder (--record FILE).
    std::string recordTo;
};
extern cPlayMode gPlayMode;

// What the last frame left in the back buffer.
struct cRenderState {
    const void* composed = nullptr;  // the back buffer the surfaces were last copied into
    // The parts of the back buffer that the last frame's gravity maps bent;
    // the next frame composes them again. More than kBentAreas are kept as
    // one rectangle around them all.
    static constexpr int kBentAreas = 8;
    platform::PixelRect bent[kBentAreas] = {};
    int bentAreas = 0;
};
extern cRenderState gRender;

void StartLevel();
void EndLevel();

// The frame in two halves: ComposeFrame draws every surface and the overlay
// into the back buffer (true when the picture changed), PresentFrame shows
// it. RenderFrame does both; the editor's view composes on every change and
// its paint handler only paints the finished picture.
bool ComposeFrame();
void PresentFrame(bool changed);
void RenderFrame();

// Plays the setup's game until Escape (or until the source has no more
// steps): begins it (BeginGame, whose failure it gives before any play),
// then runs it.
cStatus PlayGame(const cGameSetup& setup, const std::string& levelName, cStepSource& source, cReplayWriter* recorder);
// Runs the game begun: as many steps as the machine's clock asks for, each
// on a record from the source, and a frame shown whenever the world moved.
// recorder, when given, sees every step.
void RunGame(cStepSource& source, cReplayWriter* recorder);

// Runs the game to the target step at full speed, silent and undrawn, on
// the source's records: from step 0 again (the source rewound) when the
// target lies behind. A bar shows the progress when it takes more than a
// moment; the window's messages are taken meanwhile.
void SeekGame(cStepSource& source, int32_t target);

// A game played here from a level's text, recorded into the replays folder
// (or to gPlayMode.recordTo); startScroll is where the view starts. The
// failure of reading the level, before any play and without a replay.
cStatus PlayLocalGame(std::string levelText, const std::string& levelName, int32_t startScroll);

// Opens the display for play, in a window or on the whole screen, and
// loads the game's assets for it; their failures.
cStatus OpenPlayDisplay(bool windowed);

// Plays one level from a file until Escape, in full screen or in a window:
// what the command line asks for. The world stays as play left it until
// Shutdown. The failures of opening the display, of the assets and of the
// level, before any play.
cStatus PlayLevelFile(const char* path, bool windowed);

// Releases everything, in order; run at a normal exit and by a fatal error.
void Shutdown();
