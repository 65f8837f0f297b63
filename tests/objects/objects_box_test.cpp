/*
 * Checks how a displayable turns position, origin and scale into its box, keeps that box inside
 * the surface's margins, marks what must be redrawn and copies its frame to the surface. World y
 * grows upwards, so a box's top is its larger y, and the edges themselves belong to the box. The
 * fixture registers its own surface as the play field before a test makes an object, since the
 * object takes its surface from there. The drawing tests add a small frame with known pixels over
 * a uniform background and read the surface back.
 */
#include <algorithm>
#include <vector>

#include "assets/images.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "objects/displayable.h"
#include "services/play_state.h"
#include "tests/support/game_test.h"

namespace {

class PlayField : public cSurface {
public:
    PlayField() : cSurface({40, 0, 560, 480, 20000, 25, 1, 0, 20}) {}
    // Does nothing, so the pixels the tests read come from their own Draw calls on the objects.
    void Draw() override {}
};

class DisplayableTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gPositionables.playField = &field;
    }
    void TearDown() override {
        // These frames hang on the fixture's own list and not on a type, so the fixture has to
        // delete them itself.
        cList::DeleteAll(frames);
        GameTest::TearDown();
    }
    // A frame with the default origin (width / 2, height / 2).
    cImage* Frame(int width, int height) {
        cBMP* bitmap = new cBMP("F", width, height, 254);
        bitmap->InsertLast(&gImages.list);
        return new cImage(&frames, bitmap, "");
    }
    static std::vector<int> Box(const cDisplayable& d) { return {d.left, d.top, d.right, d.bottom}; }

    PlayField field;
    cList* frames = nullptr;
};

TEST_F(DisplayableTest, WithoutAnImageTheBoxIsThePosition) {
    cDisplayable d(nullptr);
    EXPECT_EQ(d.surface, &field);
    EXPECT_EQ(d.redraw, 1);
    EXPECT_EQ(d.scale, cFixed(1));
    d.SetPosition(7, 9);
    EXPECT_EQ(Box(d), (std::vector<int>{7, 9, 7, 9}));
    EXPECT_EQ(d.fixedX, cFixed(7));
    // Raw values count 256ths, so this is 300.5 and -2.5. The whole-pixel x and y are rounded,
    // while the fixed-point pair keeps the fraction.
    d.SetFixedPosition(cFixed::FromRaw(300 * 256 + 128), cFixed::FromRaw(-(2 * 256 + 128)));
    EXPECT_EQ(d.x, 301);  // a half goes up
    EXPECT_EQ(d.y, -2);
    EXPECT_EQ(d.fixedY, cFixed::FromRaw(-(2 * 256 + 128)));
}

TEST_F(DisplayableTest, BoxFollowsOriginAndScale) {
    struct Case {
        int scaleRaw;
        std::vector<int> box;
    } cases[] = {
        {256, {90, 205, 109, 196}},  // 20 x 10, origin (10, 5), at (100, 200)
        {512, {80, 210, 119, 191}},
        {128, {95, 203, 104, 199}},  // 5 and 2.5 round up to 3
    };
    const cImage* frame = Frame(20, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleRaw);
        cDisplayable d(nullptr);
        d.SetImage(frame);
        d.SetScale(cFixed::FromRaw(c.scaleRaw));
        d.SetPosition(100, 200);
        // Left is x less the scaled origin, and right is left plus the scaled width less 1. At
        // scale 2 that is 100 - 20 = 80 and 80 + 40 - 1 = 119; vertically 200 + 10 = 210 and 210 -
        // 20 + 1 = 191.
        EXPECT_EQ(Box(d), c.box);
    }
}

TEST_F(DisplayableTest, KeepInsideMovesIntoTheMarginsAndSetsTheClampedFlag) {
    struct Case {
        int width, x, expectedX, clamped;
    } cases[] = {
        {20, 30, 35, 1},    // left edge at 20: 5 to the right
        {20, 35, 35, 0},
        {20, 545, 526, 1},  // right edge at 554: back to 535
        {20, 526, 526, 0},
        {510, 100, 280, 1},  // just fits
        {511, 100, 100, 0},  // too wide: never clamped
    };
    // The box has to lie between 25 and 535. A width of 510 at x 100 has its left edge at 100 -
    // 255 = -155 and moves 180 to the right, to 280. A width of 511 would fill 25 to 535 exactly,
    // yet already counts as too wide.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        cDisplayable d(nullptr);
        d.SetImage(Frame(c.width, 10));
        d.SetFixedPosition(cFixed(c.x), cFixed::FromRaw(40 * 256 + 100));
        EXPECT_EQ(d.x, c.expectedX);
        EXPECT_EQ(d.clamped, c.clamped);
        // Clamping has to rewrite the fixed-point position as well, or it would disagree with the
        // x just corrected.
        EXPECT_EQ(d.fixedX, cFixed(d.x));
        if (c.clamped) EXPECT_EQ(d.fixedY, cFixed(40));  // the fraction goes too
        else EXPECT_EQ(d.fixedY, cFixed::FromRaw(40 * 256 + 100));
    }
}

TEST_F(DisplayableTest, ClampedFlagReturnsToZeroOnceInside) {
    cDisplayable d(nullptr);
    d.SetImage(Frame(20, 10));
    d.SetPosition(30, 0);
    EXPECT_EQ(d.clamped, 1);
    d.SetPosition(200, 0);
    EXPECT_EQ(d.clamped, 0);
    // A frame too wide leaves the flag as it was.
    d.SetPosition(30, 0);
    d.SetImage(Frame(600, 10));
    d.SetPosition(0, 0);
    EXPECT_EQ(d.clamped, 1);
    EXPECT_EQ(d.x, 0);
}

TEST_F(DisplayableTest, SetImageDoesNotKeepInsideAndFlagsRedraw) {
    cDisplayable d(nullptr);
    // Without an image the object may stand at 0, left of the margin. The image then widens the
    // box to -10 and leaves the position alone.
    d.SetPosition(0, 0);
    d.redraw = 0;
    d.SetImage(Frame(20, 10));
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.left, -10);
    EXPECT_EQ(d.redraw, 1);
    d.redraw = 0;
    d.SetAngle(cFixed(64));
    // The angle is stored with its sign turned round. Setting 64 again below must still count as
    // no change, although the stored value is -64.
    EXPECT_EQ(d.angle, cFixed(-64));
    EXPECT_EQ(d.redraw, 1);
    d.redraw = 0;
    d.SetAngle(cFixed(64));
    EXPECT_EQ(d.redraw, 0);
}

TEST_F(DisplayableTest, DeletingAShownObjectMarksItsBox) {
    auto* d = new cDisplayable(nullptr);
    d->SetImage(Frame(20, 20));
    d->SetPosition(100, 470);  // box 90..109 x 480..461: tile row 0, columns 4 and 5
    EXPECT_FALSE(field.AnyDirty());
    delete d;
    // Tiles are 20 pixels wide: 90 / 20 gives column 4 and 109 / 20 column 5, while column 6
    // starts at 120, past the box.
    EXPECT_TRUE(field.IsTileDirty(4, 0));
    EXPECT_TRUE(field.IsTileDirty(5, 0));
    EXPECT_FALSE(field.IsTileDirty(6, 0));
    field.ClearDirty();
    delete new cDisplayable(nullptr);  // nothing shown, nothing marked
    EXPECT_FALSE(field.AnyDirty());
}

// Adds a 3 x 2 frame whose upper middle pixel is 254, the transparent value, and a target filled
// with 9, so a 9 read back means that nothing was drawn there.
class DrawTest : public DisplayableTest {
protected:
    void SetUp() override {
        DisplayableTest::SetUp();
        frame = Frame(3, 2);  // origin (1, 1)
        const uint8_t rows[2][3] = {{1, 254, 3}, {4, 5, 6}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) frame->bitmap->surface.Row(r)[c] = rows[r][c];
        field.Target().Fill(9);
        field.SetScrollPosition(100);
    }
    // Three target pixels from (column, row).
    std::vector<int> Pixels(int column, int row) {
        // Column and row count from the target's top left corner and are not world coordinates;
        // column + 2 must still lie within the row.
        const uint8_t* p = field.Target().Row(row) + column;
        return {p[0], p[1], p[2]};
    }
    cImage* frame = nullptr;
};

TEST_F(DrawTest, UnscaledFramesAreKeyedCopiesAtTheirScreenRows) {
    cDisplayable d(nullptr);
    d.SetImage(frame);
    d.SetPosition(100, 150);  // box 99..101 x 151..150; world 151 is row 480 - 1 - 51
    d.Draw(d.left, d.top, d.right, d.bottom);
    EXPECT_EQ(Pixels(99, 428), (std::vector<int>{1, 9, 3}));
    EXPECT_EQ(Pixels(99, 429), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(Pixels(99, 427), (std::vector<int>{9, 9, 9}));
}

TEST_F(DrawTest, ClipRectangleSelectsThePart) {
    cDisplayable d(nullptr);
    d.SetImage(frame);
    d.SetPosition(100, 150);
    // The rectangle is in world coordinates, both ends included. It selects frame pixels by their
    // place in the box, so column 100 gets the frame's second pixel, 5, and not its first.
    d.Draw(100, 150, 101, 150);  // the bottom row's right two pixels
    EXPECT_EQ(Pixels(99, 428), (std::vector<int>{9, 9, 9}));
    EXPECT_EQ(Pixels(99, 429), (std::vector<int>{9, 5, 6}));
    field.Target().Fill(9);
    d.Draw(99, 151, 99, 150);  // the left column
    EXPECT_EQ(Pixels(99, 428), (std::vector<int>{1, 9, 9}));
    EXPECT_EQ(Pixels(99, 429), (std::vector<int>{4, 9, 9}));
}

TEST_F(DrawTest, ColourMapsApplyOnlyInFullScreen) {
    std::vector<uint8_t> map(65536);
    // The index is source * 256 + target and the entry is the result. Row 254 gives the target
    // back, so transparent pixels keep the 9 behind them; other sources go up by 100, 3 becoming
    // 103.
    for (int s = 0; s < 256; ++s)
        for (int dst = 0; dst < 256; ++dst) map[s * 256 + dst] = static_cast<uint8_t>(s == 254 ? dst : s + 100);
    cDisplayable d(nullptr);
    d.SetImage(frame);
    d.SetColourMap(map.data());
    d.SetPosition(100, 150);
    d.Draw(d.left, d.top, d.right, d.bottom);
    EXPECT_EQ(Pixels(99, 428), (std::vector<int>{1, 9, 3}));  // windowed: plain copy
    // The map was already set for the draw above; leaving windowed mode is what brings it into
    // use.
    gPlay.windowed = 0;
    d.Draw(d.left, d.top, d.right, d.bottom);
    EXPECT_EQ(Pixels(99, 428), (std::vector<int>{101, 9, 103}));
    EXPECT_EQ(Pixels(99, 429), (std::vector<int>{104, 105, 106}));
}

TEST_F(DrawTest, AnObjectDrawnPieceByPieceGivesWhatItGivesDrawnAtOnce) {
    // The tiles of a surface are drawn in runs; an object whose tiles all
    // need it is drawn over its whole box at once instead.
    cImage* big = Frame(37, 29);
    // Pixels are transparent where r * 5 + c * 3 is a multiple of 7. The solid ones reach at most
    // 28 * 7 + 36 = 232, so none of them turns into 254 by accident.
    for (int r = 0; r < 29; ++r)
        for (int c = 0; c < 37; ++c) big->bitmap->surface.Row(r)[c] = static_cast<uint8_t>((r * 5 + c * 3) % 7 ? r * 7 + c : 254);
    std::vector<uint8_t> map(65536);
    // The result depends on the target too, so a pixel drawn twice by overlapping pieces shows up:
    // source 100 over 0 gives 50 once, but 75 the second time.
    for (int src = 0; src < 256; ++src)
        for (int dst = 0; dst < 256; ++dst) map[src * 256 + dst] = static_cast<uint8_t>(src == 254 ? dst : (src + dst) / 2);
    // Needed for the mapped cases, which would be plain copies in windowed mode.
    gPlay.windowed = 0;
    struct Case {
        bool mapped;
        int angle;
        double scale;
    } cases[] = {{false, 0, 1.0}, {true, 0, 1.0}, {false, 37, 1.3}, {true, 200, 0.8}, {false, 64, 2.0}};
    for (const Case& c : cases) {
        cDisplayable d(nullptr);
        d.SetImage(big);
        if (c.mapped) d.SetColourMap(map.data());
        d.SetAngle(cFixed(c.angle));
        d.SetScale(cFixed::FromReal(c.scale));
        d.SetPosition(207, 163);
        // Neighbouring background pixels differ, so blending with the wrong one shows. It is laid
        // anew for each case because the one before has drawn on it.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 560; ++x) field.Target().Row(y)[x] = static_cast<uint8_t>(x * 11 + y * 13);
        // This has to be a copy of the pixels, since the draw below changes the target itself.
        const platform::Surface8 before = field.Target();
        d.Draw(d.left, d.top, d.right, d.bottom);
        const platform::Surface8 atOnce = field.Target();
        // Both passes must start from the same background, or the mapped results would differ. The
        // outermost pieces lie wholly outside the box: with left at d.left - 20 the clipped span
        // runs from d.left to d.left - 1, an empty rectangle that must draw nothing.
        field.Target() = before;
        // Pieces of 20 x 20 pixels in world coordinates, as tiles are.
        for (int top = d.top + 20; top - 19 > d.bottom - 20; top -= 20)
            for (int left = d.left - 20; left <= d.right + 20; left += 20)
                d.Draw(std::max(left, d.left), std::min(top, d.top), std::min(left + 19, d.right),
                       std::max(top - 19, d.bottom));
        // Whole rows are compared and not just the box, so a piece that draws outside its
        // rectangle is noticed as well.
        for (int y = 0; y < 480; ++y)
            ASSERT_TRUE(std::equal(atOnce.Row(y), atOnce.Row(y) + 560, field.Target().Row(y)))
                << "mapped " << c.mapped << " angle " << c.angle << " row " << y;
    }
}

TEST_F(DrawTest, NoImageDrawsNothing) {
    cDisplayable d(nullptr);
    d.SetPosition(100, 150);
    // The box is the single pixel at the position, column 100 of row 429, and the rectangle covers
    // it, so only the missing image keeps it at 9.
    d.Draw(100, 150, 100, 150);
    EXPECT_EQ(Pixels(99, 429), (std::vector<int>{9, 9, 9}));
}

}  // namespace
