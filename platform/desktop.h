#pragma once
// The real machine of a desktop session: the game window with its keys and
// pointer, joysticks, sound and music, message boxes, stored settings and
// the text rasteriser. Made once at start-up; callers see only the seams.

#include <memory>

#include "platform/platform.h"
#include "platform/text_raster.h"

namespace platform {

class Desktop {
public:
    // A desktop for play in a window or on the whole screen. Without an
    // audio device the sound seam stays empty and the game runs silent.
    static std::unique_ptr<Desktop> Start(int& argc, char** argv);
    // Only what a run without screen and sound still needs of the desktop:
    // text rendering (on the offscreen platform).
    static std::unique_ptr<Desktop> StartOffscreen(int& argc, char** argv);
    virtual ~Desktop() = default;

    // Points every seam this desktop has at its implementation.
    virtual void Install(Machine& machine) = 0;
    virtual TextRaster& Text() = 0;
    // Runs and pauses the sound output, where there is one.
    virtual void StartAudio() {}
    virtual void PauseAudio() {}
};

}  // namespace platform
