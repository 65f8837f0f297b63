#pragma once
// Play mode: the assets a game needs, the start and end of a level, the
// world update, the frame render and the loop that runs a game until Escape.

#include "platform/surface8.h"
#include "world/game_assets.h"

struct cPlayMode {
    // Runs at the start of every pass of the play loop; the headless
    // program moves its clock and its scripted input here.
    void (*beforeFrame)() = nullptr;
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
void PlayLoop();

// Plays one level from a file until Escape, in full screen or in a window:
// what the command line asks for. The world stays as play left it until
// Shutdown. The failures of opening the display, of the assets and of the
// level, before any play.
cStatus PlayLevelFile(const char* path, bool windowed);

// Releases everything, in order; run at a normal exit and by a fatal error.
void Shutdown();
