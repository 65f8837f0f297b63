/*
 * Checks when a cText renders its string, which pixels come out and where its box lies. Each test
 * links new texts into the fixture's list and drives them through their setters, while a fake
 * raster makes sizes and coverage predictable and counts the renders. The fixture puts the raster
 * and a known palette in place before a test makes its texts, and deletes the texts before the
 * base class tears down.
 */
#include "objects/text.h"

#include <string>

#include "assets/images.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "tests/support/game_test.h"

namespace {

// Fonts whose handle is their height; a string is one pixel per character
// wide, its even columns covered.
class ColumnRaster : public platform::TextRaster {
public:
    int CreateFont(const platform::FontRequest& request) override { return request.height; }
    void DeleteFont(int) override {}
    bool Measure(int font, std::string_view text, int& width, int& height) override {
        width = static_cast<int>(text.size());
        height = font;
        return true;
    }
    bool Render(int font, std::string_view text, platform::TextCoverage& out) override {
        // Measure is not counted, so measuring a text without drawing it leaves the render counts
        // of the tests alone.
        ++renders;
        Measure(font, text, out.width, out.height);
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; x += 2) out.pixels[static_cast<size_t>(y) * out.width + x] = 1;
        return true;
    }
    int renders = 0;
};

class TextTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set before CreateFonts, so that the fonts are made through this raster and their handles
        // are heights.
        gFonts.raster = &raster;
        CreateFonts();
        gDisplay.hasPalette = true;
        // A grey ramp in which entry 255 is white. Entry 3 is then made pure green, so that green
        // ink has one exact match, and 254 becomes the transparent colour.
        for (int i = 0; i < 256; ++i) gDisplay.paletteEntries[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
        gDisplay.paletteEntries[254] = {255, 0, 255, 0};
        gDisplay.paletteEntries[3] = {0, 255, 0, 0};
        gDisplay.transparent = 254;
    }
    void TearDown() override {
        cList::DeleteAll(texts);
        GameTest::TearDown();
    }

    ColumnRaster raster;
    cList* texts = nullptr;
};

TEST_F(TextTest, StartsEmptyWhiteInTheNormalFontAtTheFrontOfItsList) {
    auto* first = new cText(&texts);
    auto* second = new cText(&texts);
    EXPECT_EQ(texts, second);
    EXPECT_EQ(second->Next(), first);
    EXPECT_STREQ(second->Text(), "");
    EXPECT_EQ(second->look.Font(), gFonts.normal);
    EXPECT_EQ(second->look.Colour().blue, 255);
    EXPECT_EQ(second->image, nullptr);
    EXPECT_EQ(second->Bitmap(), nullptr);
}

TEST_F(TextTest, RendersOnlyOnARealChange) {
    auto* text = new cText(&texts);
    text->SetText("Tavik");
    text->SetText("Tavik");
    text->SetText("TAVIK");
    // Setting the same string again, or one that differs only in case, is no change: three calls,
    // one render.
    EXPECT_EQ(raster.renders, 1);
    // White and the normal font are what a new text starts with, so neither call changes anything.
    text->SetColour({255, 255, 255});
    text->SetFont(gFonts.normal);
    EXPECT_EQ(raster.renders, 1);
    text->SetColour({0, 255, 0});
    EXPECT_EQ(raster.renders, 2);
    text->SetFont(gFonts.tiny);
    EXPECT_EQ(raster.renders, 3);
    text->SetText("Sorla");
    EXPECT_EQ(raster.renders, 4);
    ASSERT_NE(text->Bitmap(), nullptr);
    EXPECT_EQ(text->Bitmap()->name, "Sorla");
    EXPECT_EQ(text->Bitmap()->width, 5);
    EXPECT_EQ(text->Bitmap()->height, 14);
    EXPECT_EQ(text->Bitmap()->colourKey, 254);
    // The raster covers columns 0, 2 and 4 of the five, so column 0 carries the ink and column 1
    // the colour key.
    EXPECT_EQ(text->Bitmap()->surface.Row(0)[0], 3) << "green ink";
    EXPECT_EQ(text->Bitmap()->surface.Row(0)[1], 254) << "transparent around the glyphs";
    EXPECT_EQ(text->image, text->textImage.get());
    EXPECT_EQ(text->bitmap, text->Bitmap());
}

TEST_F(TextTest, AnEmptyStringHidesAndColoursDoNotShowIt) {
    auto* text = new cText(&texts);
    text->SetText("Gundo");
    ASSERT_NE(text->image, nullptr);
    // Cleared so that the check below sees the redraw asked for by the hiding itself.
    text->redraw = 0;
    text->SetText("");
    EXPECT_EQ(text->image, nullptr);
    EXPECT_EQ(text->redraw, 1);
    text->SetColour({255, 0, 0});
    text->SetText(nullptr);
    EXPECT_EQ(text->image, nullptr);
    EXPECT_EQ(raster.renders, 1);
    // Differs from "Gundo" only in case, yet renders, because the string it replaces is now the
    // empty one.
    text->SetText("gundo");
    EXPECT_EQ(raster.renders, 2) << "shown again after hiding";
    EXPECT_NE(text->image, nullptr);
}

TEST_F(TextTest, ACentredTextHasItsHotSpotInTheMiddle) {
    auto* text = new cText(&texts);
    text->SetFont(gFonts.tiny);
    text->SetCentred(1);
    text->SetText(std::string(31, 'm').c_str());
    // 31 wide and 14 high, halved and rounded down: 15 and 7.
    EXPECT_EQ(text->textImage->originX, 15);
    EXPECT_EQ(text->textImage->originY, 7);
    text->SetPosition(100, 200);
    // The edges are inclusive and y grows upwards: left 100 - 15 = 85, right 85 + 30 = 115, top
    // 200 + 7 = 207, bottom 207 - 13 = 194.
    EXPECT_EQ(text->left, 85);
    EXPECT_EQ(text->top, 207);
    EXPECT_EQ(text->right, 115);
    EXPECT_EQ(text->bottom, 194);

    text->SetCentred(0);
    text->SetText("mm");
    text->SetPosition(100, 200);
    EXPECT_EQ(text->left, 100);
    EXPECT_EQ(text->top, 200);
    EXPECT_EQ(text->right, 101);
    EXPECT_EQ(text->bottom, 187);
}

}  // namespace
