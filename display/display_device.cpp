/*
 * Opens and closes the 640 x 480 display and holds its state in gDisplay. Both openings close a
 * display that is still open, ask the platform for the window or the screen, and then share
 * FinishOpening, which makes the back buffer first and the palette and colours second. A failure
 * in either step goes through CloseDisplay, so callers get a complete display or a closed one. The
 * present and pacing functions pass on to the platform display and do nothing while it is closed.
 */
#include "display/display_device.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "assets/files.h"
#include "platform/platform.h"
#include "services/settings.h"

cDisplay gDisplay;

namespace {

constexpr const char* kNoWindowText =
    "Unable to create DirectDraw interface\n\nDid you install DirectX 6.0 or higher?\n\n"
    "Do you have a video card/driver that can handle 640x480 at 256 colors?";
constexpr const char* kNoScreenText = "Unable to acquire the whole screen.";

// A surface larger than this is a mistake of the caller, not a picture.
constexpr long long kMostSurfacePixels = 64LL * 1024 * 1024;

cStatus LoadPalette() {
    // A file too short to hold all 256 entries would leave the colours
    // behind its end black and the transparent colour wrong; it is treated
    // like a missing file.
    std::error_code error;
    // The error_code overload reports a missing file through error instead of throwing. The
    // smallest file accepted has 24 + 1024 = 1048 bytes. The test comes before the first write, so
    // a rejected file leaves paletteEntries as they were.
    const auto size = std::filesystem::file_size(kPaletteFile, error);
    if (error || size < static_cast<std::uintmax_t>(kPaletteOffset) + kPaletteBytes)
        return cStatus::Failure("Unable to open %s", kPaletteFile);
    const cResult<cFileBytes> read = ReadFilePart(kPaletteFile, kPaletteOffset, kPaletteBytes);
    if (!read) return read.Status();
    const uint8_t* bytes = read->get();
    for (int i = 0; i < 256; ++i) {
        cPaletteEntry& entry = gDisplay.paletteEntries[i];
        // The correction is applied once, here, so paletteEntries, MatchColour and the platform
        // palette all work with the same corrected colours. The flags byte is not a colour and is
        // kept as read.
        entry.red = GammaCorrect(bytes[i * 4 + 0], gDisplay.gamma);
        entry.green = GammaCorrect(bytes[i * 4 + 1], gDisplay.gamma);
        entry.blue = GammaCorrect(bytes[i * 4 + 2], gDisplay.gamma);
        entry.flags = bytes[i * 4 + 3];
    }
    gDisplay.hasPalette = true;
    return {};
}

cStatus PrepareColours() {
    // The order matters: LoadPalette corrects with gDisplay.gamma, and MatchColour gives 0 for
    // everything until LoadPalette has set hasPalette.
    gDisplay.gamma = gSettings.gamma;
    if (cStatus loaded = LoadPalette(); !loaded) return loaded;
    platform::gMachine.display->SetPalette(DisplayPalette());
    gDisplay.transparent = MatchColour(255, 0, 255);
    gDisplay.black = MatchColour(0, 0, 0);
    gDisplay.grey = MatchColour(128, 128, 128);
    gDisplay.white = MatchColour(255, 255, 255);
    gDisplay.red = MatchColour(255, 0, 0);
    gDisplay.green = MatchColour(0, 255, 0);
    gDisplay.lightBlue = MatchColour(128, 128, 255);
    gDisplay.yellow = MatchColour(255, 255, 0);
    for (int i = 0; i < 256; ++i) {
        const cPaletteEntry& entry = gDisplay.paletteEntries[i];
        // An entry whose colour also stands at a lower index maps to that lower index: if 3 is the
        // first entry with a colour and 9 repeats it, indexToPixel[9] is 3.
        gDisplay.indexToPixel[i] = MatchColour(entry.red, entry.green, entry.blue);
    }
    return {};
}

cStatus CreateBackBuffer() {
    // System memory either way: there is no other.
    gDisplay.backBuffer = CreateSurface(kScreenWidth, kScreenHeight, SurfaceMemory::System);
    if (!gDisplay.backBuffer) return cStatus::Failure("Unable to create backbuffer");
    return {};
}

// The rest of an opening once the platform display is open; a display that
// cannot be made whole is closed again.
cStatus FinishOpening(bool fullScreen) {
    // Set before the steps that can fail, because CloseDisplay closes the platform display only
    // while open is true.
    gDisplay.open = true;
    gDisplay.fullScreen = fullScreen;
    cStatus made = CreateBackBuffer();
    if (made && fullScreen) gDisplay.backBuffer->Fill(0);
    if (made) made = PrepareColours();
    if (!made) CloseDisplay();
    return made;
}

}  // namespace

void ResetDisplay() { gDisplay = cDisplay{}; }

uint8_t GammaCorrect(uint8_t value, double gamma) {
    // Scales the curve so that 0 and 255 stay fixed for a positive gamma; the 0.5 rounds to
    // nearest. With gamma 0.5, 64 becomes 8 * 15.97 + 0.5 = 128.2, stored as 128. The negated test
    // below also turns a NaN into 0.
    const double corrected = std::pow(static_cast<double>(value), gamma) * std::pow(255.0, 1.0 - gamma) + 0.5;
    // Any gamma keeps the range; the clamp only guards against a setting
    // far outside what the dialog can give.
    if (!(corrected >= 0.0)) return 0;
    if (corrected >= 255.0) return 255;
    return static_cast<uint8_t>(static_cast<int>(corrected));
}

cStatus OpenWindowDisplay() {
    if (gDisplay.open) CloseDisplay();
    platform::Display* display = platform::gMachine.display;
    if (!display || !display->OpenWindow(kScreenWidth, kScreenHeight)) return cStatus::Failure("%s", kNoWindowText);
    return FinishOpening(false);
}

cStatus OpenFullScreenDisplay() {
    if (gDisplay.open) CloseDisplay();
    platform::Display* display = platform::gMachine.display;
    if (!display) return cStatus::Failure("%s", kNoWindowText);
    if (!display->OpenFullScreen(kScreenWidth, kScreenHeight)) return cStatus::Failure("%s", kNoScreenText);
    return FinishOpening(true);
}

// May be called on a closed display: the platform's Close is skipped then. The matched colour
// values and gamma stay in gDisplay until the next opening, while MatchColour returns 0 from here
// on.
void CloseDisplay() {
    gDisplay.clipperAttached = false;
    gDisplay.backBuffer.reset();
    if (gDisplay.open && platform::gMachine.display) platform::gMachine.display->Close();
    gDisplay.open = false;
    gDisplay.fullScreen = false;
    gDisplay.hasPalette = false;
    gDisplay.paletteEntries = {};
}

void AttachClipper() { gDisplay.clipperAttached = true; }

std::unique_ptr<platform::Surface8> CreateSurface(int width, int height, SurfaceMemory, unsigned) {
    if (width <= 0 || height <= 0) return nullptr;
    // Widened before multiplying, so that two large int sizes cannot overflow. 8192 x 8192 is
    // exactly the limit and still passes.
    if (static_cast<long long>(width) * height > kMostSurfacePixels) return nullptr;
    return std::make_unique<platform::Surface8>(width, height);
}

void FillSurface(platform::Surface8& surface, uint8_t value) { surface.Fill(value); }

// False ends a caller's retry loop after the first attempt.
bool CheckSurfaceResult(SurfaceResult) { return false; }

uint8_t MatchColour(int red, int green, int blue) {
    if (!gDisplay.hasPalette) return 0;
    int best = 0;
    // -1 marks that no entry has been measured yet, so entry 0 is taken whatever its distance.
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        const cPaletteEntry& entry = gDisplay.paletteEntries[i];
        const long dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
        const long distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equally near ones, and an exact match
        // can end the search because no later entry could replace it.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

platform::Palette DisplayPalette() {
    platform::Palette palette{};
    for (int i = 0; i < 256; ++i) {
        const cPaletteEntry& entry = gDisplay.paletteEntries[i];
        palette[i] = {entry.red, entry.green, entry.blue};
    }
    return palette;
}

void PresentBackBuffer() {
    if (!gDisplay.open || !gDisplay.backBuffer || !platform::gMachine.display) return;
    platform::gMachine.display->Present(*gDisplay.backBuffer);
}

void PresentBackBufferAgain() {
    if (!gDisplay.open || !gDisplay.backBuffer || !platform::gMachine.display) return;
    platform::gMachine.display->PresentAgain();
}

void KeepPace() {
    if (gDisplay.open && platform::gMachine.display) platform::gMachine.display->WaitForNextFrame();
}
