/*
 * Compares the 8-bit surface's copies with slow, plain versions of the same rules. Pattern fills
 * surfaces with repeatable pixels, the fast copy runs on one surface and the reference on an equal
 * one, and SamePixels compares the two. Widths, offsets and clipping are varied together, because
 * a copy that works on many pixels at once tends to go wrong at its edges. The remaining cases
 * cover row layout, overlap within one surface, and who owns the pixels.
 */
#include "platform/surface8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <utility>

namespace {

using platform::PixelRect;
using platform::Surface8;

// Pixels from a fixed arithmetic pattern in which key appears often.
void Pattern(Surface8& s, int seed, uint8_t key) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            // v runs from 0 to 10, and 0 to 3 become the key, so about 4 pixels in 11 are
            // transparent. With seed 3 the others are 83, 103 and so on to 203, which never meet
            // the key of 200.
            const int v = (x * 31 + y * 17 + seed * 7) % 11;
            s.Row(y)[x] = v < 4 ? key : static_cast<uint8_t>(v * 20 + seed);
        }
}

// The keyed copy one pixel at a time, clipping done by the caller.
void ReferenceKeyed(Surface8& dst, const Surface8& src, PixelRect from, int x, int y, uint8_t key) {
    for (int r = from.top; r < from.bottom; ++r)
        for (int c = from.left; c < from.right; ++c) {
            const int dx = x + c - from.left, dy = y + r - from.top;
            // Pixels outside either surface are skipped one by one, so clipping on the left or top
            // does not shift the rest.
            if (c < 0 || r < 0 || c >= src.Width() || r >= src.Height()) continue;
            if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height()) continue;
            if (src.Row(r)[c] != key) dst.Row(dy)[dx] = src.Row(r)[c];
        }
}

bool SamePixels(const Surface8& a, const Surface8& b) {
    // Sizes must match before the rows are read. Padding beyond the width is not compared.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Row(y)[x] != b.Row(y)[x]) return false;
    return true;
}

TEST(Surface8, EveryRowStartsOnACacheLine) {
    for (int width : {1, 63, 64, 65, 560, 640}) {
        Surface8 s(width, 3);
        EXPECT_EQ(s.Pitch() % Surface8::kRowAlignment, 0) << width;
        EXPECT_GE(s.Pitch(), width);
        // Together with the two checks above, this makes the pitch the smallest multiple of the
        // alignment that holds a row.
        EXPECT_LT(s.Pitch(), width + Surface8::kRowAlignment);
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(s.Row(y)) % Surface8::kRowAlignment, 0u) << width << " row " << y;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) ASSERT_EQ(s.Row(y)[x], 0);
    }
    Surface8 empty;
    EXPECT_EQ(empty.Pitch(), 0);
    EXPECT_EQ(empty.Pixels(), nullptr);
}

TEST(Surface8, KeyedCopyMatchesThePixelByPixelRule) {
    // Widths around the vector sizes, odd offsets and clipping on every side.
    const uint8_t key = 200;
    Surface8 src(90, 9);
    Pattern(src, 3, key);
    for (int width : {1, 7, 8, 9, 12, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 80, 90}) {
        // Source column, then target x and y. In turn: no offset, a shifted start, clipping at the
        // left and top, at the bottom and for wide copies the right, and a last one that reaches
        // below the surface. Wide copies from a later column also run past the source's 90
        // columns.
        for (const auto& [fromX, x, y] : {std::tuple{0, 0, 0}, {3, 5, 1}, {9, -4, -2}, {0, 60, 4}, {2, 33, 7}}) {
            Surface8 dst(100, 10), expected(100, 10);
            Pattern(dst, 5, key);
            expected = dst;
            // Right and bottom are exclusive, so this takes rows 1 to 7.
            const PixelRect from{fromX, 1, fromX + width, 8};
            dst.CopyKeyed(src, from, x, y, key);
            ReferenceKeyed(expected, src, from, x, y, key);
            ASSERT_TRUE(SamePixels(dst, expected)) << "width " << width << " from " << fromX << " to " << x << "," << y;
        }
    }
}

TEST(Surface8, KeyedCopyOverAnotherGivesWhatTheTwoCopiesGive) {
    const uint8_t key = 200;
    Surface8 over(90, 9), under(90, 9);
    Pattern(over, 3, key);
    Pattern(under, 4, key);
    for (int width : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 90}) {
        for (const auto& [fromX, x, y] : {std::tuple{0, 0, 0}, {3, 5, 1}, {9, -4, -2}, {0, 60, 4}, {2, 33, 7}}) {
            Surface8 dst(100, 10), expected(100, 10);
            Pattern(dst, 5, key);
            expected = dst;
            const PixelRect from{fromX, 1, fromX + width, 8};
            dst.CopyKeyedOver(under, over, from, x, y, key);
            // The plain copy takes key pixels along too, so where both sources hold the key, the
            // target gets the key and not its old pixel.
            expected.Copy(under, from, x, y);
            ReferenceKeyed(expected, over, from, x, y, key);
            ASSERT_TRUE(SamePixels(dst, expected)) << "width " << width << " from " << fromX << " to " << x << "," << y;
        }
    }
}

TEST(Surface8, KeyedCopyWithinOneSurfaceGoesPixelByPixel) {
    const uint8_t key = 7;
    Surface8 s(40, 4), expected(40, 4);
    Pattern(s, 1, key);
    expected = s;
    // Overlapping rows, the destination three pixels to the right.
    s.CopyKeyed(s, {0, 1, 37, 2}, 3, 1, key);
    // Going left to right, a pixel just written is read again three columns on. Column 2 holds
    // 181, which goes to 5, from there to 8, and so on to 38. Copying several pixels at once would
    // read old values instead.
    for (int c = 0; c < 37; ++c)
        if (expected.Row(1)[c] != key) expected.Row(1)[c + 3] = expected.Row(1)[c];
    EXPECT_TRUE(SamePixels(s, expected));
}

TEST(Surface8, CopiesOwnTheirPixelsAndResizeKeepsTheMemory) {
    Surface8 a(70, 5);
    Pattern(a, 2, 0);
    Surface8 b = a;
    EXPECT_TRUE(SamePixels(a, b));
    EXPECT_NE(a.Pixels(), b.Pixels());
    // Writing to the copy must not show in the original, whose first pixel is 0.
    b.Row(0)[0] = 99;
    EXPECT_NE(a.Row(0)[0], 99);

    const uint8_t* memory = b.Pixels();
    b.Resize(30, 8);  // fewer bytes than before
    EXPECT_EQ(b.Pixels(), memory);
    EXPECT_EQ(b.Width(), 30);
    EXPECT_EQ(b.Height(), 8);
    // Resize clears the surface although it reuses the memory, so no pixel of the old picture
    // remains.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(b.Row(y)[x], 0);

    Surface8 c = std::move(a);
    // Moving hands the memory over and leaves the source an empty surface with no pixels and no
    // width.
    EXPECT_EQ(a.Pixels(), nullptr);
    EXPECT_EQ(a.Width(), 0);
    EXPECT_EQ(c.Width(), 70);
}

}  // namespace
