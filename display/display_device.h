#pragma once
// The display device: the 640 x 480 back buffer every frame is composed in,
// the game palette with gamma correction, the pixel values of colours, and
// the off-screen surfaces the rest of the display draws into.
//
// Frames here are palette-indexed 8-bit pictures shown through the platform
// display (platform::gMachine.display), so a pixel value is a palette index
// of the gamma-corrected game palette. There is no video memory: every
// surface lives in ordinary memory, nothing can be lost, and the hardware
// blit flag is 0.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "platform/surface8.h"
#include "services/status.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr const char* kPaletteFile = "KROMBIT.PAL";
// Where the 256 entries lie in the RIFF palette file: behind the RIFF
// header (12), the data chunk header (8), the version and the entry count (4).
constexpr long kPaletteOffset = 24;
constexpr size_t kPaletteBytes = 1024;

// One palette entry as the file stores it.
struct cPaletteEntry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

// Where a surface is wanted. Only ordinary memory exists; the choice is kept
// so that callers can state what they would prefer.
enum class SurfaceMemory { System, Video, Any };

// Extra flag of CreateSurface: the surface is drawn with the transparent
// pixel value as its source colour key.
constexpr unsigned kSurfaceColourKey = 1;

// The outcome of a surface operation inside a retry loop. Only success
// exists on this platform.
enum class SurfaceResult { Ok };

struct cDisplay {
    bool open = false;        // the device exists (window or full screen)
    bool fullScreen = false;  // opened by OpenFullScreenDisplay
    // 1 when pictures could be blitted from video memory: never here, so
    // the "No Blit Hardware" setting changes nothing.
    int hardwareBlit = 0;
    // The gamma the palette was corrected with: the "Gamma" setting
    // (gSettings.gamma) at the time of opening.
    double gamma = 1.0;
    // Bits per pixel of every surface: the frames are palette-indexed.
    int bitsPerPixel = 8;
    bool clipperAttached = false;

    std::unique_ptr<platform::Surface8> backBuffer;
    bool hasPalette = false;  // paletteEntries hold the loaded palette
    std::array<cPaletteEntry, 256> paletteEntries{};  // after gamma correction

    uint8_t transparent = 0;  // the match of magenta (255, 0, 255)
    uint8_t black = 0, grey = 0, white = 0, red = 0, green = 0, lightBlue = 0, yellow = 0;
    std::array<uint8_t, 256> indexToPixel{};
};
extern cDisplay gDisplay;

// Back to the state before the first opening. Tests call it; the program
// never needs to.
void ResetDisplay();

// Both open the platform display, create the back buffer and prepare the
// palette and colours with the gamma of the settings (gSettings.gamma). An
// open display is closed first.
// The failures: the window cannot be opened: "Unable to create DirectDraw
// interface..."; the screen cannot be taken: "Unable to acquire the whole
// screen."; "Unable to create backbuffer"; the palette file: "Unable to open
// %s". The display is closed again after one.
cStatus OpenWindowDisplay();
cStatus OpenFullScreenDisplay();
// Releases the back buffer, closes the platform display and forgets the
// palette.
void CloseDisplay();
// The window clips by itself; this only records that the frame render asked.
void AttachClipper();

// An off-screen surface in ordinary memory, filled with 0. extraFlags may
// hold kSurfaceColourKey: such a surface is drawn keyed with the transparent
// pixel value, which the caller takes from gDisplay. Null for a size of 0 or
// less, or one too large to allocate sensibly; the caller reports.
std::unique_ptr<platform::Surface8> CreateSurface(int width, int height, SurfaceMemory memory,
                                                  unsigned extraFlags = 0);
void FillSurface(platform::Surface8& surface, uint8_t value);
// True when the operation should be retried. Nothing is ever lost here.
bool CheckSurfaceResult(SurfaceResult result);

// The palette index whose gamma-corrected colour lies nearest (squared
// distance in red, green and blue) to the colour; the lowest such index
// when several are equally near. 0 while no palette is loaded.
uint8_t MatchColour(int red, int green, int blue);

// One gamma-corrected channel: int(c^gamma * 255^(1 - gamma) + 0.5).
uint8_t GammaCorrect(uint8_t value, double gamma);

// The palette as the platform display takes it.
platform::Palette DisplayPalette();

// Shows the back buffer: the present step of the frame render. Does nothing
// while the display is closed.
void PresentBackBuffer();
// The back buffer holds the frame shown last: nothing new to show.
void PresentBackBufferAgain();
// Waits until the screen can take the next frame, so that a loop that
// renders as fast as it can shows every frame without spinning.
void KeepPace();
