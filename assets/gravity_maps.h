#pragma once
// Gravity maps: square tables of pixel displacements that bend the finished
// frame around an object, as a lens or as rings of ripples. They are
// computed once into "Gravity.dat" and applied to the back buffer after the
// frame is drawn, so the distortion never builds up.
//
// Bytes of one map (little-endian): width and height (16 bits, both
// N = 2R - 1), a row table of N 32-bit offsets (from each entry's own
// position to its row's data), then the rows. A row is either the single
// 16-bit value N (nothing displaced) or skip, count and count 16-bit source
// offsets v for the cells from column skip on: the cell at (r, c) takes the
// pixel at linear position r * N + c + v of the area before the map.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface8.h"
#include "services/status.h"

enum class eGravityProfile { Ripple, Sphere };

struct cGravityMapRecipe {
    const char* name;
    int radius;
    double amplitude;
    double phase;
    eGravityProfile profile;
};

// The maps of "Gravity.dat", in archive order.
inline constexpr cGravityMapRecipe kGravityMapRecipes[] = {
    {"RIPPLE1", 150, 20.0, 0 * 0.16666666666666666, eGravityProfile::Ripple},
    {"RIPPLE2", 150, 20.0, 1 * 0.16666666666666666, eGravityProfile::Ripple},
    {"RIPPLE3", 150, 20.0, 2 * 0.16666666666666666, eGravityProfile::Ripple},
    {"RIPPLE4", 150, 20.0, 3 * 0.16666666666666666, eGravityProfile::Ripple},
    {"RIPPLE5", 150, 20.0, 4 * 0.16666666666666666, eGravityProfile::Ripple},
    {"RIPPLE6", 150, 20.0, 5 * 0.16666666666666666, eGravityProfile::Ripple},
    {"SPHERE40", 40, 3.0, 0.0, eGravityProfile::Sphere},
    {"SPHERE60", 60, 5.0, 0.0, eGravityProfile::Sphere},
    {"SPHERE80", 80, 7.0, 0.0, eGravityProfile::Sphere},
    {"SPHERE100", 100, 10.0, 0.0, eGravityProfile::Sphere},
};

// The encoded map of that radius (at least 1), amplitude, phase and profile.
std::vector<uint8_t> ComputeGravityMap(int radius, double amplitude, double phase, eGravityProfile profile);

// Computes each map of kGravityMapRecipes into a new archive at path
// (normally "Gravity.dat"), which replaces the old one once it is complete.
// The failures of cArchiveBuild.
cStatus BuildGravityMaps(const char* path);
// Whether the bytes are a whole gravity-map archive: data objects only,
// each a well-formed map, every map of kGravityMapRecipes among them.
bool GravityArchiveIsWhole(const uint8_t* bytes, size_t length);
// Loads "Gravity.dat" into the data objects, building it first when it is
// missing or damaged. The failures of the build and "Unable to open
// Gravity.dat".
cStatus PrepareGravityMaps();

// Reads a map back into its N x N source offsets (row by row, 0 where
// nothing is displaced). False when the bytes are not a well-formed map:
// sizes that do not agree, rows outside the bytes, runs wider than a row,
// or a source outside the map. offsets may be null to only check.
bool DecodeGravityMap(const uint8_t* map, size_t size, int* n, std::vector<int16_t>* offsets);

// Applies a map to an 8-bit picture. x and y place the map's top-left corner
// relative to the clip rectangle's top-left corner; only pixels inside the
// rectangle change, and sources outside it read as black. The map's bytes
// come from an archive that may be damaged, so every row is checked against
// mapSize and every source against the map before it is used: a damaged
// row is left out, a source outside the map leaves its pixel unchanged.
// Returns the rectangle of the picture that may have changed: the part of
// the map's square inside the clip rectangle, empty when there is none.
platform::PixelRect ApplyGravityMap(platform::Surface8& backBuffer, platform::PixelRect clip, int x, int y,
                                    const uint8_t* map, size_t mapSize, uint8_t black);
// The same over raw memory: clipPixels is the clip rectangle's top-left
// pixel, pitch the bytes from one row to the next; the rectangle returned is
// relative to it.
platform::PixelRect ApplyGravityMap(uint8_t* clipPixels, int pitch, int clipWidth, int clipHeight, int x, int y,
                                    const uint8_t* map, size_t mapSize, uint8_t black);
