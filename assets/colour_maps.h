#pragma once
// Colour maps: 256 x 256 tables that say which palette index results from
// drawing source index s over destination index d (byte s * 256 + d). They
// give translucency, light and grey figures at 8 bits per pixel, and are
// computed once from the gamma-corrected game palette into "CMaps.dat".

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "services/status.h"

constexpr int kColourMapSize = 256 * 256;
// Drawn through any map, this source index leaves the destination as it is.
constexpr uint8_t kTransparentIndex = 254;
// Sources 224 to 239 are lights in the "LIGHT" map; 239 is the strongest.
constexpr int kFirstLightIndex = 224;
constexpr int kLastLightIndex = 239;

// The nearest palette colour among the even indices, with red, green and
// blue weighted 59, 30 and 11 squared. The squared differences are looked up
// in tables built once per palette.
class cNearestColour {
public:
    explicit cNearestColour(const platform::Palette& palette);
    // The first even index with the smallest distance to (red, green, blue).
    uint8_t Find(int red, int green, int blue) const;

private:
    const platform::Palette& palette_;
    uint32_t redWeight_[256];
    uint32_t greenWeight_[256];
    uint32_t blueWeight_[256];
};

// Each map is kColourMapSize bytes.
// "TRANS20" with keep 0.2, "TRANS40" with 0.4: the object keeps 1 - keep of
// its colour.
std::vector<uint8_t> ComputeTranslucencyMap(const platform::Palette& palette, const cNearestColour& nearest,
                                            double keep);
std::vector<uint8_t> ComputeLightMap(const platform::Palette& palette, const cNearestColour& nearest);
std::vector<uint8_t> ComputeGrayMap(const platform::Palette& palette, const cNearestColour& nearest);

// Writes "TRANS20", "TRANS40", "LIGHT" and "GRAY", in that order, into a new
// archive at path (normally "CMaps.dat"), which replaces the old one once it
// is complete. The failures of cArchiveBuild.
cStatus BuildColourMaps(const char* path, const platform::Palette& palette);
// Whether the bytes are a whole colour-map archive: data objects of
// kColourMapSize bytes only, the four maps among them.
bool ColourMapArchiveIsWhole(const uint8_t* bytes, size_t length);
// Loads "CMaps.dat" into the data objects, building it from the palette
// first when it is missing or damaged. The failures of the build and
// "Unable to open CMaps.dat".
cStatus PrepareColourMaps(const platform::Palette& palette);

// The data object of that name, for use as a colour map: the blitters read
// all kColourMapSize bytes of it, so any other size is the failure "Colour
// map %s has %d bytes, not 65536" (a gravity map named by mistake, a record
// cut short). A missing one is "Data object %s not found".
cResult<const uint8_t*> FindColourMap(const char* name);
