/*
 * Saves the back buffer as an 8-bit BMP file. TakeScreenshot picks a free number and path, and
 * WriteScreenshotFile builds the whole file in memory, header, colour table and pixels, before
 * writing it in one go. Only the counter in gScreenshots lasts between calls.
 */
#include "display/screenshot.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "assets/output_folder.h"
#include "display/display_device.h"
#include "services/play_state.h"
#include "services/report.h"

cScreenshots gScreenshots;

namespace {

constexpr uint32_t kHeaderBytes = 14 + 40;
constexpr uint32_t kColourTableBytes = 256 * 4;
// A BMP row must fill a multiple of 4 bytes; 640 does, so the rows need no padding. The pixels
// start at 54 + 1024 = 1078 and the file has 1078 + 307200 = 308278 bytes.
constexpr uint32_t kPixelBytes = kScreenWidth * kScreenHeight;
constexpr uint32_t kPixelOffset = kHeaderBytes + kColourTableBytes;
constexpr uint32_t kFileBytes = kPixelOffset + kPixelBytes;
// Past this many taken numbers in a row the next one is written over.
constexpr int kMostNumbersPassed = 100000;

// Writes the low byte first, as BMP requires, whatever the byte order of the machine: 0x1234
// becomes 34 12.
void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void ResetScreenshots() { gScreenshots = cScreenshots{}; }

bool WriteScreenshotFile(const char* path, const platform::Surface8& screen,
                         const std::array<cPaletteEntry, 256>& palette) {
    // A larger surface is accepted, and its top left 640 x 480 pixels are saved.
    if (screen.Width() < kScreenWidth || screen.Height() < kScreenHeight) return false;
    std::vector<uint8_t> file(kFileBytes, 0);
    uint8_t* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, kFileBytes);
    Put32(header + 6, 0);
    Put32(header + 10, kPixelOffset);
    Put32(header + 14, 40);
    Put32(header + 18, kScreenWidth);
    Put32(header + 22, kScreenHeight);  // positive: the bottom row comes first
    Put16(header + 26, 1);
    Put16(header + 28, 8);
    Put32(header + 30, 0);
    Put32(header + 34, kPixelBytes);
    Put32(header + 38, 0);
    Put32(header + 42, 0);
    Put32(header + 46, 256);
    Put32(header + 50, 256);

    uint8_t* table = file.data() + kHeaderBytes;
    for (int i = 0; i < 256; ++i) {
        // BMP colour entries run blue, green, red, the reverse of cPaletteEntry.
        table[i * 4 + 0] = palette[i].blue;
        table[i * 4 + 1] = palette[i].green;
        table[i * 4 + 2] = palette[i].red;
        table[i * 4 + 3] = 0;
    }

    uint8_t* pixels = file.data() + kPixelOffset;
    // Rows are stored bottom up: screen row 0 goes to file row 479, at pixel offset 479 * 640 =
    // 306560.
    for (int row = 0; row < kScreenHeight; ++row)
        std::memcpy(pixels + static_cast<size_t>(kScreenHeight - 1 - row) * kScreenWidth, screen.Row(row),
                    kScreenWidth);

    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // because buffered data may fail only then.
    return std::fclose(out) == 0 && written;
}

void TakeScreenshot() {
    if (gPlay.windowed) return;
    const platform::Surface8* screen = gDisplay.backBuffer.get();
    if (!gDisplay.open || !screen || screen->Width() < kScreenWidth || screen->Height() < kScreenHeight) return;
    // The pictures of earlier runs stay: a number whose file is there
    // already is passed over.
    std::string path;
    for (int passed = 0;; ++passed) {
        path = OutputPath(FormatText("screen%03d.bmp", gScreenshots.counter));
        // Advanced for taken numbers too, so the next call does not test them again. With files
        // 001 and 002 present, the first picture becomes 003 and the counter 4.
        ++gScreenshots.counter;
        std::error_code error;
        // If the check itself fails, exists returns false and the path is used.
        if (!std::filesystem::exists(path, error) || passed == kMostNumbersPassed) break;
    }
    WriteScreenshotFile(path.c_str(), *screen, gDisplay.paletteEntries);  // a failed write only loses the picture
}
