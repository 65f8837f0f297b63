#pragma once
// The game palette: sixteen ramps of sixteen shades, dark to light. Every
// ramp keeps its full range on its even indices alone, because the colour
// maps the game computes only ever pick even indices; the odd index between
// two even ones is their midpoint and only adds finer steps.

#include <array>
#include <cstdint>

struct Rgb {
    uint8_t r, g, b;
};

// The ramps by their first index.
enum Ramp : int {
    kGrey = 0,      // 0 is pure black
    kRust = 16,     // corroded steel, the shaft's main material
    kSteel = 32,    // cold blue-grey metal
    kMurk = 48,     // the flood water's green light
    kMoss = 64,     // algae and olive paint
    kAmber = 80,    // warning paint, lamps
    kRed = 96,      // danger, fire
    kSkin = 112,    //
    kBlue = 128,    //
    kPurple = 144,  //
    kGreen = 160,   //
    kCyan = 176,    // glass, visors, ice
    kWood = 192,    // crates and beams
    kPink = 208,    //
    kLight = 224,   // glow: drawn through the LIGHT map these brighten
    kOrange = 240,  // fourteen shades only (240..253)
};

inline constexpr uint8_t kClear = 254;  // magenta, the transparent colour
inline constexpr uint8_t kWhite = 255;

// Index of shade `level` (0 darkest .. 15 lightest) of a ramp; the orange
// ramp's fourteen shades are stretched over the same scale.
uint8_t Shade(Ramp ramp, int level);

std::array<Rgb, 256> MakePalette();

// The file: RIFF "PAL ", a data chunk, version 0x300, 256 entries.
bool WritePaletteFile(const char* path, const std::array<Rgb, 256>& palette);
