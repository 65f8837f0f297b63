/*
 * Checks that ShownFrame finds the rectangles in which a new frame differs from the one before it,
 * and keeps a copy of the new one. Take does both in one call, so the tests of changes first take
 * a frame as the base, alter some pixels and compare what the next Take gives.
 */
#include "platform/qt/shown_frame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Areas show as such in failure messages.
void PrintTo(const QRect& r, std::ostream* out) {
    *out << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}

namespace {

// Neighbours differ by 1 along a row and by 7 down a column, so a shifted copy would show. Sums
// wrap at 256: x 300 in row 1 gives 307 - 256 = 51.
platform::Surface8 Pattern(int width, int height) {
    platform::Surface8 frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.Row(y)[x] = static_cast<uint8_t>(x + 7 * y);
    return frame;
}

// A span owns nothing, so the areas are copied into a vector that can be compared and kept.
std::vector<QRect> Taken(platform::ShownFrame& shown, const platform::Surface8& frame) {
    const std::span<const QRect> changes = shown.Take(frame);
    return {changes.begin(), changes.end()};
}

bool SamePixels(const platform::Surface8& a, const platform::Surface8& b) {
    // Sizes come first, as the loops use those of a for both frames.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Row(y)[x] != b.Row(y)[x]) return false;
    return true;
}

TEST(ShownFrame, TheFirstFrameAndANewSizeChangeEverything) {
    platform::ShownFrame shown;
    EXPECT_FALSE(shown.HasFrame());
    EXPECT_EQ(Taken(shown, Pattern(640, 480)), (std::vector<QRect>{{0, 0, 640, 480}}));
    EXPECT_TRUE(SamePixels(shown.Frame(), Pattern(640, 480)));
    EXPECT_EQ(Taken(shown, Pattern(320, 200)), (std::vector<QRect>{{0, 0, 320, 200}}));
    EXPECT_TRUE(SamePixels(shown.Frame(), Pattern(320, 200)));
    // Without this the same picture taken again would give no areas at all.
    shown.Forget();
    EXPECT_EQ(Taken(shown, Pattern(320, 200)), (std::vector<QRect>{{0, 0, 320, 200}}));
}

TEST(ShownFrame, GivesTheAreasThatChangedAndKeepsTheNewPicture) {
    // In the narrow case columns 15 to 69 are unchanged, 55 of them, and one area from 10 to 74
    // covers everything, 65 wide. With the second patch at 100 the gap is 85 and the two stay
    // apart.
    const struct {
        const char* what;
        std::vector<QRect> painted;  // filled with a new colour
        std::vector<QRect> expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"one pixel", {{300, 200, 1, 1}}, {{300, 200, 1, 1}}},
        {"the corners", {{0, 0, 1, 1}, {639, 479, 1, 1}}, {{0, 0, 1, 1}, {639, 479, 1, 1}}},
        // Eight columns are compared at once, yet the edges are exact; the
        // bands it spans join into one area.
        {"a walking character", {{101, 203, 21, 30}}, {{101, 203, 21, 30}}},
        {"apart in one band", {{10, 33, 2, 2}, {600, 40, 3, 3}}, {{10, 33, 2, 2}, {600, 40, 3, 3}}},
        // A gap of one unchanged piece of columns is painted with them.
        {"a narrow gap", {{10, 50, 5, 1}, {70, 50, 5, 1}}, {{10, 50, 65, 1}}},
        {"a wider gap", {{10, 50, 5, 1}, {100, 50, 5, 1}}, {{10, 50, 5, 1}, {100, 50, 5, 1}}},
        {"a scrolled play field", {{40, 0, 560, 480}}, {{40, 0, 560, 480}}},
        {"two columns", {{0, 100, 8, 40}, {300, 100, 8, 40}}, {{0, 100, 8, 40}, {300, 100, 8, 40}}},
        {"one band after another", {{0, 100, 8, 12}, {300, 112, 8, 12}}, {{0, 100, 8, 12}, {300, 112, 8, 12}}},
    };
    for (const auto& c : cases) {
        platform::ShownFrame shown;
        const platform::Surface8 before = Pattern(640, 480);
        shown.Take(before);
        platform::Surface8 after = before;
        // Each painted pixel becomes one more than in the base, 255 wrapping to 0, so it is sure
        // to differ.
        for (const QRect& r : c.painted)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    after.Row(y)[x] = static_cast<uint8_t>(before.Row(y)[x] + 1);
        // Vectors compare in order, so expected must list the areas in the order Take gives them.
        EXPECT_EQ(Taken(shown, after), c.expected) << c.what;
        EXPECT_TRUE(SamePixels(shown.Frame(), after)) << c.what;
        EXPECT_TRUE(Taken(shown, after).empty()) << c.what << ": the same frame again";
    }
}

TEST(ShownFrame, FindsChangesAtTheEdgesOfAnyWidth) {
    // Widths that leave a short last piece and a short last word.
    for (int width : {37, 45, 3}) {
        platform::ShownFrame shown;
        platform::Surface8 frame = Pattern(width, 20);
        shown.Take(frame);
        // Flipping the lowest bit changes the pixel whatever it holds. The bottom corner is
        // altered first but expected last, since the order follows the place in the frame and not
        // the time of the change.
        frame.Row(19)[width - 1] ^= 1;
        frame.Row(0)[0] ^= 1;
        EXPECT_EQ(Taken(shown, frame), (std::vector<QRect>{{0, 0, 1, 1}, {width - 1, 19, 1, 1}})) << width;
    }
}

}  // namespace
