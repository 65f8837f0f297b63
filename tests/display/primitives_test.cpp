/*
 * Compares the exact set of pixels that each drawing primitive leaves on a small surface. Begin
 * makes a surface and hands it to BeginPrimitives as the current target, which the drawing calls
 * then use without being passed it. The shapes take a scroll position and world coordinates with y
 * upward, while PutPixel takes a column and row of the surface. Drawn collects the result as
 * (column, row) pairs, so expected points are written in rows and converted with Y for the calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "display/primitives.h"

namespace {

using Points = std::set<std::pair<int, int>>;  // (column, row)

// A 40 x 30 target; with scroll 0 the world point (x, y) is at column x,
// row 29 - y.
class PrimitivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrimitives();
        Begin(40, 30);
    }
    // The primitives hold a pointer to the fixture's surface, which is about to be destroyed.
    void TearDown() override { ResetPrimitives(); }

    void Begin(int width, int height, int x = 0, int y = 0, int surfaceWidth = 0, int surfaceHeight = 0) {
        // A surface size of 0 means the same size as the target. The new surface starts out blank
        // and must be in place before its address is handed on.
        surface = platform::Surface8(surfaceWidth ? surfaceWidth : width, surfaceHeight ? surfaceHeight : height);
        BeginPrimitives({&surface, x, y, width, height});
    }
    // Every pixel that is not 0.
    Points Drawn() const {
        // The whole surface is scanned, not just the target, so pixels that spill outside the
        // target are found as well.
        Points points;
        for (int r = 0; r < surface.Height(); ++r)
            for (int c = 0; c < surface.Width(); ++c)
                if (surface.Row(r)[c]) points.insert({c, r});
        return points;
    }
    // World y of target row r with scroll 0.
    static int Y(int row) { return 29 - row; }

    platform::Surface8 surface;
};

// The row is 29 - (y - scroll): with scroll 100, world y 110 lands on row 19. A line with equal
// ends serves as a single point.
TEST_F(PrimitivesTest, WorldYGrowsUpwardFromTheScrollPosition) {
    const struct {
        int scroll, x, y;
        Points expected;
    } cases[] = {
        {0, 3, 0, {{3, 29}}},       // world y 0 on the bottom row
        {0, 3, 29, {{3, 0}}},
        {100, 5, 100, {{5, 29}}},   // the bottom row shows world y = scroll
        {100, 5, 110, {{5, 19}}},
        {100, 5, 99, {}},           // below the bottom row
        {100, 5, 130, {}},          // above the top row
    };
    for (const auto& c : cases) {
        surface.Fill(0);
        HLine(c.scroll, c.x, c.y, c.x, 1);
        EXPECT_EQ(Drawn(), c.expected) << "scroll " << c.scroll << " y " << c.y;
    }
}

TEST_F(PrimitivesTest, LinesAndRectangles) {
    // Lambdas without captures convert to plain function pointers, and Y is static, so they can
    // call it. The slanted lines move half a row per column, and a half goes to the higher row
    // number: column 1 at 0.5 lands on row 1. The last dotted line spans 9 rows, which makes 9 / 4
    // = 2 steps of 4.5 rows, with points at 0, 5 and 9.
    const struct {
        const char* what;
        void (*draw)();
        Points expected;
    } cases[] = {
        {"hline, ends in any order", [] { HLine(0, 5, Y(2), 2, 1); }, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"hline of one point", [] { HLine(0, 7, Y(0), 7, 1); }, {{7, 0}}},
        {"vline", [] { VLine(0, 1, Y(3), Y(1), 1); }, {{1, 1}, {1, 2}, {1, 3}}},
        {"vline upward", [] { VLine(0, 1, Y(1), Y(3), 1); }, {{1, 1}, {1, 2}, {1, 3}}},
        {"rectangle", [] { Rectangle(0, 1, Y(1), 3, Y(3), 1); },
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
        {"filled rectangle", [] { FillRectangle(0, 3, Y(2), 2, Y(1), 1); }, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}},
        {"line, one point per column",
         [] { Line(0, 0, Y(0), 10, Y(5), 1); },
         {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {8, 4}, {9, 5}, {10, 5}}},
        {"line backward, halves go up",
         [] { Line(0, 4, Y(2), 0, Y(0), 1); },
         {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
        {"line from a point to itself", [] { Line(0, 6, Y(6), 6, Y(6), 1); }, {}},
        {"dotted line over 20 pixels", [] { DottedLine(0, 0, Y(0), 20, Y(0), 1); },
         {{0, 0}, {4, 0}, {8, 0}, {12, 0}, {16, 0}, {20, 0}}},
        {"dotted line shorter than 4 pixels", [] { DottedLine(0, 0, Y(0), 3, Y(3), 1); }, {}},
        {"dotted line, steps truncated", [] { DottedLine(0, 0, Y(0), 0, Y(9), 1); }, {{0, 0}, {0, 5}, {0, 9}}},
    };
    for (const auto& c : cases) {
        surface.Fill(0);
        c.draw();
        EXPECT_EQ(Drawn(), c.expected) << c.what;
    }
}

// The points of one quadrant, mirrored into all four around (20, 15).
Points Mirrored(std::initializer_list<std::pair<int, int>> quadrant, int cc = 20, int rc = 15) {
    Points points;
    // A point on an axis is mirrored onto itself, and the set keeps it once.
    for (auto [dx, dy] : quadrant)
        for (int sx : {1, -1})
            for (int sy : {1, -1}) points.insert({cc + sx * dx, rc + sy * dy});
    return points;
}

TEST_F(PrimitivesTest, Circles) {
    const struct {
        int r;
        Points expected;
    } cases[] = {
        // 12 steps at angles 0, 5, 11, 17, 22, 28, 34, 40, 45, 51, 57, 63.
        {7, Mirrored({{7, 0}, {7, 1}, {7, 2}, {6, 3}, {6, 4}, {5, 4}, {5, 5}, {4, 6}, {3, 6}, {2, 7}, {1, 7},
                      {0, 7}})},
        {1, Mirrored({{1, 0}, {0, 1}})},
        {0, {{20, 15}}},
        {-3, {}},
    };
    // Radius 0 leaves the centre point, and a negative radius draws nothing.
    for (const auto& c : cases) {
        surface.Fill(0);
        Circle(0, 20, Y(15), c.r, 1);
        EXPECT_EQ(Drawn(), c.expected) << "radius " << c.r;
    }
}

// A quarter turn has 64 angle units, but the last step is at 63. There the sideways offset is 100
// * cos(88.6°) = 2.45, so the topmost points are 2 columns off the centre. With radius 7 the same
// offset is 0.17 and rounds to 0, which closes the small circle.
TEST_F(PrimitivesTest, ALargeCircleHasNoPointStraightAbove) {
    Begin(250, 250);
    // Y counts from row 29 and does not fit this taller target, so the centre row 120 is converted
    // by hand.
    Circle(0, 120, 249 - 120, 100, 1);
    const Points drawn = Drawn();
    EXPECT_FALSE(drawn.count({120, 20}));
    EXPECT_FALSE(drawn.count({120, 220}));
    EXPECT_TRUE(drawn.count({118, 20}));
    EXPECT_TRUE(drawn.count({122, 20}));
    EXPECT_TRUE(drawn.count({220, 120}));  // but one straight to the side
    for (const auto& p : drawn) EXPECT_GE(p.second, 20);
}

TEST_F(PrimitivesTest, ShapesAreClippedPointByPoint) {
    HLine(0, -5, Y(0), 2, 1);
    Line(0, 35, Y(25), 45, Y(35), 1);  // leaves through the bottom right corner
    Circle(0, 0, Y(0), 1, 1);  // on the top left corner: one quarter shows
    // Nine points remain: three of the horizontal line, five of the slanted one and (0, 1) of the
    // circle, whose other visible point (1, 0) is already on the line.
    EXPECT_EQ(Drawn(), (Points{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {35, 25}, {36, 26}, {37, 27}, {38, 28}, {39, 29}}));
    PutPixel(-1, 0, 1);
    PutPixel(40, 0, 1);
    PutPixel(0, 30, 1);
    PutPixel(0, -1, 1);
    EXPECT_EQ(Drawn().size(), 9u);
}

TEST_F(PrimitivesTest, ATargetInsideALargerSurfaceKeepsToItsRectangle) {
    // A 10 x 10 target at (5, 4) of a 30 x 20 surface: world (0, 0) with
    // scroll 0 lies at column 5, row 4 + 10 - 1.
    Begin(10, 10, 5, 4, 30, 20);
    HLine(0, -3, 0, 12, 1);
    Points expected;
    for (int c = 5; c < 15; ++c) expected.insert({c, 13});
    EXPECT_EQ(Drawn(), expected);
    // These four points lie on the surface but one step outside the target, which covers columns 5
    // to 14 and rows 4 to 13.
    PutPixel(4, 13, 2);
    PutPixel(15, 13, 2);
    PutPixel(6, 3, 2);
    PutPixel(6, 14, 2);
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(PrimitivesTest, NothingIsDrawnWithoutATarget) {
    // The surface itself is still there, so Drawn can show that the full-size rectangle left no
    // mark.
    EndPrimitives();
    FillRectangle(0, 0, 0, 39, 29, 1);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace
