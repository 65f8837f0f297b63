#include "display/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using platform::PixelRect;
using platform::Surface8;

// cFixed to integer on a raw value: a half goes up.
inline int RoundRaw(int32_t raw) { return (raw >> 8) + ((raw >> 7) & 1); }

// Plain keyed drawing: transparent source pixels leave the destination.
struct KeyedPixel {
    uint8_t key;
    void operator()(uint8_t& d, uint8_t p) const {
        if (p != key) d = p;
    }
};

// Mapped drawing: the map decides, also for transparent source pixels.
struct MappedPixel {
    const uint8_t* map;
    void operator()(uint8_t& d, uint8_t p) const { d = map[(unsigned(p) << 8) | d]; }
};

// The steps i of [0, count) at which a raw position start + i * step, read
// as a whole pixel (a half going up), lies in [0, size): [from, to), empty
// when to <= from. A whole pixel p is floor((raw + 128) / 256), so the test
// is -128 <= raw < 256 * size - 128, a straight line against two bounds.
// The positions must not wrap within the steps.
void StepsInside(int64_t start, int64_t step, int64_t count, int64_t size, int64_t& from, int64_t& to) {
    const int64_t low = -128, high = 256 * size - 128;  // low <= raw < high
    // floor and ceiling of a / b for b > 0.
    const auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
    if (step == 0) {
        from = 0;
        to = start >= low && start < high ? count : 0;
    } else if (step > 0) {
        from = ceilDiv(low - start, step);
        to = ceilDiv(high - start, step);
    } else {
        from = floorDiv(start - high, -step) + 1;
        to = floorDiv(start - low, -step) + 1;
    }
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, count);
}

// Whether start + i * step stays inside 32 bits for every i of [0, count).
bool StaysUnwrapped(int64_t start, int64_t step, int64_t count) {
    const int64_t last = start + step * (count - 1);
    return start >= INT32_MIN && start <= INT32_MAX && last >= INT32_MIN && last <= INT32_MAX;
}

// One loop for each way of putting a pixel; the compiler builds each variant
// on its own, so the inner loop never asks which one it is.
template <typename Put>
void RotateScaleLoop(Surface8& dst, PixelRect rect, const Surface8& src, int centreX, int centreY, cFixed angle,
                     cFixed scale, Put put) {
    if (scale.Raw() == 0) return;
    const int sw = src.Width();
    const int sh = src.Height();
    if (sw == 0 || sh == 0) return;
    // Clipping only moves the start: the source position of a pixel is
    // linear in its destination position, so it is the same as if the rows
    // and columns outside the surface had been stepped over.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, dst.Width());
    rect.bottom = std::min(rect.bottom, dst.Height());
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;

    const cFixed c = Cos(angle) / scale;
    const cFixed s = Sin(angle) / scale;
    const int x0 = rect.left - centreX;
    const int y0 = rect.top - centreY;
    // Raw values in unsigned arithmetic: they wrap as the machine's
    // integers do, without undefined overflow.
    const uint32_t cr = static_cast<uint32_t>(c.Raw());
    const uint32_t sr = static_cast<uint32_t>(s.Raw());
    uint32_t rowU = cr * uint32_t(x0) + sr * uint32_t(y0) + uint32_t(sw / 2) * 256u;
    uint32_t rowV = cr * uint32_t(y0) - sr * uint32_t(x0) + uint32_t(sh / 2) * 256u;
    const int width = rect.Width();
    const uint8_t* pixels = src.Pixels();
    const int pitch = src.Pitch();

    const int64_t stepU = static_cast<int32_t>(cr), stepV = -int64_t{static_cast<int32_t>(sr)};
    // Working out a row's span takes a few divisions, which only a wide row
    // repays.
    constexpr int kSpanWidth = 64;
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint8_t* d = dst.Row(y) + rect.left;
        const int64_t startU = static_cast<int32_t>(rowU), startV = static_cast<int32_t>(rowV);
        if (width >= kSpanWidth && StaysUnwrapped(startU, stepU, width) && StaysUnwrapped(startV, stepV, width)) {
            // Only the steps whose source lies inside it are walked: a
            // turned picture's rectangle has its corners outside.
            int64_t fromU, toU, fromV, toV;
            StepsInside(startU, stepU, width, sw, fromU, toU);
            StepsInside(startV, stepV, width, sh, fromV, toV);
            const int from = static_cast<int>(std::max(fromU, fromV)), to = static_cast<int>(std::min(toU, toV));
            // Unsigned, as above: the step past the last one may leave 32 bits.
            uint32_t u = static_cast<uint32_t>(startU + stepU * from);
            uint32_t v = static_cast<uint32_t>(startV + stepV * from);
            for (int i = from; i < to; ++i) {
                put(d[i], pixels[RoundRaw(static_cast<int32_t>(v)) * pitch + RoundRaw(static_cast<int32_t>(u))]);
                u += cr;
                v -= sr;
            }
        } else {
            uint32_t u = rowU;
            uint32_t v = rowV;
            for (int i = 0; i < width; ++i) {
                const int sx = RoundRaw(static_cast<int32_t>(u));
                const int sy = RoundRaw(static_cast<int32_t>(v));
                if (unsigned(sx) < unsigned(sw) && unsigned(sy) < unsigned(sh)) put(d[i], pixels[sy * pitch + sx]);
                u += cr;
                v -= sr;
            }
        }
        rowU += sr;
        rowV += cr;
    }
}

// The identity row: what a map holds for a source pixel that leaves the
// destination as it is.
struct IdentityRow {
    uint8_t values[256];
    constexpr IdentityRow() : values() {
        for (int i = 0; i < 256; ++i) values[i] = static_cast<uint8_t>(i);
    }
};
constexpr IdentityRow kIdentity;
constexpr uint8_t kLeavingIndex = 254;

// One row through the map. Where the map leaves the destination alone for
// the transparent index, as the game's maps all do, runs of eight such
// pixels are passed over; sprites are mostly made of them.
void MapRow(uint8_t* __restrict d, const uint8_t* __restrict s, int count, const uint8_t* __restrict map,
            bool skipTransparent) {
    int i = 0;
    if (skipTransparent) {
        constexpr uint64_t kTransparent8 = 0x0101010101010101ull * kLeavingIndex;
        for (; i + 8 <= count; i += 8) {
            uint64_t eight;
            std::memcpy(&eight, s + i, 8);
            if (eight == kTransparent8) continue;
            for (int k = i; k < i + 8; ++k) d[k] = map[(unsigned(s[k]) << 8) | d[k]];
        }
    }
    for (; i < count; ++i) d[i] = map[(unsigned(s[i]) << 8) | d[i]];
}

}  // namespace

void MapCopy(Surface8& dst, PixelRect dstRect, const Surface8& src, PixelRect srcRect, const uint8_t* map) {
    if (!map) return;
    // Destination column x reads source column x + ox, row y reads y + oy.
    const int ox = srcRect.left - dstRect.left;
    const int oy = srcRect.top - dstRect.top;
    const int left = std::max({dstRect.left, 0, -ox});
    const int top = std::max({dstRect.top, 0, -oy});
    const int right = std::min({dstRect.right, dst.Width(), src.Width() - ox});
    const int bottom = std::min({dstRect.bottom, dst.Height(), src.Height() - oy});
    if (left >= right || top >= bottom) return;
    const int width = right - left;
    const bool skipTransparent = std::memcmp(map + kLeavingIndex * 256, kIdentity.values, 256) == 0;
    for (int y = top; y < bottom; ++y) MapRow(dst.Row(y) + left, src.Row(y + oy) + left + ox, width, map, skipTransparent);
}

void RotateScale(Surface8& dst, PixelRect dstRect, const Surface8& src, int centreX, int centreY, cFixed angle,
                 cFixed scale, uint8_t transparent) {
    RotateScaleLoop(dst, dstRect, src, centreX, centreY, angle, scale, KeyedPixel{transparent});
}

void RotateScaleMapped(Surface8& dst, PixelRect dstRect, const Surface8& src, int centreX, int centreY, cFixed angle,
                       cFixed scale, const uint8_t* map) {
    if (!map) return;
    RotateScaleLoop(dst, dstRect, src, centreX, centreY, angle, scale, MappedPixel{map});
}
