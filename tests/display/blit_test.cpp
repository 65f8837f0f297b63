#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fixed.h"
#include "display/blit.h"

namespace {

using platform::PixelRect;
using platform::Surface8;

constexpr uint8_t kKey = 254;

// Rows of characters as pixel values: '.' is the transparent value.
Surface8 Picture(std::vector<std::string> rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    Surface8 s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = rows[y][x] == '.' ? kKey : uint8_t(rows[y][x]);
    return s;
}

// The reverse of Picture. Bytes are shown as characters, so it suits surfaces filled from
// characters and not those with arbitrary pixel values.
std::vector<std::string> Rows(const Surface8& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) row += s.Row(y)[x] == kKey ? '.' : char(s.Row(y)[x]);
        rows.push_back(row);
    }
    return rows;
}

Surface8 Filled(int width, int height, char c) {
    Surface8 s(width, height);
    s.Fill(uint8_t(c));
    return s;
}

// Source 254 keeps the destination; otherwise a mix that shows both bytes.
std::vector<uint8_t> MixMap() {
    std::vector<uint8_t> map(256 * 256);
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) map[s * 256 + d] = s == kKey ? d : uint8_t(s + 3 * d);
    return map;
}

// Draws onto a copy of dst and returns it.
Surface8 Turned(const Surface8& src, Surface8 dst, PixelRect rect, int cx, int cy, cFixed angle, cFixed scale) {
    // The source's centre pixel lands on cx, cy, and rect limits which destination pixels may be
    // written. As dst was passed by value, the caller's surface stays unchanged and can serve for
    // further cases.
    RotateScale(dst, rect, src, cx, cy, angle, scale, kKey);
    return dst;
}

// Both surfaces hold values that vary with column and row, so a copy shifted by a pixel does not
// pass unnoticed. Every third diagonal of the source is transparent.
TEST(MapCopy, RunsEverySourcePixelThroughTheMap) {
    const std::vector<uint8_t> map = MixMap();
    Surface8 src(8, 6), dst(10, 7);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) src.Row(y)[x] = (x + y) % 3 == 0 ? kKey : uint8_t(10 * y + x);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) dst.Row(y)[x] = uint8_t(100 + x + 7 * y);

    // Rectangles are left, top, right, bottom, with right and bottom excluded. Each case pushes a
    // different edge over the 8 x 6 source or the 10 x 7 destination, where the copy has to be cut
    // off without shifting the rest.
    const struct {
        const char* what;
        PixelRect to, from;
    } cases[] = {
        {"inside both", {2, 1, 7, 4}, {1, 2, 99, 99}},  // the source rectangle's size is not used
        {"off the destination's top left", {-2, -1, 3, 3}, {0, 0, 5, 4}},
        {"off the destination's bottom right", {7, 5, 12, 9}, {0, 0, 5, 4}},
        {"past the source's right and bottom", {0, 0, 6, 6}, {5, 3, 11, 9}},
        {"source starting left of the source", {3, 0, 8, 3}, {-2, 0, 3, 3}},
        {"empty", {4, 4, 4, 6}, {0, 0, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Surface8 out = dst;
        MapCopy(out, c.to, src, c.from, map.data());
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 10; ++x) {
                // Only the top left corner of the source rectangle counts. In the first case
                // destination 2,1 reads source 1,2. A pixel is written if it lies in the target
                // rectangle and its source position exists; otherwise it keeps its old value.
                const int sx = x - c.to.left + c.from.left;
                const int sy = y - c.to.top + c.from.top;
                const bool inside = x >= c.to.left && x < c.to.right && y >= c.to.top && y < c.to.bottom &&
                                    sx >= 0 && sx < 8 && sy >= 0 && sy < 6;
                const uint8_t d = dst.Row(y)[x];
                const uint8_t expected = inside ? map[src.Row(sy)[sx] * 256 + d] : d;
                ASSERT_EQ(out.Row(y)[x], expected) << "at " << x << ", " << y;
            }
    }
}

TEST(MapCopy, LongRunsOfTheTransparentIndexGoThroughTheMapLikeAnyPixel) {
    // Runs of the transparent index of every length, in rows of many widths;
    // with a map that leaves the destination for it, and with one that does
    // not, which must not be passed over.
    Surface8 src(100, 4), dst(100, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 100; ++x) {
            // Blocks of y + 3 columns, of which two in three are transparent: row 0 has runs of 6
            // transparent pixels and row 3 runs of 12.
            src.Row(y)[x] = (x / (y + 3)) % 3 ? kKey : uint8_t(x * 5 + y);
            dst.Row(y)[x] = uint8_t(7 * x + 11 * y);
        }
    std::vector<uint8_t> leaves = MixMap();
    std::vector<uint8_t> changes = MixMap();
    // The exclusive or with a non-zero value never gives back d, so each transparent pixel that is
    // wrongly skipped shows up as a difference.
    for (int d = 0; d < 256; ++d) changes[kKey * 256 + d] = uint8_t(d ^ 0x5a);
    for (const std::vector<uint8_t>* map : {&leaves, &changes}) {
        // The widths lie just below, on and just above 8 and 16, with longer ones up to the full
        // row. Columns from width onward must stay untouched.
        for (int width : {1, 7, 8, 9, 15, 16, 17, 33, 64, 99, 100}) {
            Surface8 out = dst;
            MapCopy(out, {0, 0, width, 4}, src, {0, 0, width, 4}, map->data());
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 100; ++x) {
                    const uint8_t d = dst.Row(y)[x];
                    const uint8_t expected = x < width ? (*map)[src.Row(y)[x] * 256 + d] : d;
                    ASSERT_EQ(out.Row(y)[x], expected) << "width " << width << " at " << x << ", " << y
                                                        << (map == &leaves ? "" : " (a map that changes it)");
                }
        }
    }
}

TEST(RotateScale, UnturnedAtNaturalSizeIsAKeyedCopy) {
    const struct {
        const char* what;
        std::vector<std::string> picture;
    } cases[] = {
        {"odd size", {"ab.de", "f.hij", "..mno"}},
        {"even size", {"abcd", "e..h", "ijkl", ".nop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface8 src = Picture(c.picture);
        const int sw = src.Width(), sh = src.Height();
        const Surface8 background = Filled(12, 10, '#');
        // The source's centre column and row are sw / 2 and sh / 2, remainder dropped.
        const int left = 3, top = 2;
        Surface8 expected = background;
        expected.CopyKeyed(src, {0, 0, sw, sh}, left, top, kKey);
        // The centre must be given with the same rounding as the source's own: a 5 x 3 picture at
        // 3,2 has its centre at 3 + 2, 2 + 1 = 5,3. With another rounding the even-sized picture
        // would come out one pixel off.
        const Surface8 out = Turned(src, background, {left, top, left + sw, top + sh}, left + sw / 2, top + sh / 2,
                                    cFixed(0), cFixed(1));
        EXPECT_EQ(Rows(out), Rows(expected));
    }
}

// A full turn is 256 units, so 64 is a quarter turn, clockwise on screen when positive. The
// source's centre is column 3 / 2 = 1 and row 2 / 2 = 1, the letter e, which stays at 2,2 in all
// three results while the others move around it.
TEST(RotateScale, QuarterTurns) {
    const Surface8 src = Picture({"abc", "def"});
    const struct {
        cFixed angle;
        std::vector<std::string> expected;
    } cases[] = {
        {cFixed(64), {"-----", "--da-", "--eb-", "--fc-", "-----"}},
        {cFixed(-64), {"-----", "-cf--", "-be--", "-ad--", "-----"}},
        {cFixed(128), {"-----", "-----", "-fed-", "-cba-", "-----"}},
    };
    for (const auto& c : cases) {
        const Surface8 out = Turned(src, Filled(5, 5, '-'), {0, 0, 5, 5}, 2, 2, c.angle, cFixed(1));
        EXPECT_EQ(Rows(out), c.expected) << "angle " << c.angle.ToInt();
    }
}

// Scales are fixed-point with 256 as one, so raw 128 is one half. At half size around 1,1, one
// destination step is two source steps: column 0 reads a, column 1 reads c, and column 2 already
// lies past the picture. A scale of zero must leave the destination as it was.
TEST(RotateScale, Scaling) {
    const Surface8 src = Picture({"abcd", "efgh", "ijkl", "mnop"});
    const struct {
        const char* what;
        cFixed scale;
        PixelRect rect;
        int cx, cy;
        std::vector<std::string> expected;
    } cases[] = {
                // The centre lies half a pixel off the grid, so that the halves
        // that round up start the blocks on even columns.
        {"twice the size: 2 x 2 blocks", cFixed(2), {0, 0, 8, 8}, 5, 5,
         {"aabbccdd", "aabbccdd", "eeffgghh", "eeffgghh", "iijjkkll", "iijjkkll", "mmnnoopp", "mmnnoopp"}},
        {"half the size: every second pixel", cFixed::FromRaw(128), {0, 0, 4, 4}, 1, 1,
         {"ac--", "ik--", "----", "----"}},
        {"no size at all", cFixed(0), {0, 0, 4, 4}, 2, 2, {"----", "----", "----", "----"}},
    };
    for (const auto& c : cases) {
        const Surface8 out = Turned(src, Filled(c.rect.right, c.rect.bottom, '-'), c.rect, c.cx, c.cy, cFixed(0),
                                    c.scale);
        EXPECT_EQ(Rows(out), c.expected) << c.what;
    }
}

TEST(RotateScale, OutsideTheSourceNothingIsWritten) {
    // A rectangle wider than the source: columns that map to -1 and SW stay.
    const Surface8 src = Picture({"abc"});
    // Centre column 3 shows source column 3 / 2 = 1, so destination column x reads source column x
    // - 2: column 1 maps to -1 and column 5 to 3, both just outside.
    const Surface8 out = Turned(src, Filled(7, 3, '-'), {0, 0, 7, 3}, 3, 1, cFixed(0), cFixed(1));
    EXPECT_EQ(Rows(out), (std::vector<std::string>{"-------", "--abc--", "-------"}));
}

TEST(RotateScale, ClippingKeepsEveryPixelWhereItWouldBe) {
    const Surface8 src = Picture({"abcdef", "ghijkl", "mnopqr", "stuvwx", "yzABCD"});
    const cFixed angle = cFixed::FromReal(37.3);
    const cFixed scale = cFixed::FromReal(1.3);
    // The same drawing on a large surface and on one whose edges cut it.
    const Surface8 large = Turned(src, Filled(20, 20, '-'), {0, 0, 20, 20}, 10, 10, angle, scale);
    // The same drawing moved 6 columns left and 8 rows up, rectangle and centre alike, so pixel x,
    // y here must equal x + 6, y + 8 on the large surface. When the rectangle is cut at the edge,
    // the source position has to advance by the part cut off, or the picture would shift. The odd
    // angle and scale make such a shift visible.
    const Surface8 cut = Turned(src, Filled(14, 12, '-'), {-6, -8, 14, 12}, 4, 2, angle, scale);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x) ASSERT_EQ(cut.Row(y)[x], large.Row(y + 8)[x + 6]) << x << ", " << y;
    // Here the rectangle misses the surface completely, and nothing may be written.
    const Surface8 gone = Turned(src, Filled(4, 4, '-'), {10, 10, 30, 30}, 20, 20, angle, scale);
    EXPECT_EQ(Rows(gone), (std::vector<std::string>{"----", "----", "----", "----"}));
}

// Each destination pixel by itself, as the drawing is defined: its source
// position (wrapping as the machine's integers do) read as a whole pixel, a
// half going up, drawn when it lies inside the source and is not the key.
Surface8 TurnedPixelByPixel(const Surface8& src, Surface8 dst, PixelRect rect, int cx, int cy, cFixed angle,
                            cFixed scale) {
    const uint32_t c = static_cast<uint32_t>((Cos(angle) / scale).Raw());
    const uint32_t s = static_cast<uint32_t>((Sin(angle) / scale).Raw());
    const auto whole = [](uint32_t raw) {
        const auto r = static_cast<int32_t>(raw);
        return (r >> 8) + ((r >> 7) & 1);
    };
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, dst.Height()); ++y)
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, dst.Width()); ++x) {
            const uint32_t dx = uint32_t(x - cx), dy = uint32_t(y - cy);
            const int sx = whole(c * dx + s * dy + uint32_t(src.Width() / 2) * 256u);
            const int sy = whole(c * dy - s * dx + uint32_t(src.Height() / 2) * 256u);
            if (sx < 0 || sx >= src.Width() || sy < 0 || sy >= src.Height()) continue;
            const uint8_t p = src.Row(sy)[sx];
            if (p != kKey) dst.Row(y)[x] = p;
        }
    return dst;
}

TEST(RotateScale, EveryPixelIsTheOneItsSourcePositionNames) {
    Surface8 src(41, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 41; ++x) src.Row(y)[x] = (x * 5 + y) % 11 == 0 ? kKey : uint8_t(1 + x + 41 * y);
    struct Case {
        double angle, scale;
        int cx, cy;
    };
    // Turns of every octant and on the axes, enlarged, shrunk (down to
    // sources far apart, whose positions wrap), mirrored, far off centre;
    // rows wide and narrow.
    const Case cases[] = {{0, 1, 45, 15},      {64, 1, 45, 15},      {128, 1, 45, 15},     {192, 1, 45, 15},
                          {17.5, 1, 45, 15},   {93.2, 1.7, 46, 14},  {150, 0.6, 44, 16},   {229.9, 2.5, 45, 15},
                          {40, -1.3, 45, 15},  {3, 0.02, 45, 15},    {200, 0.004, 45, 15}, {88, 1, -300, 9000},
                          {250, 3.9, 0, 0},    {31, 1.1, 89, 29},    {5, 2.2, 45, 15},     {250.5, 1.9, 45, 15}};
    for (const Case& c : cases)
        for (const PixelRect rect : {PixelRect{-3, -2, 94, 33}, PixelRect{30, 0, 60, 30}}) {
            const cFixed angle = cFixed::FromReal(c.angle), scale = cFixed::FromReal(c.scale);
            const Surface8 out = Turned(src, Filled(90, 30, '-'), rect, c.cx, c.cy, angle, scale);
            const Surface8 expected = TurnedPixelByPixel(src, Filled(90, 30, '-'), rect, c.cx, c.cy, angle, scale);
            EXPECT_EQ(Rows(out), Rows(expected)) << "angle " << c.angle << ", scale " << c.scale;
        }
}

// This variant takes no transparent index; whether a pixel shows the background is up to the map
// alone. The letter a (97) over x (120) gives 97 + 360 = 457, which wraps to 201.
TEST(RotateScale, MappedDrawsEveryPixelThroughTheMap) {
    const std::vector<uint8_t> map = MixMap();
    const Surface8 src = Picture({"ab.", "d.f"});
    Surface8 dst = Filled(5, 4, 'x');
    RotateScaleMapped(dst, {0, 0, 5, 4}, src, 2, 2, cFixed(0), cFixed(1), map.data());
    // The source covers columns 1 to 3, rows 1 and 2.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
            const uint8_t expected = inside ? map[src.Row(y - 1)[x - 1] * 256 + 'x'] : 'x';
            EXPECT_EQ(dst.Row(y)[x], expected) << x << ", " << y;
        }
    EXPECT_EQ(dst.Row(1)[3], 'x');  // the map keeps the destination for 254
}

}  // namespace
