#pragma once
// F12 in full-screen play: the picture on the screen saved as an
// uncompressed 8-bit bitmap file "screen%03d.bmp" in the output folder.

#include <array>
#include <cstdint>

#include "display/display_device.h"
#include "platform/surface8.h"

struct cScreenshots {
    int32_t counter = 1;  // the number of the next file; not kept across runs
};
extern cScreenshots gScreenshots;

void ResetScreenshots();

// Saves the frame last composed in the back buffer, which is the one being
// shown, with the display's palette, under the next number whose file is
// not there yet, so that the pictures of earlier runs stay. Only in
// full-screen play: while the play mode's windowed flag (gPlay.windowed) is
// set nothing happens and the counter stays. A file that cannot be written
// is dropped silently; its number is used up all the same.
void TakeScreenshot();

// Writes a 640 x 480 picture in the screenshot file layout; false when the
// file cannot be written.
bool WriteScreenshotFile(const char* path, const platform::Surface8& screen,
                         const std::array<cPaletteEntry, 256>& palette);
