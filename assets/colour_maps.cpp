/*
 * Computes blending tables from a palette, stores them as data objects in one archive and finds
 * them again by name. Where a cell is not simply a copy of its source or destination index, an
 * ideal red, green and blue is worked out and cNearestColour turns it into a palette index.
 * PrepareColourMaps has to run before FindColourMap can find these maps, since it loads the
 * archive into the data-object list, building it first when needed.
 */
#include "assets/colour_maps.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "assets/archive_writer.h"
#include "assets/files.h"

// Every step below is one double-precision operation in the order written;
// the maps are stored, so a different rounding would change the archive.
// Products and the sums that follow them are separate statements, so that
// no compiler fuses them into one multiply-add.

cNearestColour::cNearestColour(const platform::Palette& palette) : palette_(palette) {
    // The largest distance is 255 * 255 * (3481 + 900 + 121) = 292742550, so the sums in Find fit
    // in 32 bits. The palette is held by reference and must outlive this object.
    for (uint32_t i = 0; i < 256; ++i) {
        redWeight_[i] = i * i * 3481;
        greenWeight_[i] = i * i * 900;
        blueWeight_[i] = i * i * 121;
    }
}

namespace {

int Difference(int a, int b) { return a > b ? a - b : b - a; }

}  // namespace

// The channels must lie in 0 to 255, since their differences index the 256-entry tables. Red off
// by 10 costs 348100, more than green off by 19 at 324900, so testing red first tends to end a sum
// early.
uint8_t cNearestColour::Find(int red, int green, int blue) const {
    uint32_t best = UINT32_MAX;
    int bestIndex = 0;
    for (int i = 0; i < 256; i += 2) {
        const platform::Colour& colour = palette_[i];
        // Once a partial sum is not below the best, this candidate cannot be
        // strictly nearer; the rest of its sum is not needed.
        uint32_t distance = redWeight_[Difference(colour.red, red)];
        if (distance >= best) continue;
        distance += greenWeight_[Difference(colour.green, green)];
        if (distance >= best) continue;
        distance += blueWeight_[Difference(colour.blue, blue)];
        if (distance >= best) continue;
        best = distance;
        bestIndex = i;
        if (distance == 0) break;
    }
    return static_cast<uint8_t>(bestIndex);
}

namespace {

// The sum is cut, not rounded: with keep 0.2, source 101 over destination 50 gives 80.8 + 10 =
// 90.8, stored as 90.
int Blend(double keepSource, int source, double keep, int destination) {
    const double fromSource = keepSource * source;
    const double fromDestination = keep * destination;
    const double sum = fromSource + fromDestination;
    return static_cast<int>(sum);
}

// p^a * 255^(1 - a), rounded to the nearest whole channel value.
int Brighten(int channel, double a) {
    // With a = 0.5, channel 64 gives 8 * 15.97 = 127.7, which becomes 128. Black stays 0 and full
    // brightness stays 255.
    const double lit = std::pow(static_cast<double>(channel), a);
    const double scale = std::pow(255.0, 1.0 - a);
    const double product = lit * scale;
    return static_cast<int>(product + 0.5);
}

// The curve of Brighten with a fixed at 0.9. Keep the exponent 0.1 written out: 1.0 - 0.9 is not
// exactly 0.1 in double precision, so Brighten(channel, 0.9) could round differently.
int BrightenBlue(int channel) {
    const double lit = std::pow(static_cast<double>(channel), 0.9);
    const double scale = std::pow(255.0, 0.1);
    const double product = lit * scale;
    return static_cast<int>(product + 0.5);
}

}  // namespace

std::vector<uint8_t> ComputeTranslucencyMap(const platform::Palette& palette, const cNearestColour& nearest,
                                            double keep) {
    std::vector<uint8_t> map(kColourMapSize);
    const double keepSource = 1.0 - keep;
    for (int s = 0; s < 256; ++s) {
        uint8_t* row = map.data() + s * 256;
        const platform::Colour& source = palette[s];
        for (int d = 0; d < 256; ++d) {
            if (s == kTransparentIndex) {
                row[d] = static_cast<uint8_t>(d);
            } else if (d == kTransparentIndex) {
                // There is no colour below to mix with, so the source goes in unblended.
                row[d] = static_cast<uint8_t>(s);
            } else {
                const platform::Colour& destination = palette[d];
                row[d] = nearest.Find(Blend(keepSource, source.red, keep, destination.red),
                                      Blend(keepSource, source.green, keep, destination.green),
                                      Blend(keepSource, source.blue, keep, destination.blue));
            }
        }
    }
    return map;
}

std::vector<uint8_t> ComputeLightMap(const platform::Palette& palette, const cNearestColour& nearest) {
    std::vector<uint8_t> map(kColourMapSize);
    for (int s = 0; s < 256; ++s) {
        uint8_t* row = map.data() + s * 256;
        if (s == kTransparentIndex) {
            for (int d = 0; d < 256; ++d) row[d] = static_cast<uint8_t>(d);
        } else if (s < kFirstLightIndex || s > kLastLightIndex) {
            // Outside the light range the source is drawn opaque, whatever lies below.
            for (int d = 0; d < 256; ++d) row[d] = static_cast<uint8_t>(s);
        } else {
            // Source 239 gives a = 0.1, the strongest lift, and source 224 gives 15 * 0.0533 + 0.1
            // = 0.9, a mild one. Blue stays at 0.9 throughout, so stronger lights shift towards
            // yellow.
            const double steps = (kLastLightIndex - s) * 0.05333333333333334;
            const double a = steps + 0.1;
            for (int d = 0; d < 256; ++d) {
                if (d == kTransparentIndex) {
                    row[d] = kTransparentIndex;
                    continue;
                }
                const platform::Colour& destination = palette[d];
                row[d] = nearest.Find(Brighten(destination.red, a), Brighten(destination.green, a),
                                      BrightenBlue(destination.blue));
            }
        }
    }
    return map;
}

std::vector<uint8_t> ComputeGrayMap(const platform::Palette& palette, const cNearestColour& nearest) {
    std::vector<uint8_t> map(kColourMapSize);
    for (int s = 0; s < 256; ++s) {
        uint8_t* row = map.data() + s * 256;
        if (s == kTransparentIndex) {
            for (int d = 0; d < 256; ++d) row[d] = static_cast<uint8_t>(d);
            continue;
        }
        const platform::Colour& source = palette[s];
        // The weights add up to 100, which keeps the level within 0 to 255: red 200, green 100 and
        // blue 50 give 15350 / 100 = 153.
        const int level = (59 * source.red + 30 * source.green + 11 * source.blue) / 100;
        // The entry does not depend on the destination: one search per row.
        const uint8_t grey = nearest.Find(level, level, level);
        for (int d = 0; d < 256; ++d) row[d] = grey;
    }
    return map;
}

cResult<const uint8_t*> FindColourMap(const char* name) {
    const cResult<const cData*> entry = FindDataObjectEntry(name);
    if (!entry) return entry.Status();
    const cData& map = **entry;
    if (map.Size() != kColourMapSize)
        return cStatus::Failure("Colour map %s has %d bytes, not %d", name, map.Size(), kColourMapSize);
    // The pointer belongs to the list entry and must not be used after FreeDataObjects.
    return map.Data();
}

namespace {

// BuildColourMaps picks these by position and ColourMapArchiveIsWhole requires each one, so a name
// added here needs a matching add there.
constexpr const char* kMapNames[] = {"TRANS20", "TRANS40", "LIGHT", "GRAY"};

}  // namespace

cStatus BuildColourMaps(const char* path, const platform::Palette& palette) {
    const cNearestColour nearest(palette);
    cArchiveBuild build(path);
    // After a failure the build writes nothing more and Finish gives it.
    const auto add = [&build](const std::vector<uint8_t>& map, const char* name) {
        static_cast<void>(build.Add(DataObjectRecord(name, map.data(), static_cast<uint32_t>(map.size()))));
    };
    // Checked here so that no table is computed when the temporary file cannot be made.
    if (!build.Status()) return build.Status();
    add(ComputeTranslucencyMap(palette, nearest, 0.2), kMapNames[0]);
    add(ComputeTranslucencyMap(palette, nearest, 0.4), kMapNames[1]);
    add(ComputeLightMap(palette, nearest), kMapNames[2]);
    add(ComputeGrayMap(palette, nearest), kMapNames[3]);
    return build.Finish();
}

bool ColourMapArchiveIsWhole(const uint8_t* bytes, size_t length) {
    bool found[std::size(kMapNames)] = {};
    const bool whole = DataObjectsAreWhole(bytes, length, [&](const std::string& name, const uint8_t*, size_t size) {
        for (size_t i = 0; i < std::size(kMapNames); ++i)
            if (SameArchiveName(name, kMapNames[i])) found[i] = true;
        // A record with another name passes as long as its size fits; a wrong size ends the walk
        // and fails the archive.
        return size == static_cast<size_t>(kColourMapSize);
    });
    return whole && std::all_of(std::begin(found), std::end(found), [](bool f) { return f; });
}

cStatus PrepareColourMaps(const platform::Palette& palette) {
    constexpr const char* kArchive = "CMaps.dat";
    size_t length = 0;
    const cResult<cFileBytes> bytes = ReadWholeArchive(
        kArchive, &length, [&palette] { return BuildColourMaps(kArchive, palette); }, ColourMapArchiveIsWhole);
    if (!bytes) return bytes.Status();
    // Records are appended, so a second call adds another set while lookups keep finding the
    // first.
    LoadDataObjectsFromMemory(bytes->get(), length);
    return {};
}
