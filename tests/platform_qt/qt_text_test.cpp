/*
 * Checks text measuring and drawing with Qt against Qt's own metrics and drawing. A raster turns a
 * font description into a handle, and Measure and Render take that handle with Latin-1 text and
 * give a size or a coverage of one byte per pixel. The tests compare these with QFontMetrics and
 * with DrawnByQt, and the last one follows the coverage through the game's fonts into a palette
 * bitmap. A QApplication must exist before a font is made, so the environment is registered before
 * the tests run.
 */
#include "platform/qt/qt_text.h"

#include <gtest/gtest.h>

#include "tests/platform_qt/qt_application.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "display/fonts.h"

namespace {

// The initialiser runs before main, which puts the environment in place before gtest starts its
// first test. The pointer itself is not needed afterwards.
const ::testing::Environment* const kApplication = RegisterQtApplication();

class QtTextTest : public ::testing::Test {
protected:
    platform::QtTextRaster raster;
};

TEST_F(QtTextTest, FitsTheFontsToCellHeightAndAverageWidth) {
    const struct {
        int height, width;
    } sizes[] = {{14, 8}, {16, 10}, {20, 12}};
    for (const auto& s : sizes) {
        const int font = raster.CreateFont({"Liberation Sans", s.height, s.width, 400});
        ASSERT_GE(font, 0);
        const QFont* face = raster.FontOf(font);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(QFontInfo(*face).family(), "Liberation Sans") << "fonts-liberation2 is installed";
        const QFontMetrics metrics(*face);
        // The face may be one pixel lower than the cell: for a height of 16, both 15 and 16 pass.
        // Measure must still report the full 16.
        EXPECT_LE(metrics.height(), s.height);
        EXPECT_GE(metrics.height(), s.height - 1);
        EXPECT_NEAR(metrics.averageCharWidth(), s.width, 1) << "height " << s.height;
        int width = 0, height = 0;
        ASSERT_TRUE(raster.Measure(font, "Hello", width, height));
        EXPECT_EQ(height, s.height);
        EXPECT_EQ(width, metrics.horizontalAdvance("Hello"));
    }
}

TEST_F(QtTextTest, RendersHardEdgedCoverageOfTheMeasuredSize) {
    const int font = raster.CreateFont({"Liberation Sans", 16, 10, 400});
    for (const char* text : {"Tavik", "Score 1234", "W", " i ", "\xC4rger"}) {
        platform::TextCoverage coverage;
        ASSERT_TRUE(raster.Render(font, text, coverage));
        int width = 0, height = 0;
        raster.Measure(font, text, width, height);
        EXPECT_EQ(coverage.width, width);
        EXPECT_EQ(coverage.height, 16);
        ASSERT_EQ(coverage.pixels.size(), size_t(width) * 16);
        int covered = 0;
        for (uint8_t p : coverage.pixels) {
            // A pixel is either 0 or 1, which also lets the next line count covered pixels by
            // adding them up.
            ASSERT_LE(p, 1) << "no grey edges";
            covered += p;
        }
        EXPECT_GT(covered, 0) << text;
        EXPECT_LT(covered, width * 16) << text;
    }
    platform::TextCoverage empty;
    // Empty text is a success with zero width, unlike an unknown or deleted font, for which Render
    // returns false.
    EXPECT_TRUE(raster.Render(font, "", empty));
    EXPECT_EQ(empty.width, 0);
    EXPECT_FALSE(raster.Render(font + 7, "x", empty)) << "unknown font";
    raster.DeleteFont(font);
    EXPECT_FALSE(raster.Render(font, "x", empty)) << "deleted font";
}

// What Qt itself draws for a string of a font, as coverage.
std::vector<uint8_t> DrawnByQt(const QFont& font, int height, const std::string& text, int width) {
    std::vector<uint8_t> pixels;
    platform::DrawCoverage(font, QFontMetrics(font).ascent(), QString::fromLatin1(text.data(), qsizetype(text.size())),
                           0, width, height, pixels);
    return pixels;
}

// The kept glyphs side by side are what Qt draws for the whole string, to
// the pixel, and their advances add up to its measure: every pair of
// characters of the three game fonts, strings of many characters, and
// strings with the characters that Qt measures by their neighbours.
TEST_F(QtTextTest, KeptGlyphsDrawWhatQtDraws) {
    const struct {
        int height, width;
    } sizes[] = {{14, 8}, {16, 10}, {20, 12}};
    // The fixed seed gives the same strings on each run, so a failure can be repeated.
    std::mt19937 random(42);
    for (const auto& s : sizes) {
        const int font = raster.CreateFont({"Liberation Sans", s.height, s.width, 400});
        ASSERT_GE(font, 0);
        const QFont& face = *raster.FontOf(font);
        const QFontMetrics metrics(face);
        std::vector<std::string> texts;
        for (int a = 32; a < 256; ++a)
            for (int b = 32; b < 256; ++b)
                if (a != 127 && b != 127) texts.push_back({char(a), char(b)});
        for (int i = 0; i < 2000; ++i) {
            std::string text(1 + random() % 24, ' ');
            // The range is 32 to 255, since random() % 224 gives 0 to 223. Unlike the pairs above,
            // these strings may contain 127.
            for (char& c : text) c = char(32 + random() % 224);
            texts.push_back(text);
        }
        // The literal is split after \xAD because b is a hexadecimal digit and would otherwise be
        // read as part of the escape.
        for (const char* odd : {"a\xAD" "b", "x\x9C" "y", "tab\there", "\xAD", "line\nbreak", "Score \x85 7"}) texts.push_back(odd);
        int compared = 0;
        for (const std::string& text : texts) {
            int width = 0, height = 0;
            ASSERT_TRUE(raster.Measure(font, text, width, height));
            const QString q = QString::fromLatin1(text.data(), qsizetype(text.size()));
            ASSERT_EQ(width, metrics.horizontalAdvance(q)) << s.height << " '" << text << "'";
            platform::TextCoverage coverage;
            ASSERT_TRUE(raster.Render(font, text, coverage));
            ASSERT_EQ(coverage.pixels, DrawnByQt(face, s.height, text, width)) << s.height << " '" << text << "'";
            ++compared;
        }
        // The pairs use 223 characters, 32 to 255 without 127, which makes 49729. With 2000 random
        // strings and 6 odd ones that is 51735 for each size, so the limit shows that the lists
        // were really filled.
        EXPECT_GT(compared, 50000);
    }
}

TEST_F(QtTextTest, TheGameFontsDrawTheColourOnTheTransparentIndex) {
    ResetDisplay();
    ResetFonts();
    gDisplay.hasPalette = true;
    // The palette is grey except for two entries, magenta at 254 and yellow at 77. Text drawn in
    // yellow must therefore come out as index 77 on a background of 254.
    for (int i = 0; i < 256; ++i) gDisplay.paletteEntries[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    gDisplay.paletteEntries[254] = {255, 0, 255, 0};
    gDisplay.paletteEntries[77] = {255, 255, 0, 0};
    gDisplay.transparent = MatchColour(255, 0, 255);
    gFonts.raster = &raster;
    CreateFonts();
    for (int font : {gFonts.tiny, gFonts.normal, gFonts.large}) {
        platform::Surface8 bitmap;
        RenderTextBitmap("Krombit 42", font, {255, 255, 0}, bitmap);
        ASSERT_GT(bitmap.Width(), 0);
        int ink = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const uint8_t p = bitmap.Row(y)[x];
                ASSERT_TRUE(p == 77 || p == 254) << int(p);
                ink += p == 77;
            }
        EXPECT_GT(ink, 10);
    }
    // A height of zero gives no font, and the result is -1 rather than a handle.
    EXPECT_EQ(platform::QtTextRaster().CreateFont({"Liberation Sans", 0, 0, 400}), -1);
    // gFonts is global and refers to the fixture's raster, which ends with this test, so the fonts
    // are deleted while the raster is still there and the globals are then reset.
    DeleteFonts();
    ResetFonts();
    ResetDisplay();
}

}  // namespace
