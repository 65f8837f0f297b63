/*
 * Checks font creation, text rendering and the tracking of text changes against a fake raster that
 * records what it is asked for. The fixture hangs the fake on gFonts.raster and fills the palette
 * with known entries, so a rendered string can be compared pixel by pixel as palette indices. The
 * fake's switches make a chosen call fail and so drive the fatal paths. The cTextLook tests need
 * no fixture: they call setters in sequence and compare the Change that comes back.
 */
#include "display/fonts.h"

#include <string>
#include <vector>

#include "display/display_device.h"
#include "tests/support/game_test.h"

namespace {

// A raster whose glyphs are columns: every third pixel column of a string
// is covered. Records what it was asked for.
class FakeRaster : public platform::TextRaster {
public:
    // The request is stored before the failure check, so failAt counts from 1 and its default 0
    // never matches. Handles are the request count plus 10: the first font is 11, the fourth 14.
    int CreateFont(const platform::FontRequest& request) override {
        requests.push_back(request);
        if (static_cast<int>(requests.size()) == failAt) return -1;
        return static_cast<int>(requests.size()) + 10;
    }
    void DeleteFont(int font) override { deleted.push_back(font); }
    bool Measure(int font, std::string_view text, int& width, int& height) override {
        if (failMeasure) return false;
        width = static_cast<int>(text.size()) * 3;
        // The handle doubles as the height, so a test picks the bitmap's height through the font
        // number it passes.
        height = font;
        return true;
    }
    bool Render(int font, std::string_view text, platform::TextCoverage& out) override {
        ++renders;
        if (failRender) return false;
        Measure(font, text, out.width, out.height);
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        // For a width of 15 this covers x = 0, 3, 6, 9 and 12 in each row.
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; x += 3) out.pixels[static_cast<size_t>(y) * out.width + x] = 1;
        return true;
    }

    std::vector<platform::FontRequest> requests;
    std::vector<int> deleted;
    int failAt = 0;
    bool failMeasure = false, failRender = false;
    int renders = 0;
};

class FontsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gFonts.raster = &raster;
        // A palette with magenta at 254 and pure red at 40.
        gDisplay.hasPalette = true;
        // A grey ramp, so the two entries written after it are the only real colours in the
        // palette.
        for (int i = 0; i < 256; ++i)
            gDisplay.paletteEntries[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        gDisplay.paletteEntries[254] = {255, 0, 255, 0};
        gDisplay.paletteEntries[40] = {255, 0, 0, 0};
        // Must follow the palette writes, because the match is made against those entries; the
        // rendering test expects 254.
        gDisplay.transparent = MatchColour(255, 0, 255);
    }
    void TearDown() override {
        GameTest::TearDown();
    }

    FakeRaster raster;
};

TEST_F(FontsTest, CreatesTheFourFontsInOrder) {
    CreateFonts();
    ASSERT_EQ(raster.requests.size(), 4u);
    const int heights[] = {14, 16, 20, 14}, widths[] = {8, 10, 12, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(raster.requests[i].face, "Liberation Sans");
        EXPECT_EQ(raster.requests[i].height, heights[i]);
        EXPECT_EQ(raster.requests[i].averageWidth, widths[i]);
        EXPECT_EQ(raster.requests[i].weight, 400);
    }
    EXPECT_EQ(gFonts.tiny, 11);
    EXPECT_EQ(gFonts.normal, 12);
    EXPECT_EQ(gFonts.large, 13);
    EXPECT_EQ(gFonts.narrow, 14);
    DeleteFonts();
    EXPECT_EQ(raster.deleted, (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(gFonts.tiny, kNoFont);
    // The handles were reset to kNoFont by the first call, so this one must add nothing to the
    // deleted list.
    DeleteFonts();
    EXPECT_EQ(raster.deleted.size(), 4u) << "a font is deleted once";
}

TEST_F(FontsTest, AFontThatCannotBeMadeIsFatal) {
    const char* texts[] = {"Unable to create tiny font", "Unable to create normal font", "Unable to create large font",
                           "Unable to create narrow font"};
    for (int i = 0; i < 4; ++i) {
        // Emptying the list restarts the handle count, so failAt = i + 1 hits the font at index i
        // in this round. With i = 2, tiny and normal succeed and large gets -1.
        raster.requests.clear();
        raster.failAt = i + 1;
        EXPECT_FATAL(CreateFonts(), texts[i]);
    }
    gFonts.raster = nullptr;
    EXPECT_FATAL(CreateFonts(), "Unable to create tiny font");
}

TEST_F(FontsTest, RendersInkOnTheTransparentValue) {
    platform::Surface8 bitmap;
    // Five characters of 3 pixels give the width 15, and handle 16 gives the height. The ink is
    // not in the palette; entry 40 is the closest, off by 5, 10 and 5.
    RenderTextBitmap("Tavik", 16, {250, 10, 5}, bitmap);
    ASSERT_EQ(bitmap.Width(), 15);
    ASSERT_EQ(bitmap.Height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 15; ++x) ASSERT_EQ(bitmap.Row(y)[x], x % 3 == 0 ? 40 : 254) << x << "," << y;
}

TEST_F(FontsTest, CutsLongStringsAndReportsRasterFailures) {
    platform::Surface8 bitmap;
    RenderTextBitmap(std::string(200, 'x'), 14, {255, 255, 255}, bitmap);
    EXPECT_EQ(bitmap.Width(), 127 * 3);
    raster.failRender = true;
    EXPECT_FATAL(RenderTextBitmap("a", 14, {255, 255, 255}, bitmap), "Unable to get device context for rendering string");
    // failRender is still set, yet the message is now the one about the text size: measuring comes
    // before rendering.
    raster.failMeasure = true;
    EXPECT_FATAL(RenderTextBitmap("a", 14, {255, 255, 255}, bitmap),
                 "Unable to get device context for getting text size");
}

using Change = cTextLook::Change;

// Picks the setter a step calls; the step's other value fields are then ignored.
enum class Setter { Text, Colour, Font };

TEST(TextLook, RendersOnlyOnARealChange) {
    cTextLook look(5);
    EXPECT_TRUE(look.Empty());
    const platform::Colour white{255, 255, 255}, red{255, 0, 0};
    const struct {
        Setter what;
        const char* text;
        platform::Colour colour;
        int font;
        Change expected;
        const char* why;
    } steps[] = {
        {Setter::Text, nullptr, {}, 0, Change::Hide, "null string hides"},
        {Setter::Colour, nullptr, red, 0, Change::Hide, "a colour on an empty text does not render"},
        {Setter::Font, nullptr, {}, 6, Change::Hide, "a font on an empty text does not render"},
        {Setter::Text, "Sorla", {}, 0, Change::Render, "first string"},
        {Setter::Text, "Sorla", {}, 0, Change::None, "same string"},
        {Setter::Text, "SORLA", {}, 0, Change::None, "only the letter case differs"},
        {Setter::Text, "Sorlb", {}, 0, Change::Render, "another string"},
        {Setter::Colour, nullptr, red, 0, Change::None, "same colour"},
        {Setter::Colour, nullptr, white, 0, Change::Render, "new colour"},
        {Setter::Font, nullptr, {}, 6, Change::None, "same font"},
        {Setter::Font, nullptr, {}, 7, Change::Render, "new font"},
        {Setter::Text, "", {}, 0, Change::Hide, "empty string hides"},
        {Setter::Text, "sorlb", {}, 0, Change::Render, "after hiding, the old string shows again"},
    };
    // All steps act on the same object, so their order matters. Red and font 6 are stored while
    // the text is empty, which is why setting them again later yields None.
    for (const auto& s : steps) {
        Change got = Change::None;
        switch (s.what) {
            case Setter::Text: got = look.SetText(s.text); break;
            case Setter::Colour: got = look.SetColour(s.colour); break;
            case Setter::Font: got = look.SetFont(s.font); break;
        }
        EXPECT_EQ(got, s.expected) << s.why;
    }
    // The last string differed from the hidden one only in case, but it was rendered and its
    // spelling replaced the old one.
    EXPECT_STREQ(look.Text(), "sorlb");
    EXPECT_EQ(look.Font(), 7);
    EXPECT_EQ(look.Colour().green, 255);
}

TEST(TextLook, KeepsAtMost127Characters) {
    cTextLook look(1);
    const std::string longer(130, 'q');
    EXPECT_EQ(look.SetText(longer.c_str()), Change::Render);
    EXPECT_EQ(std::string(look.Text()), std::string(127, 'q'));
    // The 128 characters are cut to 127 before the comparison, which ignores case, so nothing has
    // changed.
    EXPECT_EQ(look.SetText(std::string(128, 'Q').c_str()), Change::None) << "equal in what is kept";
}

}  // namespace
