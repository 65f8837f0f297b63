#include <cmath>
#include <string>
#include <vector>

#include "assets/files.h"
#include "assets/gravity_maps.h"
#include "tests/support/game_test.h"

namespace {

using platform::PixelRect;
using platform::Surface8;

int16_t I16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}
int32_t I32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                static_cast<uint32_t>(bytes[at + 3]) << 24);
}
// The first 16-bit field of row k's data.
int16_t RowHead(const std::vector<uint8_t>& map, int k) { return I16(map, 4 + 4 * k + I32(map, 4 + 4 * k)); }

struct Decoded {
    int n = 0;
    std::vector<int16_t> offsets;
};
Decoded Decode(const std::vector<uint8_t>& map) {
    Decoded result;
    EXPECT_TRUE(DecodeGravityMap(map.data(), map.size(), &result.n, &result.offsets));
    return result;
}

TEST(GravityMaps, EveryMapIsWellFormedAndOnlyDisplacesInsideItsRadius) {
    for (const cGravityMapRecipe& recipe : kGravityMapRecipes) {
        SCOPED_TRACE(recipe.name);
        const std::vector<uint8_t> map =
            ComputeGravityMap(recipe.radius, recipe.amplitude, recipe.phase, recipe.profile);
        const int r = recipe.radius;
        const int n = 2 * r - 1;
        ASSERT_EQ(I16(map, 0), n);
        ASSERT_EQ(I16(map, 2), n);
        const Decoded decoded = Decode(map);
        ASSERT_EQ(decoded.n, n);
        if (recipe.profile == eGravityProfile::Ripple) {
            // The wave has faded to nothing at distance R - 1.
            EXPECT_EQ(RowHead(map, 0), n);
            EXPECT_EQ(RowHead(map, n - 1), n);
        } else {
            // The lens is strongest at the edge: the one cell of the top
            // and bottom rows at distance exactly R - 1 is displaced.
            for (int k : {0, n - 1})
                for (int c = 0; c < n; ++c)
                    EXPECT_EQ(decoded.offsets[k * n + c] != 0, c == r - 1) << k << "," << c;
        }
        EXPECT_EQ(decoded.offsets[(r - 1) * n + (r - 1)], 0);
        int displaced = 0;
        for (int k = 0; k < n; ++k)
            for (int c = 0; c < n; ++c) {
                const int i = k + 1 - r, j = c + 1 - r;
                const int v = decoded.offsets[k * n + c];
                displaced += v != 0;
                if (std::sqrt(double(i * i + j * j)) > r - 1) {
                    EXPECT_EQ(v, 0) << k << "," << c;
                }
                if (recipe.profile == eGravityProfile::Sphere && v != 0) {
                    // A lens takes each pixel from nearer the centre.
                    const int source = k * n + c + v;
                    const int si = source / n + 1 - r, sj = source % n + 1 - r;
                    EXPECT_LE(si * si + sj * sj, i * i + j * j) << k << "," << c;
                }
            }
        EXPECT_GT(displaced, n);
    }
}

TEST(GravityMaps, HandComputedCells) {
    // Sphere of radius 40, amplitude 3, at row 0 and column 20 from the
    // centre: d = 0.5, l = -(1.5 / sqrt(0.75)) = -1.73, so two columns in.
    const Decoded sphere = Decode(ComputeGravityMap(40, 3.0, 0.0, eGravityProfile::Sphere));
    EXPECT_EQ(sphere.offsets[39 * 79 + 59], -2);
    EXPECT_EQ(sphere.offsets[59 * 79 + 39], -2 * 79);
    // Ripple of radius 150, amplitude 20, phase 0, ten columns right of the
    // centre: cos(0.3 pi) * (1 - 1/15) * 20 = 10.97, eleven columns out.
    const Decoded ripple = Decode(ComputeGravityMap(150, 20.0, 0.0, eGravityProfile::Ripple));
    EXPECT_EQ(ripple.offsets[149 * 299 + 159], 11);
    EXPECT_EQ(ripple.offsets[149 * 299 + 139], -11);
}

TEST(GravityMaps, RowsStoreOnlyTheRunFromTheFirstToTheLastDisplacedCell) {
    const std::vector<uint8_t> map = ComputeGravityMap(40, 3.0, 0.0, eGravityProfile::Sphere);
    const int n = 79;
    size_t end = 4 + 4 * n;
    for (int k = 0; k < n; ++k) {
        const size_t at = 4 + 4 * k + I32(map, 4 + 4 * k);
        EXPECT_EQ(at, end) << "rows follow each other in order";
        if (I16(map, at) == n) {
            end = at + 2;
            continue;
        }
        const int skip = I16(map, at), count = I16(map, at + 2);
        ASSERT_LT(skip, n);
        ASSERT_GT(count, 0);
        EXPECT_NE(I16(map, at + 4), 0);
        EXPECT_NE(I16(map, at + 4 + 2 * (count - 1)), 0);
        end = at + 4 + 2 * count;
    }
    EXPECT_EQ(end, map.size());
}

TEST(GravityMaps, RipplePhasesRunFromZeroToFiveSixths) {
    EXPECT_EQ(kGravityMapRecipes[0].phase, 0.0);
    EXPECT_EQ(kGravityMapRecipes[5].phase, 5 * 0.16666666666666666);
    std::vector<std::vector<uint8_t>> ripples;
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(std::string(kGravityMapRecipes[n].name), "RIPPLE" + std::to_string(n + 1));
        EXPECT_LT(kGravityMapRecipes[n].phase, 1.0);
        ripples.push_back(ComputeGravityMap(150, 20.0, kGravityMapRecipes[n].phase, eGravityProfile::Ripple));
    }
    for (int n = 1; n < 6; ++n) EXPECT_NE(ripples[n], ripples[n - 1]);
    // A whole period further is the same picture again.
    EXPECT_EQ(Decode(ComputeGravityMap(40, 20.0, 1.0, eGravityProfile::Ripple)).offsets,
              Decode(ComputeGravityMap(40, 20.0, 0.0, eGravityProfile::Ripple)).offsets);
}

class GravityArchiveTest : public GameTest {
protected:
    void TearDown() override {
        FreeDataObjects();
        GameTest::TearDown();
    }
};

TEST_F(GravityArchiveTest, BuildsTheTenMapsInOrder) {
    const std::string path = (TempDir() / "Gravity.dat").string();
    ASSERT_TRUE(Succeeded(BuildGravityMaps(path.c_str())));
    ASSERT_TRUE(Succeeded(LoadDataObjects(path.c_str())));
    cData* entry = First<cData>(gDataObjects.list);
    for (const cGravityMapRecipe& recipe : kGravityMapRecipes) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name(), recipe.name);
        const std::vector<uint8_t> map =
            ComputeGravityMap(recipe.radius, recipe.amplitude, recipe.phase, recipe.profile);
        EXPECT_EQ(std::vector<uint8_t>(entry->Data(), entry->Data() + entry->Size()), map);
        entry = NextOf(entry);
    }
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ((*FindDataObjectEntry("sphere100"))->Size(),
              static_cast<int32_t>(ComputeGravityMap(100, 10.0, 0.0, eGravityProfile::Sphere).size()));
}

// A 3 x 3 map whose middle cell takes its left neighbour.
std::vector<uint8_t> TakeLeftMap() {
    return {3, 0, 3, 0,
            12, 0, 0, 0, 10, 0, 0, 0, 12, 0, 0, 0,  // rows at 16, 18 and 24
            3, 0,
            1, 0, 1, 0, 0xff, 0xff,
            3, 0};
}

uint8_t Pattern(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 31) % 251 + 1); }

Surface8 PatternSurface(int width, int height) {
    Surface8 surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) surface.Row(y)[x] = Pattern(x, y);
    return surface;
}

constexpr uint8_t kBlack = 0;

// What the map must give, cell by cell from the decoded offsets: a cell
// inside the clip rectangle takes the pixel at its source, black when that
// lies outside the rectangle; everything else stays as it was.
Surface8 Expected(const Surface8& before, PixelRect clip, int x, int y, const Decoded& map) {
    Surface8 after = before;
    const int n = map.n;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int px = clip.left + x + c, py = clip.top + y + r;
            if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) continue;
            const int source = r * n + c + map.offsets[r * n + c];
            const int sx = clip.left + x + source % n, sy = clip.top + y + source / n;
            const bool inside = sx >= clip.left && sx < clip.right && sy >= clip.top && sy < clip.bottom;
            after.Row(py)[px] = inside ? before.Row(sy)[sx] : kBlack;
        }
    return after;
}

bool Same(const Surface8& a, const Surface8& b) {
    return std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height(), b.Pixels());
}

TEST(ApplyGravityMap, ClipsToTheRectangleAtEveryEdge) {
    const std::vector<uint8_t> map = ComputeGravityMap(20, 20.0, 0.25, eGravityProfile::Ripple);
    const Decoded decoded = Decode(map);
    const Surface8 before = PatternSurface(120, 90);
    const PixelRect clip{10, 5, 100, 80};  // 90 x 75 inside the surface
    struct Place {
        int x, y;
    };
    const Place places[] = {{20, 20}, {-10, 10}, {-38, -38}, {70, 10}, {89, 74}, {10, 60},
                            {-20, 50}, {60, -15}, {0, 0}, {51, 36}};
    for (const Place& place : places) {
        SCOPED_TRACE(::testing::Message() << "at " << place.x << "," << place.y);
        Surface8 surface = before;
        ApplyGravityMap(surface, clip, place.x, place.y, map.data(), map.size(), kBlack);
        EXPECT_TRUE(Same(surface, Expected(before, clip, place.x, place.y, decoded)));
    }
    for (const Place& outside : {Place{-39, 0}, Place{90, 0}, Place{0, -39}, Place{0, 75}}) {
        Surface8 surface = before;
        ApplyGravityMap(surface, clip, outside.x, outside.y, map.data(), map.size(), kBlack);
        EXPECT_TRUE(Same(surface, before)) << outside.x << "," << outside.y;
    }
}

TEST(ApplyGravityMap, TheGameMapsBendThePlayFieldCellByCell) {
    // The real maps over the play field of the back buffer: wholly inside,
    // where every run is taken without checks, and cut by each edge.
    const Surface8 before = PatternSurface(640, 480);
    const PixelRect playField{40, 0, 600, 480};
    for (const cGravityMapRecipe& recipe : kGravityMapRecipes) {
        SCOPED_TRACE(recipe.name);
        const std::vector<uint8_t> map =
            ComputeGravityMap(recipe.radius, recipe.amplitude, recipe.phase, recipe.profile);
        const Decoded decoded = Decode(map);
        const int n = decoded.n;
        struct Place {
            int x, y;
        };
        for (const Place& place : {Place{280 - n / 2, 240 - n / 2}, Place{0, 0}, Place{-n / 3, 100},
                                   Place{560 - 2 * n / 3, 50}, Place{100, -n / 2}, Place{200, 480 - n / 4}}) {
            Surface8 surface = before;
            const PixelRect bent =
                ApplyGravityMap(surface, playField, place.x, place.y, map.data(), map.size(), kBlack);
            ASSERT_TRUE(Same(surface, Expected(before, playField, place.x, place.y, decoded)))
                << "at " << place.x << "," << place.y;
            // What changed lies in the rectangle said to be bent.
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    if (surface.Row(y)[x] == before.Row(y)[x]) continue;
                    ASSERT_TRUE(x >= bent.left && x < bent.right && y >= bent.top && y < bent.bottom)
                        << x << "," << y << " at " << place.x << "," << place.y;
                }
        }
    }
}

TEST(ApplyGravityMap, CornerLeftOfTheRectangleDrawsFromTheCutColumnOn) {
    // Every cell of this map takes the pixel one column to its right (the
    // last column keeps its own), so written cells are easy to see.
    const int n = 21;
    std::vector<uint8_t> map = {n, 0, n, 0};
    map.resize(4 + 4 * n);
    for (int k = 0; k < n; ++k) {
        const size_t entry = 4 + 4 * k;
        const auto offset = static_cast<uint32_t>(map.size() - entry);
        for (int b = 0; b < 4; ++b) map[entry + b] = static_cast<uint8_t>(offset >> (8 * b));
        map.insert(map.end(), {0, 0, n - 1, 0});
        for (int c = 0; c < n - 1; ++c) map.insert(map.end(), {1, 0});
    }
    Surface8 surface = PatternSurface(40, 40);
    const Surface8 before = surface;
    const PixelRect clip{0, 0, 8, 40};
    ApplyGravityMap(surface, clip, -10, 0, map.data(), map.size(), kBlack);
    for (int y = 0; y < n; ++y) {
        // Map column 10 lands on clip column 0; the edge column 7 takes
        // map column 18, which lies past the right edge: black.
        for (int x = 0; x < 7; ++x) EXPECT_EQ(surface.Row(y)[x], before.Row(y)[x + 1]) << x << "," << y;
        EXPECT_EQ(surface.Row(y)[7], kBlack);
        for (int x = 8; x < 40; ++x) EXPECT_EQ(surface.Row(y)[x], before.Row(y)[x]);
    }
    for (int y = n; y < 40; ++y) EXPECT_EQ(surface.Row(y)[0], before.Row(y)[0]);
}

TEST(ApplyGravityMap, PixelsFromOutsideTheRectangleComeOutBlack) {
    const std::vector<uint8_t> map = TakeLeftMap();
    Surface8 surface = PatternSurface(10, 10);
    const Surface8 before = surface;
    // The middle cell lands on clip column 0; its source lies left of the
    // rectangle, on a pixel that the surface has but the rectangle does not.
    ApplyGravityMap(surface, PixelRect{4, 4, 8, 8}, -1, 0, map.data(), map.size(), 7);
    EXPECT_EQ(surface.Row(5)[4], 7);
    surface.Row(5)[4] = before.Row(5)[4];
    EXPECT_TRUE(Same(surface, before));
    // Inside the rectangle the same cell takes its neighbour.
    ApplyGravityMap(surface, PixelRect{4, 4, 8, 8}, 1, 0, map.data(), map.size(), 7);
    EXPECT_EQ(surface.Row(5)[6], before.Row(5)[5]);
}

TEST(ApplyGravityMap, ClipRectangleBeyondTheSurfaceIsCutToIt) {
    const std::vector<uint8_t> map = TakeLeftMap();
    Surface8 surface = PatternSurface(6, 6);
    const Surface8 before = surface;
    // The rectangle starts two pixels left of the surface; the map's middle
    // cell is at surface column 0 and its source, column -1, is not there.
    ApplyGravityMap(surface, PixelRect{-2, -1, 20, 20}, 1, 0, map.data(), map.size(), 9);
    EXPECT_EQ(surface.Row(0)[0], 9);
    ApplyGravityMap(surface, PixelRect{0, 0, 6, 6}, 3, 3, map.data(), map.size(), 9);
    EXPECT_EQ(surface.Row(4)[4], before.Row(4)[3]);
}

TEST(ApplyGravityMap, HugeMapsCostOnlyTheirVisiblePart) {
    // 30000 rows that all share one run: the first cell takes its right
    // neighbour. Only the rows inside the rectangle are copied.
    const int n = 30000;
    std::vector<uint8_t> map = {n & 0xff, n >> 8, n & 0xff, n >> 8};
    const size_t data = 4 + 4 * size_t{n};
    map.resize(data);
    for (int k = 0; k < n; ++k) {
        const size_t entry = 4 + 4 * size_t(k);
        const auto offset = static_cast<uint32_t>(data - entry);
        for (int b = 0; b < 4; ++b) map[entry + b] = static_cast<uint8_t>(offset >> (8 * b));
    }
    map.insert(map.end(), {0, 0, 1, 0, 1, 0});
    Surface8 surface = PatternSurface(8, 8);
    const Surface8 before = surface;
    ApplyGravityMap(surface, PixelRect{0, 0, 8, 8}, 0, -5, map.data(), map.size(), kBlack);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(surface.Row(y)[0], before.Row(y)[1]);
        for (int x = 1; x < 8; ++x) EXPECT_EQ(surface.Row(y)[x], before.Row(y)[x]);
    }
}

// Damaged maps change nothing they should not, and never read or write
// outside the buffers (the sanitizer builds check the second part).
TEST(ApplyGravityMap, DamagedMapsAreCheckedBeforeUse) {
    auto with = [](std::vector<uint8_t> map, size_t at, std::initializer_list<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), map.begin() + at);
        return map;
    };
    const std::vector<uint8_t> good = TakeLeftMap();
    struct Case {
        const char* what;
        std::vector<uint8_t> map;
        bool middleTakesLeft;
    };
    const Case cases[] = {
        {"good", good, true},
        {"cut inside the row table", std::vector<uint8_t>(good.begin(), good.begin() + 10), false},
        {"cut inside a run", std::vector<uint8_t>(good.begin(), good.begin() + 21), false},
        {"no header", {3}, false},
        {"width and height differ", with(good, 2, {4}), false},
        {"negative size", with(with(good, 0, {0xfd, 0xff}), 2, {0xfd, 0xff}), false},
        {"row offset far past the end", with(good, 8, {0, 0, 0, 0x7f}), false},
        {"row offset before the start", with(good, 8, {0, 0, 0, 0x80}), false},
        {"skip as wide as the row plus one", with(good, 18, {4}), false},
        {"negative skip", with(good, 18, {0xff, 0xff}), false},
        {"run wider than the row", with(good, 20, {3}), false},
        {"source past the end of the map", with(good, 22, {0x00, 0x70}), false},
        {"source before the start of the map", with(good, 22, {0x00, 0x80}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface8 surface = PatternSurface(8, 8);
        const Surface8 before = surface;
        ApplyGravityMap(surface, PixelRect{0, 0, 8, 8}, 2, 2, c.map.data(), c.map.size(), kBlack);
        EXPECT_EQ(surface.Row(3)[3], c.middleTakesLeft ? before.Row(3)[2] : before.Row(3)[3]);
        surface.Row(3)[3] = before.Row(3)[3];
        EXPECT_TRUE(Same(surface, before));
        EXPECT_EQ(DecodeGravityMap(c.map.data(), c.map.size(), nullptr, nullptr), c.middleTakesLeft);
    }
    Surface8 surface = PatternSurface(8, 8);
    ApplyGravityMap(surface, PixelRect{0, 0, 8, 8}, 0, 0, nullptr, 0, kBlack);
}

}  // namespace
