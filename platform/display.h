#pragma once
#include <array>
#include <cstdint>

#include "platform/surface8.h"

namespace platform {

struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
};
using Palette = std::array<Colour, 256>;

// Where finished frames are shown: a window (the editor, play in a window)
// or the whole screen. Frames are 8-bit pictures with a 256-colour palette.
class Display {
public:
    virtual ~Display() = default;
    // Returns false when the display cannot be opened.
    virtual bool OpenWindow(int width, int height) = 0;
    virtual bool OpenFullScreen(int width, int height) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void SetPalette(const Palette& palette) = 0;
    // Shows the frame: hands it to the window and asks the window to paint
    // what changed. Never waits and never runs the window system's events,
    // so it may be called from any event handler.
    virtual void Present(const Surface8& frame) = 0;
    // The frame to show is the one presented last: nothing to convert.
    virtual void PresentAgain() = 0;
    // Waits until the screen can take the next frame (the play loop calls
    // it once a frame). A display without a pace returns at once.
    virtual void WaitForNextFrame() {}
    // Full screen enlarges by whole factors only (sharp pixels, black
    // borders) instead of filling the screen's height. A display that
    // does not scale ignores it.
    virtual void SetIntegerScaling(bool) {}
};

}  // namespace platform
