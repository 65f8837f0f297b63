/*
 * Computes the 256-colour palette from three anchor colours per ramp and writes it as a RIFF
 * palette file. MakePalette interpolates the even entries of each ramp, fills the odd ones from
 * their neighbours and sets the two fixed colours last. Shade is the counterpart for drawing code:
 * it maps a level to an index in the same layout, so the table here, the Ramp values and Shade
 * must change together.
 */
#include "content/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// count is the number of entries the ramp fills from base on. The counts add up to 254, which
// leaves just kClear and kWhite.
struct RampAnchors {
    Ramp base;
    int count;
    Rgb dark, mid, light;
};

// Dark, pure and light anchor of every ramp. The pure colour sits a little
// past the middle so that most shades are usable body colours and only the
// top few are highlights.
constexpr RampAnchors kRamps[] = {
    {kGrey, 16, {0, 0, 0}, {118, 120, 126}, {244, 244, 238}},
    {kRust, 16, {26, 12, 8}, {148, 70, 32}, {250, 196, 128}},
    {kSteel, 16, {12, 16, 24}, {88, 102, 118}, {214, 224, 236}},
    {kMurk, 16, {4, 18, 18}, {34, 112, 92}, {176, 240, 206}},
    {kMoss, 16, {14, 18, 6}, {94, 112, 40}, {214, 232, 146}},
    {kAmber, 16, {40, 22, 0}, {226, 172, 18}, {255, 250, 196}},
    {kRed, 16, {32, 4, 4}, {196, 32, 26}, {255, 184, 164}},
    {kSkin, 16, {42, 22, 14}, {198, 132, 98}, {255, 228, 204}},
    {kBlue, 16, {6, 8, 40}, {42, 86, 210}, {194, 218, 255}},
    {kPurple, 16, {22, 6, 32}, {136, 54, 180}, {234, 196, 252}},
    {kGreen, 16, {4, 26, 8}, {44, 172, 52}, {196, 255, 176}},
    {kCyan, 16, {2, 24, 34}, {24, 172, 204}, {196, 252, 255}},
    {kWood, 16, {26, 14, 6}, {134, 86, 44}, {238, 204, 154}},
    {kPink, 16, {38, 8, 22}, {214, 72, 146}, {255, 206, 232}},
    {kLight, 16, {120, 58, 8}, {255, 192, 64}, {255, 255, 236}},
    {kOrange, 14, {52, 20, 0}, {244, 122, 12}, {255, 224, 174}},
};

// b - a is computed as int, so falling channels work; t must stay within 0..1 for the result to
// fit a byte.
uint8_t Mix(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

// Two straight pieces that meet at the mid colour. Entry 8 of steel has t = 8/14 = 0.571, so u =
// 0.048 and red is 88 + 126 * 0.048 = 94.
Rgb RampColour(const RampAnchors& anchors, double t) {
    constexpr double kMid = 0.55;
    if (t < kMid) {
        const double u = t / kMid;
        return {Mix(anchors.dark.r, anchors.mid.r, u), Mix(anchors.dark.g, anchors.mid.g, u),
                Mix(anchors.dark.b, anchors.mid.b, u)};
    }
    const double u = (t - kMid) / (1.0 - kMid);
    return {Mix(anchors.mid.r, anchors.light.r, u), Mix(anchors.mid.g, anchors.light.g, u),
            Mix(anchors.mid.b, anchors.light.b, u)};
}

// Writes the low byte first whatever the machine's own byte order, as RIFF requires.
void Put32(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

uint8_t Shade(Ramp ramp, int level) {
    level = std::clamp(level, 0, 15);
    // Squeezes 16 levels into 14 entries, so a few neighbours share one: 7 and 8 both give entry
    // 6, and 15 gives 13, short of kClear.
    if (ramp == kOrange) return static_cast<uint8_t>(kOrange + level * 13 / 15);
    return static_cast<uint8_t>(ramp + level);
}

std::array<Rgb, 256> MakePalette() {
    std::array<Rgb, 256> palette{};
    for (const RampAnchors& anchors : kRamps) {
        // Even entries carry the ramp; odd ones are the midpoints of their
        // neighbours, so dropping them loses only smoothness.
        const int last = anchors.count - 1;
        // 14 for a full ramp, 12 for orange. Dividing by it makes the last even entry reach the
        // light anchor exactly.
        const int lastEven = (last % 2 == 0) ? last : last - 1;
        for (int i = 0; i <= lastEven; i += 2)
            palette[anchors.base + i] = RampColour(anchors, static_cast<double>(i) / lastEven);
        for (int i = 1; i < anchors.count; i += 2) {
            const Rgb a = palette[anchors.base + i - 1];
            // The last odd entry has no even one after it. It averages two copies of the light
            // anchor and so equals it.
            const Rgb b = (i + 1 <= lastEven) ? palette[anchors.base + i + 1] : anchors.light;
            palette[anchors.base + i] = {static_cast<uint8_t>((a.r + b.r + 1) / 2),
                                      static_cast<uint8_t>((a.g + b.g + 1) / 2),
                                      static_cast<uint8_t>((a.b + b.b + 1) / 2)};
        }
    }
    palette[kClear] = {255, 0, 255};
    palette[kWhite] = {255, 255, 255};
    return palette;
}

bool WritePaletteFile(const char* path, const std::array<Rgb, 256>& palette) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const uint32_t dataSize = 4 + 256 * 4;
    std::fwrite("RIFF", 1, 4, f);
    // Counts what follows this field: 4 for the form type, 8 for the chunk header and 1028 of
    // data, 1040 in all.
    Put32(f, 4 + 8 + dataSize);
    std::fwrite("PAL ", 1, 4, f);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataSize);
    Put16(f, 0x0300);
    Put16(f, 256);
    for (const Rgb& c : palette) {
        const unsigned char e[4] = {c.r, c.g, c.b, 0};
        std::fwrite(e, 1, 4, f);
    }
    // Closing flushes buffered bytes, so a write that fails only at that point still returns
    // false.
    return std::fclose(f) == 0;
}
