// display-check: shows test frames through the game's display device, for a
// person (or a screenshot) to judge: the 256 palette colours, the three
// fonts, a moving block, the full screen filled from top to bottom (or, with
// --integer, enlarged by whole factors only).
//   display-check [--fullscreen] [--integer] [--frames N]
// Escape, or closing the window, ends it. Runs in a fresh temporary folder
// with a palette of its own.
#include <QApplication>
#include <QFontMetrics>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "display/display_device.h"
#include "display/fonts.h"
#include "platform/platform.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/qt_text.h"
#include "services/report.h"

namespace {

constexpr const char* kUsage =
    "usage: display-check [--fullscreen] [--frames N]\n"
    "Shows test frames through the game's display: the 256 palette colours,\n"
    "the three fonts and a moving block, in a window or full screen.\n"
    "Escape or closing the window ends it; --frames N ends it after N frames.\n";

struct EscapeSink : platform::InputSink {
    // Nothing resets done, so a single press is enough to end the loop; the release that follows
    // is ignored.
    void KeyEvent(uint32_t, int qtKey, bool pressed, bool) override {
        if (pressed && qtKey == Qt::Key_Escape) done = true;
    }
    void MouseMotion(int, int) override {}
    void MouseButton(int, bool) override {}
    void FocusLost() override {}
    bool done = false;
};

// A palette made for looking at: a colour wheel of 216 steps, greys, and
// magenta at 254 as the transparent colour.
void WritePalette(const char* path) {
    // Twenty-four header bytes, then four bytes for each of 256 colours: 1048 bytes in all.
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'P', 'A', 'L', ' ',
                                  'd', 'a', 't', 'a', 0, 0, 0, 0, 0, 3, 0, 1};
    for (int i = 0; i < 256; ++i) {
        uint8_t r, g, b;
        if (i < 216) {
            // The index is read as three base-6 digits, red highest, and 51 stretches a digit of 0
            // to 5 over 0 to 255: index 100 is 2, 4, 4 and gives 102, 204, 204.
            r = static_cast<uint8_t>(i / 36 * 51);
            g = static_cast<uint8_t>(i / 6 % 6 * 51);
            b = static_cast<uint8_t>(i % 6 * 51);
        } else {
            // Forty greys remain, so dividing by 39 makes 216 exactly black and 255 exactly white.
            r = g = b = static_cast<uint8_t>((i - 216) * 255 / 39);
        }
        if (i == 254) r = 255, g = 0, b = 255;
        bytes.insert(bytes.end(), {r, g, b, 0});
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // display opens.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void DrawFrame(platform::Surface8& frame, int step, const platform::Surface8* texts, int textCount) {
    frame.Fill(gDisplay.black);
    for (int i = 0; i < 256; ++i) {
        // A step of 17 leaves a one-pixel black gap between 16-pixel squares: colour 33 sits in
        // column 1, row 1, at (57, 37). The last square ends at (583, 155), above the texts at
        // 180.
        const int x = 40 + (i % 32) * 17, y = 20 + (i / 32) * 17;
        frame.Fill(static_cast<uint8_t>(i), {x, y, x + 16, y + 16});
    }
    // One-pixel lines on the outermost rows and columns show whether an edge is cut off; red left
    // and green right also tell a mirrored picture.
    frame.Fill(gDisplay.white, {0, 0, 640, 1});
    frame.Fill(gDisplay.white, {0, 479, 640, 480});
    frame.Fill(gDisplay.red, {0, 0, 1, 480});
    frame.Fill(gDisplay.green, {639, 0, 640, 480});
    int y = 180;
    for (int i = 0; i < textCount; ++i) {
        frame.CopyKeyed(texts[i], {0, 0, texts[i].Width(), texts[i].Height()}, 40, y, gDisplay.transparent);
        y += texts[i].Height() + 6;
    }
    // The block restarts every 130 steps; its left edge runs from 40 to 556, so it stays inside
    // the 640 columns.
    const int x = 40 + (step * 4) % 520;
    frame.Fill(gDisplay.yellow, {x, 400, x + 40, 440});
}

}  // namespace

int main(int argc, char** argv) {
    bool fullScreen = false, integer = false;
    // Negative means no limit; 0 ends before the first frame.
    int frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--fullscreen")) fullScreen = true;
        else if (!std::strcmp(argv[i], "--integer")) integer = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "display-check: unknown argument %s\n%s", argv[i], kUsage);
            return 2;
        }
    }
    // Arguments are settled first, so help and errors need no window system. The application must
    // exist before the fonts and windows below.
    QApplication app(argc, argv);
    platform::QtDisplay display;
    platform::QtMessages messages;
    platform::QtTextRaster raster;
    // The globals hold bare pointers to these locals, which stay alive until main returns.
    platform::gMachine.display = &display;
    display.SetIntegerScaling(integer);
    platform::gMachine.messages = &messages;
    gFonts.raster = &raster;

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kq-display-check";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    WritePalette(kPaletteFile);

    EndOnFailure(fullScreen ? OpenFullScreenDisplay() : OpenWindowDisplay());
    CreateFonts();

    EscapeSink sink;
    display.OwnWindow().SetInputSink(&sink);
    display.OwnWindow().SetCloseHandler([&sink] { sink.done = true; });

    // Rendered once, since the words never change; each frame only copies them.
    platform::Surface8 texts[4];
    RenderTextBitmap("Tiny 14: Tavik 1234 Score", gFonts.tiny, {255, 255, 255}, texts[0]);
    RenderTextBitmap("Normal 16: Sorla wins the level!", gFonts.normal, {255, 255, 0}, texts[1]);
    RenderTextBitmap("Large 20: Krombit Quorvane", gFonts.large, {0, 255, 0}, texts[2]);
    RenderTextBitmap("Normal on the colours", gFonts.normal, {255, 0, 0}, texts[3]);
    for (int font : {gFonts.tiny, gFonts.normal, gFonts.large}) {
        const QFontMetrics metrics(*raster.FontOf(font));
        std::printf("font %d: pixel size %d, stretch %d, cell height %d, average width %d\n", font,
                    raster.FontOf(font)->pixelSize(), raster.FontOf(font)->stretch(), metrics.height(),
                    metrics.averageCharWidth());
    }
    // Without this, piped output could sit in the buffer while the loop runs.
    std::fflush(stdout);

    for (int step = 0; !sink.done && (frames < 0 || step < frames); ++step) {
        DrawFrame(*gDisplay.backBuffer, step, texts, 3);
        // Drawn after DrawFrame, or the colour squares would cover it; the squares showing between
        // its letters prove the keyed copy.
        gDisplay.backBuffer->CopyKeyed(texts[3], {0, 0, texts[3].Width(), texts[3].Height()}, 44, 24,
                                       gDisplay.transparent);
        PresentBackBuffer();
        // Presenting only asks for the paint; the events bring it, and Escape.
        QCoreApplication::processEvents();
        KeepPace();
    }
    DeleteFonts();
    CloseDisplay();
    // Leaves the folder first, because some systems refuse to remove the current one.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
