#pragma once
// The pixel loops the game runs itself on 8-bit surfaces, beside the plain
// colour-keyed copies of the surfaces: the colour-mapped copy (translucency,
// light, gray) and the rotate-and-scale drawing of turned or scaled objects.
//
// A colour map is a 65536-byte table: drawing source pixel s over
// destination pixel d gives map[s * 256 + d]. The maps give d for s = 254,
// so mapped drawing needs no colour-key test.

#include <cstdint>

#include "core/fixed.h"
#include "platform/surface8.h"

// Runs every pixel of the destination rectangle through the map with the
// source pixel at the same offset from the source rectangle's top left; the
// destination rectangle gives the size. Whatever lies outside either surface
// is left out. The map holds 65536 bytes.
void MapCopy(platform::Surface8& destination, platform::PixelRect destinationRect, const platform::Surface8& source,
             platform::PixelRect sourceRect, const uint8_t* map);

// Draws the whole source turned by angle (1/256 turns) and scaled by scale
// (1.0 natural size) over the destination rectangle, its centre at
// (centreX, centreY) of the destination. Destination pixels whose source
// position falls outside the source stay untouched, and so do those of the
// transparent value. The destination rectangle is clipped to the surface
// without changing which source pixel each destination pixel shows.
// A scale of 0 draws nothing.
void RotateScale(platform::Surface8& destination, platform::PixelRect destinationRect, const platform::Surface8& source,
                 int centreX, int centreY, cFixed angle, cFixed scale, uint8_t transparent);
// The same, each source pixel drawn through the colour map instead.
void RotateScaleMapped(platform::Surface8& destination, platform::PixelRect destinationRect,
                       const platform::Surface8& source, int centreX, int centreY, cFixed angle, cFixed scale,
                       const uint8_t* map);
