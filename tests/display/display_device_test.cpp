/*
 * Checks how the display opens, shows and closes, and how its palette is read, gamma corrected and
 * searched. The opening tests write a palette file into a temporary directory, set the gamma in
 * gSettings where it matters, and call one of the open functions, which fill the global gDisplay.
 * Results are then read from gDisplay and from the test machine's display, which records frames
 * and can be told to fail. Gamma is applied while opening, so a changed setting needs a close and
 * a new open to show.
 */
#include "display/display_device.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "services/settings.h"
#include "tests/support/game_test.h"

namespace {

using Entries = std::array<cPaletteEntry, 256>;

// A RIFF palette file as paint programs write it: header, data chunk,
// version 3.0, 256 entries of red, green, blue, flags.
void WritePaletteFile(const char* path, const Entries& entries, size_t cutTo = 0) {
    // Numbers are little-endian: the data chunk's length 0x0404 is 1028, which is 4 bytes of
    // version and entry count plus 256 entries of 4 bytes. The colours therefore start at byte 24.
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0x1C, 0x04, 0, 0, 'P', 'A', 'L', ' ',
                                  'd', 'a', 't', 'a', 0x04, 0x04, 0, 0, 0x00, 0x03, 0x00, 0x01};
    for (const cPaletteEntry& e : entries) bytes.insert(bytes.end(), {e.red, e.green, e.blue, e.flags});
    // Zero leaves the file whole at 24 + 1024 = 1048 bytes; any smaller count drops bytes from the
    // end.
    if (cutTo) bytes.resize(cutTo);
    std::FILE* file = std::fopen(path, "wb");
    // A fatal assertion returns from this helper only, so the calling test carries on even if the
    // file could not be made.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Greys 0..255, with the colours the display names at low indices, magenta
// at 254 and, at 200, a second copy of entry 10's colour.
Entries TestPalette() {
    Entries entries;
    for (int i = 0; i < 256; ++i)
        entries[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    entries[1] = {255, 0, 0, 0};
    entries[2] = {0, 255, 0, 0};
    entries[3] = {0, 0, 255, 0};
    entries[4] = {255, 255, 0, 0};
    entries[5] = {128, 128, 255, 0};
    // Three different channels and a nonzero flags byte, so that swapped channels or corrected
    // flags would show in a test.
    entries[6] = {10, 128, 250, 4};
    entries[200] = {10, 10, 10, 0};
    entries[254] = {255, 0, 255, 0};
    return entries;
}

// Runs each test inside the temporary directory, so palette files do not carry over from the
// working directory. The directory is entered after the base class is set up and left before it is
// torn down, because the current directory belongs to the whole process.
class DisplayDeviceTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(TempDir());
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        GameTest::TearDown();
    }

private:
    std::filesystem::path previous_;
};

// The expected values follow 255 * (in / 255) ^ gamma, rounded to nearest. For 128 at 1.5: 128 /
// 255 is 0.502, raised to 1.5 it is 0.356, times 255 gives 90.7, so 91. A gamma above 1 darkens,
// one below 1 brightens, and 0 and 255 stay put.
TEST(Gamma, CorrectsEachChannelByTheRule) {
    const struct {
        double gamma;
        uint8_t in, out;
    } cases[] = {
        {1.0, 10, 10}, {1.0, 128, 128}, {1.0, 250, 250}, {1.5, 128, 91}, {1.5, 10, 2},  {0.5, 128, 181},
        {0.5, 10, 50}, {1.5, 0, 0}, {1.5, 255, 255}, {0.5, 0, 0}, {0.5, 255, 255}, {1.5, 64, 32},
        // The ends of the gammas the settings keep still give true values.
        {100.0, 254, 172}, {100.0, 128, 0}, {100.0, 255, 255}, {0.01, 1, 241}, {0.01, 0, 0}, {0.01, 128, 253},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GammaCorrect(c.in, c.gamma), c.out) << "gamma " << c.gamma << " of " << int(c.in);
}

TEST_F(DisplayDeviceTest, ReadsThePaletteBehindTheHeaderWithGamma) {
    WritePaletteFile(kPaletteFile, TestPalette());
    for (double gamma : {1.0, 1.5, 0.5}) {
        gSettings.gamma = gamma;
        ASSERT_TRUE(Succeeded(OpenWindowDisplay()));
        EXPECT_EQ(gDisplay.gamma, gamma);
        const cPaletteEntry& e = gDisplay.paletteEntries[6];
        EXPECT_EQ(e.red, GammaCorrect(10, gamma));
        EXPECT_EQ(e.green, GammaCorrect(128, gamma));
        EXPECT_EQ(e.blue, GammaCorrect(250, gamma));
        EXPECT_EQ(e.flags, 4) << "the flags byte is not corrected";
        // Magenta has only channels of 255 and 0, which no gamma moves, so the entry at the
        // transparent index keeps its exact colour.
        EXPECT_EQ(gDisplay.paletteEntries[254].red, 255);
        EXPECT_EQ(gDisplay.paletteEntries[254].green, 0);
        CloseDisplay();
    }
    // The loop compares with GammaCorrect itself; this round uses fixed numbers, 10 to 2 and 128
    // to 91.
    gSettings.gamma = 1.5;
    ASSERT_TRUE(Succeeded(OpenWindowDisplay()));
    EXPECT_EQ(gDisplay.paletteEntries[6].red, 2);
    EXPECT_EQ(gDisplay.paletteEntries[6].green, 91);
    // The platform display shows the corrected colours.
    const platform::Palette& shown = machine.display.CurrentPalette();
    EXPECT_EQ(shown[6].red, 2);
    EXPECT_EQ(shown[6].green, 91);
    EXPECT_EQ(shown[6].blue, GammaCorrect(250, 1.5));
}

TEST_F(DisplayDeviceTest, OpeningMakesTheBackBufferAndNamesTheColours) {
    WritePaletteFile(kPaletteFile, TestPalette());
    ASSERT_TRUE(Succeeded(OpenFullScreenDisplay()));
    EXPECT_TRUE(machine.display.IsOpen());
    EXPECT_TRUE(machine.display.IsFullScreen());
    ASSERT_NE(gDisplay.backBuffer, nullptr);
    EXPECT_EQ(gDisplay.backBuffer->Width(), 640);
    EXPECT_EQ(gDisplay.backBuffer->Height(), 480);
    EXPECT_EQ(gDisplay.hardwareBlit, 0);
    EXPECT_EQ(gDisplay.transparent, 254);
    EXPECT_EQ(gDisplay.black, 0);
    EXPECT_EQ(gDisplay.grey, 128);
    EXPECT_EQ(gDisplay.white, 255);
    EXPECT_EQ(gDisplay.red, 1);
    EXPECT_EQ(gDisplay.green, 2);
    EXPECT_EQ(gDisplay.lightBlue, 5);
    EXPECT_EQ(gDisplay.yellow, 4);
    // Every entry is its own nearest colour except the copy, which goes to
    // the first entry of that colour.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(gDisplay.indexToPixel[i], i == 200 ? 10 : i) << "entry " << i;
}

TEST_F(DisplayDeviceTest, MatchesTheNearestColourFirstBestWins) {
    // The palette is set by hand, without opening a display, so the flag that opening would
    // otherwise set must be set here too.
    gDisplay.hasPalette = true;
    // White fills the unused entries, far from most of the colours asked for. In the tie case,
    // 100, 100, 200 lies 100² + 100² = 20000 from both entry 7 and entry 9, while entry 20 is
    // 27500 away and white 51075.
    gDisplay.paletteEntries.fill({255, 255, 255, 0});
    gDisplay.paletteEntries[7] = {200, 0, 200, 0};
    gDisplay.paletteEntries[9] = {0, 200, 200, 0};
    gDisplay.paletteEntries[20] = {50, 50, 50, 0};
    gDisplay.paletteEntries[21] = {0, 0, 90, 0};
    gDisplay.paletteEntries[30] = {200, 10, 10, 0};
    gDisplay.paletteEntries[31] = {200, 10, 10, 0};
    const struct {
        int red, green, blue;
        int expected;
        const char* why;
    } cases[] = {
        {255, 255, 255, 0, "exact, first of many"},
        {100, 100, 200, 7, "a tie goes to the lower index"},
        {0, 0, 0, 20, "squared distance 7500 beats 8100 (a sum of differences would pick 21)"},
        {200, 10, 10, 30, "exact copies: the first"},
        {190, 20, 0, 30, "nearest"},
        {0, 220, 180, 9, "nearest"},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchColour(c.red, c.green, c.blue), c.expected) << c.why;
}

TEST_F(DisplayDeviceTest, OpeningFailuresAreReportedWithTheirTexts) {
    // With a good palette in place, the failures below can come only from the display.
    WritePaletteFile(kPaletteFile, TestPalette());
    machine.display.failOpen = true;
    const std::string noWindow =
        "Unable to create DirectDraw interface\n\nDid you install DirectX 6.0 or higher?\n\n"
        "Do you have a video card/driver that can handle 640x480 at 256 colors?";
    EXPECT_EQ(OpenWindowDisplay().Message(), noWindow);
    EXPECT_EQ(OpenFullScreenDisplay().Message(), "Unable to acquire the whole screen.");
    // failOpen is still set, yet the text changes from the full screen one to the general one: a
    // missing display is noticed before any attempt to open it.
    platform::gMachine.display = nullptr;
    EXPECT_EQ(OpenFullScreenDisplay().Message(), noWindow);
    EXPECT_FALSE(gDisplay.open);
}

TEST_F(DisplayDeviceTest, AMissingOrShortPaletteFileIsReportedAndTheDisplayClosedAgain) {
    // No palette has been written yet. The display must not stay half open after the failure, so
    // both gDisplay and the platform display are checked.
    EXPECT_EQ(OpenWindowDisplay().Message(), "Unable to open KROMBIT.PAL");
    EXPECT_FALSE(gDisplay.open);
    EXPECT_FALSE(machine.display.IsOpen());
    EXPECT_EQ(gDisplay.backBuffer, nullptr);
    // One byte short of the last entry: rather an error than colours read
    // from beyond the end.
    WritePaletteFile(kPaletteFile, TestPalette(), 24 + 1024 - 1);
    EXPECT_EQ(OpenWindowDisplay().Message(), "Unable to open KROMBIT.PAL");
    // Ten bytes end inside the header, before the first colour.
    WritePaletteFile(kPaletteFile, TestPalette(), 10);
    EXPECT_EQ(OpenFullScreenDisplay().Message(), "Unable to open KROMBIT.PAL");
    EXPECT_FALSE(gDisplay.open);
}

TEST_F(DisplayDeviceTest, PresentHandsTheBackBufferOverUntilClosed) {
    WritePaletteFile(kPaletteFile, TestPalette());
    gSettings.gamma = 0.5;
    ASSERT_TRUE(Succeeded(OpenWindowDisplay()));
    gDisplay.backBuffer->Fill(3);
    // The last pixel differs from the fill, so a frame handed over only in part or with the wrong
    // row length would be caught.
    gDisplay.backBuffer->Row(479)[639] = 7;
    PresentBackBuffer();
    EXPECT_EQ(machine.display.PresentCount(), 1);
    EXPECT_EQ(machine.display.LastFrame().Row(0)[0], 3);
    EXPECT_EQ(machine.display.LastFrame().Row(479)[639], 7);

    CloseDisplay();
    EXPECT_FALSE(machine.display.IsOpen());
    EXPECT_EQ(gDisplay.backBuffer, nullptr);
    EXPECT_FALSE(gDisplay.hasPalette);
    PresentBackBuffer();  // closed: nothing to show
    EXPECT_EQ(machine.display.PresentCount(), 1);

    ASSERT_TRUE(Succeeded(OpenFullScreenDisplay()));
    // The earlier buffer was filled with 3, so a 0 here also shows that no old picture survives
    // closing and reopening.
    EXPECT_EQ(gDisplay.backBuffer->Row(0)[0], 0) << "full screen starts black";
    EXPECT_EQ(gDisplay.paletteEntries[128].red, 181) << "the setting's gamma applies again";
}

TEST_F(DisplayDeviceTest, SurfacesAreOrdinaryMemory) {
    // No display is open here, and even a request for video memory succeeds.
    auto surface = CreateSurface(560, 480, SurfaceMemory::Video, kSurfaceColourKey);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 560);
    EXPECT_EQ(surface->Height(), 480);
    FillSurface(*surface, 9);
    EXPECT_EQ(surface->Row(479)[559], 9);
    // A zero or negative side gives a null pointer instead of an empty surface, so callers need to
    // check the result.
    EXPECT_EQ(CreateSurface(0, 10, SurfaceMemory::System), nullptr);
    EXPECT_EQ(CreateSurface(10, -1, SurfaceMemory::Any), nullptr);
    // Ok yields false, so a true result must not be read as success.
    EXPECT_FALSE(CheckSurfaceResult(SurfaceResult::Ok));
}

}  // namespace
