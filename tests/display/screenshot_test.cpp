/*
 * Takes screenshots of a known picture in a temporary folder and checks the resulting BMP files.
 * The fixture writes a palette file, opens the full-screen display with a gamma of 1.5 and fills
 * the back buffer with a pattern computed from x and y. One test compares a whole file with that
 * pattern and the display's palette; the others follow gScreenshots.counter through windowed play,
 * failed writes and names already taken.
 */
#include "display/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "display/display_device.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;

// Writes 24 leading bytes and 256 entries of four bytes, 1048 in all. The fourth byte of each
// entry is 1, so the 0 expected in the bitmap's colour table cannot be a plain copy of it.
void WritePalette() {
    std::vector<uint8_t> bytes(24, 0);
    for (int i = 0; i < 256; ++i)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                   static_cast<uint8_t>(i * 7), static_cast<uint8_t>(1)});
    std::ofstream("KROMBIT.PAL", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned before the shift, as shifting it as an int could reach
    // the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Steps of 3 across and 5 down, modulo 256, make a shifted or flipped picture show up: (0, 0)
// gives 0 and (0, 479) gives 2395 mod 256 = 91.
uint8_t PatternAt(int x, int y) { return static_cast<uint8_t>(x * 3 + y * 5); }

class ScreenshotTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gPlay.windowed = 0;
        previous_ = fs::current_path();
        fs::current_path(TempDir());
        WritePalette();
        // Set before the display opens, so that the palette entries are corrected with it.
        gSettings.gamma = 1.5;
        ASSERT_TRUE(Succeeded(OpenFullScreenDisplay()));
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) gDisplay.backBuffer->Row(y)[x] = PatternAt(x, y);
    }
    void TearDown() override {
        // Leaves the temporary folder before the base class cleans up.
        fs::current_path(previous_);
        GameTest::TearDown();
    }

private:
    fs::path previous_;
};

TEST_F(ScreenshotTest, WritesTheBitmapFileByteForByte) {
    TakeScreenshot();
    const std::vector<uint8_t> file = ReadFile("screen001.bmp");
    // 14 bytes of file header, 40 of info header, 1024 of colour table and 640 * 480 = 307200
    // pixels.
    ASSERT_EQ(file.size(), 308278u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    const struct {
        size_t offset;
        int bytes;
        uint32_t value;
    } fields[] = {
        {2, 4, 308278}, {6, 4, 0},  {10, 4, 1078}, {14, 4, 40}, {18, 4, 640}, {22, 4, 480}, {26, 2, 1},
        {28, 2, 8},     {30, 4, 0}, {34, 4, 307200}, {38, 4, 0}, {42, 4, 0},  {46, 4, 256}, {50, 4, 256},
    };
    for (const auto& f : fields)
        EXPECT_EQ(f.bytes == 2 ? U16(file, f.offset) : U32(file, f.offset), f.value) << "offset " << f.offset;

    // The colour table: the corrected palette as blue, green, red, 0.
    for (int i = 0; i < 256; ++i) {
        const cPaletteEntry& e = gDisplay.paletteEntries[i];
        ASSERT_EQ(file[54 + i * 4 + 0], e.blue) << i;
        ASSERT_EQ(file[54 + i * 4 + 1], e.green) << i;
        ASSERT_EQ(file[54 + i * 4 + 2], e.red) << i;
        ASSERT_EQ(file[54 + i * 4 + 3], 0) << i;
    }
    // Entry 128 has red 128 in the palette file; 255 * (128 / 255)^1.5 is about 90.7, rounded to
    // 91.
    EXPECT_EQ(file[54 + 128 * 4 + 2], 91) << "gamma 1.5 is in the table";

    // Bottom-up: the file's first row is the screen's last.
    for (int fileRow = 0; fileRow < 480; ++fileRow)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(file[1078 + fileRow * 640 + x], PatternAt(x, 479 - fileRow)) << "file row " << fileRow;
}

TEST_F(ScreenshotTest, NumbersFilesFromOneAndOnlyInFullScreen) {
    gPlay.windowed = 1;
    TakeScreenshot();
    EXPECT_FALSE(fs::exists("screen001.bmp"));
    EXPECT_EQ(gScreenshots.counter, 1) << "windowed play does not count";
    gPlay.windowed = 0;
    TakeScreenshot();
    TakeScreenshot();
    EXPECT_TRUE(fs::exists("screen001.bmp"));
    EXPECT_TRUE(fs::exists("screen002.bmp"));
    EXPECT_FALSE(fs::exists("screen000.bmp"));
    gScreenshots.counter = 1000;
    TakeScreenshot();
    EXPECT_TRUE(fs::exists("screen1000.bmp")) << "three digits are the least, not the most";
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenUsesUpItsNumberSilently) {
    // The link's target lies in a folder that does not exist, so opening the name for writing
    // fails whatever rights the user has.
    fs::create_symlink("no such folder/picture.bmp", "screen001.bmp");  // leads nowhere
    TakeScreenshot();
    EXPECT_EQ(gScreenshots.counter, 2);
    EXPECT_TRUE(machine.messages.entries.empty());
    TakeScreenshot();
    EXPECT_EQ(fs::file_size("screen002.bmp"), 308278u);
}

TEST_F(ScreenshotTest, KeepsThePicturesOfEarlierRuns) {
    std::ofstream("screen001.bmp") << "old";
    // A directory takes up a name just as a file does. With 1, 2 and 4 taken, the two shots land
    // on 3 and 5 and the counter ends at 6.
    fs::create_directory("screen002.bmp");
    std::ofstream("screen004.bmp") << "old";
    TakeScreenshot();
    TakeScreenshot();
    EXPECT_EQ(fs::file_size("screen001.bmp"), 3u);
    EXPECT_EQ(fs::file_size("screen003.bmp"), 308278u);
    EXPECT_EQ(fs::file_size("screen004.bmp"), 3u);
    EXPECT_EQ(fs::file_size("screen005.bmp"), 308278u);
    EXPECT_EQ(gScreenshots.counter, 6);
}

}  // namespace
