#include "display/surfaces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TestSurface : public cSurface {
public:
    TestSurface() : cSurface({40, 0, 560, 480, 20000, 25, 1, 0, 20}) {}
    void Draw() override {}
};

// The redraw map as rows of '#' and '.', for readable expectations.
std::string MarkedRows(const cSurface& s, int firstRow, int lastRow) {
    std::string out;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < s.TilesAcross(); ++c) out += s.IsTileDirty(c, r) ? '#' : '.';
        out += '\n';
    }
    return out;
}

int CountDirty(const cSurface& s) {
    int n = 0;
    for (int r = 0; r < s.TilesDown(); ++r)
        for (int c = 0; c < s.TilesAcross(); ++c) n += s.IsTileDirty(c, r);
    return n;
}

}  // namespace

TEST(Surface, MarkDirtyMarksTheTilesUnderAWorldRectangle) {
    struct Case {
        int scroll, left, top, right, bottom, expected;
    } cases[] = {
        {0, 0, 19, 19, 0, 1},          // the bottom-left tile
        {0, 0, 20, 19, 0, 2},          // one row more reaches the tile above
        {0, 15, 5, 25, 5, 2},          // crosses a column boundary
        {0, -50, 10, -1, 0, 0},        // wholly left of the surface
        {0, 600, 10, 700, 0, 0},       // wholly right
        {0, 0, 1000, 559, 900, 0},     // above the view
        {100, 0, 99, 559, 0, 0},       // below the view once scrolled
        {0, -10, 10, 5, 0, 1},         // crossing the left edge marks the inside
        {0, 0, 479, 559, 0, 28 * 24},  // the whole view
        {0, 0, 2000000000, 559, -2000000000, 28 * 24},  // absurd coordinates clip
    };
    for (const Case& c : cases) {
        TestSurface s;
        s.SetScrollPosition(c.scroll);
        s.MarkDirty(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(CountDirty(s), c.expected) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
}

TEST(Surface, ScrollingUpShiftsThePictureAndMarksTheNewStrip) {
    TestSurface s;
    for (int row = 0; row < 480; ++row) s.Target().Row(row)[0] = static_cast<uint8_t>(row);
    s.SetScrollPosition(30);
    s.ScrollContents();
    // The picture moved down by 30 rows; the 30 new rows at the top are marked.
    EXPECT_EQ(s.Target().Row(30)[0], 0);
    EXPECT_EQ(s.Target().Row(479)[0], static_cast<uint8_t>(449));
    EXPECT_EQ(MarkedRows(s, 0, 2), std::string(28, '#') + "\n" + std::string(28, '#') + "\n" + std::string(28, '.') + "\n");
}

TEST(Surface, ScrollingDownShiftsUpAndMarksTheBottom) {
    TestSurface s;
    s.SetScrollPosition(100);
    s.ScrollContents();
    s.ClearDirty();
    for (int row = 0; row < 480; ++row) s.Target().Row(row)[0] = static_cast<uint8_t>(row);
    s.SetScrollPosition(90);
    s.ScrollContents();
    EXPECT_EQ(s.Target().Row(0)[0], 10);
    EXPECT_EQ(MarkedRows(s, 22, 23), std::string(28, '.') + "\n" + std::string(28, '#') + "\n");
}

TEST(Surface, ScrollingAWholeViewOrMoreMarksEverything) {
    for (int d : {480, 481, -480, 5000}) {
        TestSurface s;
        s.SetScrollPosition(10000);
        s.ScrollContents();
        s.ClearDirty();
        s.SetScrollPosition(10000 + d);
        s.ScrollContents();
        EXPECT_EQ(CountDirty(s), 28 * 24) << d;
    }
}

TEST(Surface, TiledBackgroundRepeatsAndScrollsDown) {
    TestSurface s;
    platform::Surface8 picture(560, 50);
    for (int row = 0; row < 50; ++row) picture.Fill(static_cast<uint8_t>(row), {0, row, 560, row + 1});
    s.MarkAllDirty();
    s.DrawTiledBackground(picture);
    // Row r shows picture row (r - S - H) mod 50.
    for (int row : {0, 19, 20, 479}) EXPECT_EQ(s.Target().Row(row)[7], ((row - 480) % 50 + 50) % 50) << row;
    s.SetScrollPosition(1);
    s.MarkAllDirty();
    s.DrawTiledBackground(picture);
    EXPECT_EQ(s.Target().Row(1)[7], ((1 - 481) % 50 + 50) % 50);
}

TEST(Surface, CopyToBackBufferLeavesOutTransparentPixelsWhenKeyed) {
    TestSurface s;
    s.ClearToColour(254);
    s.Target().Row(0)[0] = 7;
    platform::Surface8 back(640, 480);
    back.Fill(3);
    s.CopyToBackBuffer(back, 254);
    EXPECT_EQ(back.Row(0)[40], 7);
    EXPECT_EQ(back.Row(0)[41], 3);
    EXPECT_EQ(back.Row(0)[39], 3);
}
