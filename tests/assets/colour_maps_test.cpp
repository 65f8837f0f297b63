/*
 * Checks the colour maps computed from a 256-colour palette: two translucencies, light and gray.
 * Each map is a 256 by 256 table with the source colour as row and the destination as column, and
 * its blended entries are even palette indices found by a nearest-colour search. The palettes are
 * laid out so that the right index can be worked out by hand, with inputs often at odd indices,
 * where the search cannot return them. The last tests store the maps in an archive, load them into
 * the global list of data objects and look them up by name.
 */
#include <memory>
#include <string>
#include <vector>

#include "assets/colour_maps.h"
#include "assets/files.h"
#include "tests/support/game_test.h"

namespace {

using platform::Colour;
using platform::Palette;

Colour Grey(int value) {
    const auto v = static_cast<uint8_t>(value);
    return {v, v, v};
}

// A palette of mixed colours, the same on every run.
Palette MixedPalette() {
    Palette palette;
    uint32_t state = 12345;
    for (Colour& colour : palette) {
        // Unsigned arithmetic wraps, so the sequence is the same on every platform. The colours
        // come from the upper three bytes because the low bits of such a generator repeat after a
        // short cycle.
        state = state * 1103515245 + 12345;
        colour = {static_cast<uint8_t>(state >> 24), static_cast<uint8_t>(state >> 16),
                  static_cast<uint8_t>(state >> 8)};
    }
    palette[kTransparentIndex] = {255, 0, 255};
    return palette;
}

// Even indices hold the 128 greys from low on, odd index 2m + 1 the grey
// low + m. Every blend of two odd entries is a grey in the window, so the
// map entry 2k names the blended channel value low + k exactly.
Palette GreyWindow(int low) {
    Palette palette;
    for (int k = 0; k < 128; ++k) palette[2 * k] = Grey(low + k);
    // Stops at index 253, leaving 255 unset, which is why the loops over odd entries end below
    // 254. With low at most 128, the brightest grey is 128 + 127 = 255 and still fits a byte.
    for (int m = 0; m < 127; ++m) palette[2 * m + 1] = Grey(low + m);
    return palette;
}

// The search must stay the first member: members are initialised in the order of their
// declaration, and the four maps are computed from it.
struct AllMaps {
    explicit AllMaps(const Palette& palette)
        : nearest(palette),
          trans20(ComputeTranslucencyMap(palette, nearest, 0.2)),
          trans40(ComputeTranslucencyMap(palette, nearest, 0.4)),
          light(ComputeLightMap(palette, nearest)),
          gray(ComputeGrayMap(palette, nearest)) {}
    cNearestColour nearest;
    std::vector<uint8_t> trans20, trans40, light, gray;
};

uint8_t At(const std::vector<uint8_t>& map, int s, int d) { return map[s * 256 + d]; }

TEST(ColourMaps, PassThroughAndEvenResultsOnAMixedPalette) {
    const Palette palette = MixedPalette();
    const AllMaps maps(palette);
    for (const auto* map : {&maps.trans20, &maps.trans40, &maps.light, &maps.gray}) {
        ASSERT_EQ(map->size(), size_t{kColourMapSize});
        // A transparent source leaves the destination as it is, in all four maps.
        for (int d = 0; d < 256; ++d) EXPECT_EQ(At(*map, kTransparentIndex, d), d);
    }
    for (int s = 0; s < 256; ++s) {
        for (int d = 0; d < 256; ++d) {
            if (s == kTransparentIndex) continue;
            const bool lightSource = s >= kFirstLightIndex && s <= kLastLightIndex;
            if (d == kTransparentIndex) {
                EXPECT_EQ(At(maps.trans20, s, d), s);
                EXPECT_EQ(At(maps.trans40, s, d), s);
                // A light source over a transparent destination leaves it transparent; a source
                // outside the light range is drawn as itself.
                EXPECT_EQ(At(maps.light, s, d), lightSource ? kTransparentIndex : s);
            } else {
                EXPECT_EQ(At(maps.trans20, s, d) % 2, 0);
                EXPECT_EQ(At(maps.trans40, s, d) % 2, 0);
                if (lightSource) {
                    EXPECT_EQ(At(maps.light, s, d) % 2, 0);
                }
            }
            if (!lightSource) {
                // Outside the light range the light map ignores the destination altogether.
                EXPECT_EQ(At(maps.light, s, d), s);
            }
            // The gray map depends on the source alone, so each row holds a single value, the
            // transparent column included.
            EXPECT_EQ(At(maps.gray, s, d), At(maps.gray, s, 0));
            EXPECT_EQ(At(maps.gray, s, d) % 2, 0);
        }
    }
}

TEST(ColourMaps, Trans20BlendsFourFifthsSourceInIntegers) {
    for (int low : {0, 64, 128}) {
        SCOPED_TRACE(low);
        const Palette palette = GreyWindow(low);
        const cNearestColour nearest(palette);
        const std::vector<uint8_t> map = ComputeTranslucencyMap(palette, nearest, 0.2);
        for (int s = 1; s < 254; s += 2)
            for (int d = 1; d < 254; d += 2) {
                const int expected = (4 * palette[s].red + palette[d].red) / 5;
                // Half the entry plus low turns the index back into a grey. With low 64, source 73
                // is grey 100 and destination 3 is grey 65: (400 + 65) / 5 = 93, so the entry is 2
                // * (93 - 64) = 58.
                ASSERT_EQ(low + At(map, s, d) / 2, expected) << palette[s].red << " over " << palette[d].red;
            }
    }
}

TEST(ColourMaps, Trans40DoubleRoundingIsAtMostOneBelowTheIntegerBlend) {
    int lower = 0;
    for (int low : {0, 64, 128}) {
        const Palette palette = GreyWindow(low);
        const cNearestColour nearest(palette);
        const std::vector<uint8_t> map = ComputeTranslucencyMap(palette, nearest, 0.4);
        for (int s = 1; s < 254; s += 2)
            for (int d = 1; d < 254; d += 2) {
                const int integer = (3 * palette[s].red + 2 * palette[d].red) / 5;
                const int got = low + At(map, s, d) / 2;
                ASSERT_TRUE(got == integer || got == integer - 1) << palette[s].red << " over " << palette[d].red;
                // Counts the pairs where the double result falls one short. At least one must
                // exist, or the map would be no different from an integer blend.
                lower += got != integer;
            }
    }
    EXPECT_GT(lower, 0);
    // Source 6 over destination 1: 0.6 * 6 + 0.4 * 1 is just below 4.
    const Palette palette = GreyWindow(0);
    const cNearestColour nearest(palette);
    const std::vector<uint8_t> map = ComputeTranslucencyMap(palette, nearest, 0.4);
    // The integer blend gives (18 + 2) / 5 = 4, but the double is cut down to 3, so the entry is 6
    // and not 8.
    EXPECT_EQ(At(map, 2 * 6 + 1, 2 * 1 + 1), 2 * 3);
}

TEST(ColourMaps, NearestColourSearchesEvenIndicesAndTheFirstBestWins) {
    Palette palette;
    for (Colour& colour : palette) colour = {0, 255, 0};
    palette[41] = {10, 20, 30};  // exact, but odd
    palette[40] = {10, 20, 31};
    palette[60] = {90, 90, 90};  // two exact copies: the lower index wins
    palette[80] = {90, 90, 90};
    palette[100] = {201, 0, 0};  // red counts more than blue: 59^2 against 11^2
    palette[102] = {200, 0, 10};
    palette[120] = {0, 30, 0};  // and green more than blue: 30^2 against 11^2
    palette[122] = {0, 0, 2};
    const cNearestColour nearest(palette);
    EXPECT_EQ(nearest.Find(10, 20, 30), 40);
    EXPECT_EQ(nearest.Find(90, 90, 90), 60);
    EXPECT_EQ(nearest.Find(200, 0, 0), 100);
    EXPECT_EQ(nearest.Find(0, 1, 0), 122);
    // Every entry left at the filler green matches exactly, and index 0 is the first of them.
    EXPECT_EQ(nearest.Find(0, 255, 0), 0);
}

TEST(ColourMaps, ExactCopyOfABlendAtAnEvenIndexIsTheEntry) {
    Palette palette;
    for (Colour& colour : palette) colour = {255, 255, 255};
    palette[11] = {200, 100, 50};
    palette[21] = {0, 50, 100};
    // 0.8 * source + 0.2 * destination, channel by channel.
    palette[43] = {160, 90, 60};
    // One off in red, yet it wins while the exact copy sits at the odd index 43.
    palette[42] = {161, 90, 60};
    const cNearestColour nearest(palette);
    EXPECT_EQ(At(ComputeTranslucencyMap(palette, nearest, 0.2), 11, 21), 42);
    // The exact copy has a higher index than the near miss at 42 and still wins: the lower index
    // decides only between equal distances.
    palette[44] = {160, 90, 60};
    const cNearestColour withEvenCopy(palette);
    EXPECT_EQ(At(ComputeTranslucencyMap(palette, withEvenCopy, 0.2), 11, 21), 44);
}

TEST(ColourMaps, LightBrightensRedAndGreenByTheSourceAndBlueAlwaysTheSame) {
    Palette palette;
    // The filler is far from every expected result, so only entries 40, 42 and 44 compete.
    for (Colour& colour : palette) colour = {255, 0, 255};
    palette[kTransparentIndex] = {255, 0, 255};
    palette[7] = Grey(100);
    palette[9] = Grey(0);
    palette[40] = {232, 232, 110};
    palette[42] = {110, 110, 110};
    palette[44] = {0, 0, 0};
    const cNearestColour nearest(palette);
    const std::vector<uint8_t> light = ComputeLightMap(palette, nearest);
    // At source 239, grey 100 gains 132 in red and green but only 10 in blue; at source 224 all
    // three gain about 10.
    EXPECT_EQ(At(light, 239, 7), 40);
    EXPECT_EQ(At(light, 224, 7), 42);
    // Black stays black under every light source, so the light is not a fixed amount added: 132
    // more red and green would land on entry 42.
    for (int s = kFirstLightIndex; s <= kLastLightIndex; ++s) EXPECT_EQ(At(light, s, 9), 44) << s;
}

TEST(ColourMaps, GrayIsTheWeightedLevelOfTheSource) {
    Palette palette = GreyWindow(64);
    palette[33] = {200, 100, 50};  // (59 * 200 + 30 * 100 + 11 * 50) / 100 = 153
    palette[35] = {255, 255, 254};  // 25498 / 100 = 254, above the window: its top
    const cNearestColour nearest(palette);
    const std::vector<uint8_t> gray = ComputeGrayMap(palette, nearest);
    // The window starts at grey 64, so level 153 is entry 178. The column 5 is arbitrary, as the
    // destination plays no part.
    EXPECT_EQ(At(gray, 33, 5), 2 * (153 - 64));
    // The window ends at 64 + 127 = 191, held by index 254, which is the closest grey to 254.
    EXPECT_EQ(At(gray, 35, 5), 254);
}

class ColourMapArchiveTest : public GameTest {
protected:
    void TearDown() override {
        // The list of data objects is global, so it is emptied here or the next test would find
        // these entries.
        FreeDataObjects();
        GameTest::TearDown();
    }
};

TEST_F(ColourMapArchiveTest, BuildsTheFourMapsInOrder) {
    const std::string path = (TempDir() / "CMaps.dat").string();
    const Palette palette = MixedPalette();
    ASSERT_TRUE(Succeeded(BuildColourMaps(path.c_str(), palette)));
    ASSERT_TRUE(Succeeded(LoadDataObjects(path.c_str())));

    const AllMaps maps(palette);
    const char* names[] = {"TRANS20", "TRANS40", "LIGHT", "GRAY"};
    const std::vector<uint8_t>* expected[] = {&maps.trans20, &maps.trans40, &maps.light, &maps.gray};
    cData* entry = First<cData>(gDataObjects.list);
    // The list is walked in step with the names, so this checks the order as well as the contents;
    // the null check afterwards rules out a fifth entry.
    for (int i = 0; i < 4; ++i, entry = NextOf(entry)) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name(), names[i]);
        ASSERT_EQ(entry->Size(), kColourMapSize);
        EXPECT_EQ(std::vector<uint8_t>(entry->Data(), entry->Data() + kColourMapSize), *expected[i]);
    }
    EXPECT_EQ(entry, nullptr);
}

TEST_F(ColourMapArchiveTest, OnlyADataObjectOfAWholeTableIsAColourMap) {
    (new cData("GRAY", std::make_unique<uint8_t[]>(700), 700))->InsertLast(&gDataObjects.list);
    (new cData("LIGHT", std::make_unique<uint8_t[]>(kColourMapSize + 1), kColourMapSize + 1))->InsertLast(&gDataObjects.list);
    auto whole = std::make_unique<uint8_t[]>(kColourMapSize);
    // The address is taken before the move, which leaves the unique_ptr empty.
    const uint8_t* wholeData = whole.get();
    (new cData("TRANS20", std::move(whole), kColourMapSize))->InsertLast(&gDataObjects.list);
    // The lookup ignores case and returns the object's own bytes, not a copy.
    EXPECT_EQ(*FindColourMap("trans20"), wholeData);
    // A whole table is 256 * 256 = 65536 bytes. One that is too short and one that is a single
    // byte too long are both refused, with a message different from that for a missing name.
    EXPECT_EQ(FindColourMap("GRAY").Message(), "Colour map GRAY has 700 bytes, not 65536");
    EXPECT_EQ(FindColourMap("LIGHT").Message(), "Colour map LIGHT has 65537 bytes, not 65536");
    EXPECT_EQ(FindColourMap("TRANS40").Message(), "Data object TRANS40 not found");
}

}  // namespace
