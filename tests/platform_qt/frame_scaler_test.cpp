#include "platform/qt/frame_scaler.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::FrameLayout;
using platform::Scaling;

std::string Name(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Compares field by field with EXPECT, so one failing layout reports every wrong field at once,
// each with the case's label.
void ExpectLayout(const FrameLayout& got, const FrameLayout& want, const std::string& what) {
    EXPECT_EQ(got.factor, want.factor) << what;
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
}

TEST(ScalingRule, GivesEachScreenItsPictureSize) {
    // The default fills the height (or the width of a tall screen) with the
    // aspect kept; integer scaling keeps the largest whole factor.
    const struct {
        // Worked for 1366x768: filling gives height 768 and width 768 * 640 / 480 = 1024, so x is
        // (1366 - 1024) / 2 = 171. The factor is the whole part of the enlargement, here 1 out of
        // 1.6. At 1279x960 the width is the limit, and the height 959.25 is cut to 959; the one
        // spare row halves to y = 0.
        int width, height;
        FrameLayout fill, whole;
    } cases[] = {
        {640, 480, {1, 0, 0, 640, 480}, {1, 0, 0, 640, 480}},
        {1366, 768, {1, 171, 0, 1024, 768}, {1, 363, 144, 640, 480}},
        {1920, 1080, {2, 240, 0, 1440, 1080}, {2, 320, 60, 1280, 960}},
        {2560, 1440, {3, 320, 0, 1920, 1440}, {3, 320, 0, 1920, 1440}},
        {1280, 1024, {2, 0, 32, 1280, 960}, {2, 0, 32, 1280, 960}},
        {3840, 2160, {4, 480, 0, 2880, 2160}, {4, 640, 120, 2560, 1920}},
        {1279, 960, {1, 0, 0, 1279, 959}, {1, 319, 240, 640, 480}},
        {768, 1366, {1, 0, 395, 768, 576}, {1, 64, 443, 640, 480}},
        // Smaller than the frame: the frame as it is, its middle shown.
        {600, 400, {1, -20, -40, 640, 480}, {1, -20, -40, 640, 480}},
    };
    // No frame at all has no picture.
    EXPECT_EQ(platform::FitFrame(Scaling::Fill, 800, 600, 0, 0).width, 0);
    for (const auto& c : cases) {
        ExpectLayout(platform::FitFrame(Scaling::Fill, c.width, c.height, 640, 480), c.fill,
                     "fill " + Name(c.width, c.height));
        ExpectLayout(platform::FitFrame(Scaling::WholeFactor, c.width, c.height, 640, 480), c.whole,
                     "whole factor " + Name(c.width, c.height));
    }
}

TEST(ScalingRule, OneToOneKeepsAFramePixelPerWindowPixel) {
    // The spare space is halved on both axes: (1400 - 640) / 2 = 380 and (1000 - 480) / 2 = 260. A
    // window that is too small gives negative offsets by the same sum, (500 - 640) / 2 = -70,
    // which cuts the frame equally on both sides.
    ExpectLayout(platform::FitFrame(Scaling::OneToOne, 1400, 1000, 640, 480), {1, 380, 260, 640, 480}, "1400x1000");
    ExpectLayout(platform::FitFrame(Scaling::OneToOne, 500, 400, 640, 480), {1, -70, -40, 640, 480}, "500x400");
    // Two device pixels per window pixel: the frame covers twice as many.
    ExpectLayout(platform::FitFrame(Scaling::OneToOne, 1400, 1000, 640, 480, 2.0), {2, 60, 20, 1280, 960},
                 "1400x1000 at ratio 2");
}

// Gives each index its own colour, since red is the index itself: 200 becomes 0xFFC83764. Red and
// green add up to 255 in each entry, and a weighted mix keeps that sum but for rounding. The
// marker 0xFF123456 has 18 + 52 = 70, so no picture pixel can be mistaken for untouched border.
std::array<uint32_t, 256> GreyLookup() {
    std::array<uint32_t, 256> lookup{};
    for (int i = 0; i < 256; ++i) lookup[i] = 0xFF000000u | uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t(i / 2);
    return lookup;
}

// Two times in three a pixel repeats its left neighbour, otherwise it takes a new random index.
// The first pixel of a row has no neighbour and is always drawn anew. Seeding here makes the
// result depend on the size and the seed, not on the tests that ran before.
platform::Surface8 RandomFrame(int width, int height, unsigned seed) {
    platform::Surface8 frame(width, height);
    std::srand(seed);
    // Runs of equal pixels, as pictures have them, and single odd ones.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.Row(y)[x] = (x > 0 && std::rand() % 3) ? frame.Row(y)[x - 1] : static_cast<uint8_t>(std::rand());
    return frame;
}

// A 32-bit image posing as the screen, with the raw pointer and row length that Convert takes.
struct Screen {
    explicit Screen(int width, int height, uint32_t fill = 0xFF123456u) : image(width, height, QImage::Format_RGB32) {
        image.fill(fill);
    }
    uint32_t* Pixels() { return reinterpret_cast<uint32_t*>(image.bits()); }
    // Counted in pixels, not bytes: Convert steps through uint32_t, while QImage gives the row
    // length in bytes.
    ptrdiff_t Stride() const { return image.bytesPerLine() / 4; }
    uint32_t At(int x, int y) const { return image.pixel(x, y); }
    QImage image;
};

// What a screen pixel shows, worked out the slow way: the frame's colours
// weighted by the area of the pixel that each covers.
uint32_t CoveredColour(const platform::Surface8& frame, const std::array<uint32_t, 256>& lookup,
                       const FrameLayout& layout, int x, int y) {
    // These are frame pixels per screen pixel. With 1024 columns for 640, sx is 0.625: picture
    // column 1 spans 0.625 to 1.25, so it takes 0.375 from frame column 0 and 0.25 from column 1,
    // which are weights of 0.6 and 0.4 after the division by sx.
    const double sx = double(frame.Width()) / layout.width, sy = double(frame.Height()) / layout.height;
    // Needs a pixel inside the picture: left of it or above it these would be negative and index
    // outside the frame. The caller tests PictureArea first.
    const double left = (x - layout.x) * sx, top = (y - layout.y) * sy;
    double sum[4] = {};
    // The bound on the frame's height matters at the last row, where rounding in top + sy may
    // reach just past the frame; the width is guarded alike.
    for (int fy = int(top); fy < frame.Height() && fy < top + sy; ++fy)
        for (int fx = int(left); fx < frame.Width() && fx < left + sx; ++fx) {
            const double wx = std::min<double>(fx + 1, left + sx) - std::max<double>(fx, left);
            const double wy = std::min<double>(fy + 1, top + sy) - std::max<double>(fy, top);
            const uint32_t colour = lookup[frame.Row(fy)[fx]];
            for (int c = 0; c < 4; ++c) sum[c] += ((colour >> (8 * c)) & 0xFF) * wx * wy / (sx * sy);
        }
    uint32_t colour = 0;
    // Rounds once, at the very end, so this reference carries none of the error that rounding
    // after each direction would add.
    for (int c = 0; c < 4; ++c) colour |= uint32_t(std::lround(sum[c])) << (8 * c);
    return colour;
}

// The largest difference in any one of the four bytes, so that errors in several channels do not
// add up.
int ChannelDistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF)));
    return most;
}

TEST(FrameScaler, AWholeFactorMakesEachPixelABlockAndLeavesTheBorder) {
    const std::array<uint32_t, 256> lookup = GreyLookup();
    const platform::Surface8 frame = RandomFrame(7, 5, 1);
    for (int factor : {1, 2, 3, 5}) {
        // The picture sits at (2, 1) and leaves 3 columns on the right and 3 rows below, so
        // writing too far shows on each side.
        Screen screen(7 * factor + 5, 5 * factor + 4);
        platform::FrameScaler scaler;
        const FrameLayout layout{factor, 2, 1, 7 * factor, 5 * factor};
        scaler.Prepare(layout, 7, 5);
        scaler.Convert(frame, lookup, screen.image.rect(), screen.Pixels(), screen.Stride());
        for (int y = 0; y < screen.image.height(); ++y)
            for (int x = 0; x < screen.image.width(); ++x) {
                const bool inside = x >= 2 && x < 2 + 7 * factor && y >= 1 && y < 1 + 5 * factor;
                // With factor 2, screen pixel (6, 4) lies 4 and 3 into the picture and shows frame
                // pixel (2, 1). The frame is read only when inside holds, as the indices would
                // leave it otherwise.
                const uint32_t want = inside ? lookup[frame.Row((y - 1) / factor)[(x - 2) / factor]] : 0xFF123456u;
                ASSERT_EQ(screen.At(x, y), want) << "factor " << factor << " at " << x << "," << y;
            }
    }
}

TEST(FrameScaler, FillingMixesOnlyThePixelsThatStraddleAnEdge) {
    const std::array<uint32_t, 256> lookup = GreyLookup();
    const platform::Surface8 frame = RandomFrame(640, 480, 2);
    // Enlargements of 1.6, 2.25, just under 2, and 4.5: in each of them some screen pixels lie
    // across the edge of two frame pixels.
    for (const auto& [width, height] : {std::pair{1366, 768}, {1920, 1080}, {1279, 960}, {3840, 2160}}) {
        const FrameLayout layout = platform::FitFrame(Scaling::Fill, width, height, 640, 480);
        Screen screen(width, height);
        platform::FrameScaler scaler;
        scaler.Prepare(layout, 640, 480);
        scaler.Convert(frame, lookup, screen.image.rect(), screen.Pixels(), screen.Stride());
        int plain = 0, mixed = 0;
        // One pixel in six is compared, because CoveredColour is slow.
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 2) {
                const uint32_t got = screen.At(x, y);
                if (!scaler.PictureArea().contains(x, y)) {
                    ASSERT_EQ(got, 0xFF123456u) << Name(width, height) << " border at " << x << "," << y;
                    continue;
                }
                const uint32_t want = CoveredColour(frame, lookup, layout, x, y);
                // A pixel inside one frame pixel has its colour exactly;
                // mixing in two rounded steps may be two off.
                const int fx = (x - layout.x) * 640 / layout.width, fy = (y - layout.y) * 480 / layout.height;
                // Compares in whole numbers, free of rounding. For 1024 columns, picture column 1
                // has fx 0 and 2 * 640 = 1280 exceeds 1024, so it straddles. Column 7 has fx 4 and
                // 8 * 640 = 5120 equals 5 * 1024: it ends right on the edge and still counts as
                // one.
                const bool inOne = (x - layout.x + 1) * 640 <= (fx + 1) * layout.width &&
                                   (y - layout.y + 1) * 480 <= (fy + 1) * layout.height;
                if (inOne) {
                    ++plain;
                    ASSERT_EQ(got, want) << Name(width, height) << " at " << x << "," << y;
                } else {
                    ++mixed;
                    ASSERT_LE(ChannelDistance(got, want), 2) << Name(width, height) << " at " << x << "," << y;
                }
            }
        // Without both counts above zero, one of the two comparisons would have passed by not
        // running.
        EXPECT_GT(plain, 0) << Name(width, height);
        EXPECT_GT(mixed, 0) << Name(width, height);
    }
}

// The filled picture to the bit: each frame row enlarged along x, the pixel
// that straddles two frame pixels mixing them by the part of it beyond the
// edge (weight/256, rounded), then the rows the same way along y, every mix
// (a * (256 - w) + b * w + 128) / 256 per channel. However the conversion
// gets there, this is the picture.
TEST(FrameScaler, FillingGivesExactlyTheMixesOfBothDirections) {
    // A second lookup, as after a change of palette, which the same
    // conversion must follow.
    std::array<uint32_t, 256> other{};
    for (int i = 0; i < 256; ++i) other[i] = 0xFF000000u | uint32_t(255 - i) << 16 | uint32_t(i * 7 % 256) << 8 | uint32_t(i);
    const platform::Surface8 frame = RandomFrame(640, 480, 5);
    struct Step {
        int owner, weight;  // the frame pixel, and the weight of the next one
    };
    // The frame pixel each picture pixel begins in, and its weight when it
    // is the last one of that frame pixel and reaches past it.
    const auto steps = [](int frameSize, int pictureSize) {
        std::vector<Step> out(static_cast<size_t>(pictureSize));
        for (int64_t s = 0; s < frameSize; ++s) {
            const int64_t first = (s * pictureSize + frameSize - 1) / frameSize;
            const int64_t end = ((s + 1) * pictureSize + frameSize - 1) / frameSize;
            const int64_t spill = end * frameSize - (s + 1) * pictureSize;
            for (int64_t q = first; q < end; ++q)
                out[size_t(q)] = {int(s), q == end - 1 ? int((spill * 256 + frameSize / 2) / frameSize) : 0};
        }
        return out;
    };
    const auto mix = [](uint32_t a, uint32_t b, int w) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const uint32_t x = (a >> (8 * c)) & 0xFF, y = (b >> (8 * c)) & 0xFF;
            out |= ((x * uint32_t(256 - w) + y * uint32_t(w) + 128) >> 8) << (8 * c);
        }
        return out;
    };
    // Converts the whole frame and compares every pixel of the picture.
    const auto expectExact = [&](platform::FrameScaler& scaler, const FrameLayout& layout,
                                 const std::array<uint32_t, 256>& lookup, const std::string& what) {
        Screen screen(layout.x * 2 + layout.width, layout.y * 2 + layout.height);
        scaler.Convert(frame, lookup, screen.image.rect(), screen.Pixels(), screen.Stride());
        const std::vector<Step> across = steps(640, layout.width), down = steps(480, layout.height);
        std::vector<std::vector<uint32_t>> rows(480, std::vector<uint32_t>(size_t(layout.width)));
        for (int r = 0; r < 480; ++r)
            for (int q = 0; q < layout.width; ++q) {
                const Step& step = across[size_t(q)];
                const uint32_t own = lookup[frame.Row(r)[step.owner]];
                rows[size_t(r)][size_t(q)] =
                    step.weight ? mix(own, lookup[frame.Row(r)[step.owner + 1]], step.weight) : own;
            }
        for (int y = 0; y < layout.height; ++y) {
            const Step& step = down[size_t(y)];
            const std::vector<uint32_t>& upper = rows[size_t(step.owner)];
            for (int x = 0; x < layout.width; ++x) {
                const uint32_t want = step.weight
                                          ? mix(upper[size_t(x)], rows[size_t(step.owner + 1)][size_t(x)], step.weight)
                                          : upper[size_t(x)];
                ASSERT_EQ(screen.At(layout.x + x, layout.y + y), want) << what << " at " << x << "," << y;
            }
        }
    };
    // With the processor's widest vectors, where it has them, and without.
    for (const bool wide : {true, false}) {
        for (const auto& [width, height] : {std::pair{1920, 1080}, {3840, 2160}, {1366, 768}, {1600, 1200}}) {
            const FrameLayout layout = platform::FitFrame(Scaling::Fill, width, height, 640, 480);
            platform::FrameScaler scaler;
            scaler.UseWideVectors(wide);
            scaler.Prepare(layout, 640, 480);
            const std::string what = Name(width, height) + (wide ? " wide" : "");
            expectExact(scaler, layout, GreyLookup(), what);
            expectExact(scaler, layout, other, what + " after a new palette");
        }
    }
}

TEST(FrameScaler, RepaintingTheScreenAreaOfAChangeGivesTheNewPicture) {
    // What the window does with a new frame: convert only the screen area
    // of what changed, over the old picture. Nothing outside it is written.
    const std::array<uint32_t, 256> lookup = GreyLookup();
    const platform::Surface8 before = RandomFrame(640, 480, 3);
    for (const Scaling scaling : {Scaling::Fill, Scaling::WholeFactor, Scaling::OneToOne}) {
        for (const auto& [width, height] : {std::pair{1366, 768}, {1920, 1080}, {600, 400}}) {
            const std::string what = Name(width, height) + " scaling " + std::to_string(int(scaling));
            platform::FrameScaler scaler;
            scaler.Prepare(platform::FitFrame(scaling, width, height, 640, 480), 640, 480);
            Screen screen(width, height), fresh(width, height);
            scaler.Convert(before, lookup, screen.image.rect(), screen.Pixels(), screen.Stride());
            platform::Surface8 after = before;
            // The first and last pixel of the frame, a small spot in the middle, and a large block
            // that contains that spot, so one repaint overlaps another.
            const QRect changes[] = {{0, 0, 1, 1}, {317, 201, 3, 2}, {639, 479, 1, 1}, {100, 0, 440, 480}};
            // QRect's right() and bottom() name the last pixel inside, whereas Fill takes an end
            // just past it. For the 1x1 change at the origin, right() is 0 and the end is 1.
            for (const QRect& change : changes)
                after.Fill(7, {change.left(), change.top(), change.right() + 1, change.bottom() + 1});
            // A deep copy, so the repaints below leave it as the old picture.
            const QImage untouched = screen.image.copy();
            std::vector<QRect> areas;
            for (const QRect& change : changes) {
                // The part off the screen has to be cut away before converting. In a 600x400
                // window at one to one, the frame's first pixel lies at (-20, -40), where the
                // image has no memory.
                areas.push_back(scaler.ScreenArea(change) & screen.image.rect());
                scaler.Convert(after, lookup, areas.back(), screen.Pixels(), screen.Stride());
            }
            scaler.Convert(after, lookup, fresh.image.rect(), fresh.Pixels(), fresh.Stride());
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // This fails if ScreenArea leaves out a pixel that mixes in a changed
                    // neighbour: it would still hold the old mixture, while the full conversion
                    // has the new one.
                    ASSERT_EQ(screen.At(x, y), fresh.At(x, y)) << what << " at " << x << "," << y;
                    const bool near = std::any_of(areas.begin(), areas.end(),
                                                  [&](const QRect& area) { return area.contains(x, y); });
                    if (!near) {
                        ASSERT_EQ(screen.At(x, y), untouched.pixel(x, y)) << what << " at " << x << "," << y;
                    }
                }
        }
    }
}

TEST(FrameScaler, WritesOnlyInsideTheAreaAskedFor) {
    const std::array<uint32_t, 256> lookup = GreyLookup();
    const platform::Surface8 frame = RandomFrame(640, 480, 4);
    platform::FrameScaler scaler;
    scaler.Prepare(platform::FitFrame(Scaling::Fill, 1366, 768, 640, 480), 640, 480);
    // The window lies at (30, 20) in a larger image, as a view in a main
    // window does; a border area and areas cutting through mixed pixels.
    Screen image(1366 + 50, 768 + 30), whole(1366 + 50, 768 + 30);
    const QPoint origin(30, 20);
    // The reference, converted in one go. Areas are given in window coordinates and the origin
    // moves them into the image, so window pixel (0, 0) lands on (30, 20).
    scaler.Convert(frame, lookup, QRect(0, 0, 1366, 768), whole.Pixels(), whole.Stride(), origin);
    // The picture starts at column 171, so the first area is pure border and must stay unwritten.
    // The second begins one pixel into the picture, and the last runs over its right edge at 1195
    // into the border beyond.
    for (const QRect& area : {QRect(0, 0, 171, 768), QRect(172, 1, 3, 3), QRect(500, 300, 97, 61),
                              QRect(1100, 700, 266, 68)}) {
        scaler.Convert(frame, lookup, area, image.Pixels(), image.Stride(), origin);
        for (int y = 0; y < image.image.height(); ++y)
            for (int x = 0; x < image.image.width(); ++x) {
                const bool inside = area.translated(origin).contains(x, y) &&
                                    scaler.PictureArea().translated(origin).contains(x, y);
                if (!inside)
                    ASSERT_EQ(image.At(x, y), 0xFF123456u) << "outside " << x << "," << y;
                else
                    ASSERT_EQ(image.At(x, y), whole.At(x, y)) << "inside " << x << "," << y;
            }
        // Back to the marker colour, or the pixels of this area would count as stray writes for
        // the next one.
        image.image.fill(0xFF123456u);
    }
}

}  // namespace
