#include "assets/gravity_maps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "assets/archive_writer.h"
#include "assets/files.h"

namespace {

constexpr double kTwoPi = 2.0 * 3.141592653589793;
// 4.5 pi: two and a quarter waves over the radius.
constexpr double kRippleWaves = 14.137166941154069;

// The maps are stored, so every step is one double operation in the order
// written; products and sums are separate statements so that no compiler
// fuses them into one multiply-add with a different rounding.
double Profile(eGravityProfile profile, double d, double amplitude, double phase) {
    if (profile == eGravityProfile::Ripple) {
        // Fades to nothing at the edge; the phase moves the rings outward.
        const double start = phase * kTwoPi;
        const double along = d * kRippleWaves;
        const double angle = start + along;
        return std::cos(angle) * (1 - d) * amplitude;
    }
    // Each pixel takes one nearer the centre, more so toward the edge.
    const double square = d * d;
    const double root = std::sqrt(1 - square);
    return -(d * amplitude / root);
}

// Half away from zero, then toward zero.
int RoundDisplacement(double value) {
    return static_cast<int>(value >= 0 ? value + 0.5 : value - 0.5);
}

void PutU16(std::vector<uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void PutI32At(std::vector<uint8_t>& bytes, size_t position, int32_t value) {
    const auto raw = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[position + i] = static_cast<uint8_t>(raw >> (8 * i));
}

int ReadI16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

int32_t ReadI32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

// One row of a map, checked against the map's bytes and size.
struct Row {
    bool empty = true;
    int skip = 0;
    int count = 0;
    const uint8_t* offsets = nullptr;
};

// False when the row's data does not lie inside the map or its run does not
// fit into n columns.
bool ReadRow(const uint8_t* map, size_t size, int n, int k, Row* row) {
    const size_t entry = 4 + 4 * static_cast<size_t>(k);
    const int64_t position = static_cast<int64_t>(entry) + ReadI32(map + entry);
    if (position < 0 || static_cast<uint64_t>(position) + 2 > size) return false;
    const uint8_t* data = map + position;
    const int first = ReadI16(data);
    if (first == n) {
        *row = Row{};
        return true;
    }
    if (first < 0 || first >= n || static_cast<uint64_t>(position) + 4 > size) return false;
    const int count = ReadI16(data + 2);
    if (count < 0 || first + count > n) return false;
    if (static_cast<uint64_t>(position) + 4 + 2 * static_cast<uint64_t>(count) > size) return false;
    row->empty = false;
    row->skip = first;
    row->count = count;
    row->offsets = data + 4;
    return true;
}

// The map's N, or 0 when its header and row table are not those of a map.
int MapSide(const uint8_t* map, size_t size) {
    if (!map || size < 4) return 0;
    const int width = ReadI16(map);
    const int height = ReadI16(map + 2);
    if (width <= 0 || width != height) return 0;
    if (size < 4 + 4 * static_cast<size_t>(width)) return 0;
    return width;
}

}  // namespace

std::vector<uint8_t> ComputeGravityMap(int radius, double amplitude, double phase, eGravityProfile profile) {
    const int r = std::max(radius, 1);
    const int n = 2 * r - 1;
    std::vector<uint8_t> bytes;
    PutU16(bytes, n);
    PutU16(bytes, n);
    bytes.resize(4 + 4 * static_cast<size_t>(n));
    std::vector<int> cells(n);
    for (int k = 0; k < n; ++k) {
        const int i = k + 1 - r;
        for (int c = 0; c < n; ++c) {
            const int j = c + 1 - r;
            const double d = std::sqrt(static_cast<double>(i * i + j * j));
            cells[c] = 0;
            if (d == 0 || d > r - 1) continue;
            const double l = Profile(profile, d / r, amplitude, phase);
            int dc = RoundDisplacement(j * l / d);
            int dr = RoundDisplacement(i * l / d);
            // Sources stay inside the map's rows and columns.
            if (j + dc <= -r)
                dc = 1 - r - j;
            else if (j + dc >= r)
                dc = r - 1 - j;
            if (i + dr <= -r)
                dr = 1 - r - i;
            else if (i + dr >= r)
                dr = r - 1 - i;
            cells[c] = dr * n + dc;
        }
        const size_t entry = 4 + 4 * static_cast<size_t>(k);
        PutI32At(bytes, entry, static_cast<int32_t>(bytes.size() - entry));
        int first = 0;
        while (first < n && cells[first] == 0) ++first;
        if (first == n) {
            PutU16(bytes, n);
            continue;
        }
        int last = n - 1;
        while (cells[last] == 0) --last;
        PutU16(bytes, first);
        PutU16(bytes, last - first + 1);
        for (int c = first; c <= last; ++c) PutU16(bytes, cells[c]);
    }
    return bytes;
}

cStatus BuildGravityMaps(const char* path) {
    cArchiveBuild build(path);
    if (!build.Status()) return build.Status();
    for (const cGravityMapRecipe& recipe : kGravityMapRecipes) {
        const std::vector<uint8_t> map =
            ComputeGravityMap(recipe.radius, recipe.amplitude, recipe.phase, recipe.profile);
        const cStatus added = build.Add(DataObjectRecord(recipe.name, map.data(), static_cast<uint32_t>(map.size())));
        if (!added) return added;
    }
    return build.Finish();
}

bool GravityArchiveIsWhole(const uint8_t* bytes, size_t length) {
    std::vector<bool> found(std::size(kGravityMapRecipes), false);
    const bool whole = DataObjectsAreWhole(bytes, length, [&](const std::string& name, const uint8_t* data, size_t size) {
        for (size_t i = 0; i < found.size(); ++i)
            if (SameArchiveName(name, kGravityMapRecipes[i].name)) found[i] = true;
        return DecodeGravityMap(data, size, nullptr, nullptr);
    });
    return whole && std::find(found.begin(), found.end(), false) == found.end();
}

cStatus PrepareGravityMaps() {
    constexpr const char* kArchive = "Gravity.dat";
    size_t length = 0;
    const cResult<cFileBytes> bytes =
        ReadWholeArchive(kArchive, &length, [] { return BuildGravityMaps(kArchive); }, GravityArchiveIsWhole);
    if (!bytes) return bytes.Status();
    LoadDataObjectsFromMemory(bytes->get(), length);
    return {};
}

bool DecodeGravityMap(const uint8_t* map, size_t size, int* n, std::vector<int16_t>* offsets) {
    const int side = MapSide(map, size);
    if (n) *n = side;
    if (side == 0) return false;
    const int64_t cells = int64_t{side} * side;
    if (offsets) offsets->assign(static_cast<size_t>(cells), 0);
    for (int k = 0; k < side; ++k) {
        Row row;
        if (!ReadRow(map, size, side, k, &row)) return false;
        if (row.empty) continue;
        for (int c = 0; c < row.count; ++c) {
            const int v = ReadI16(row.offsets + 2 * c);
            const int64_t cell = int64_t{k} * side + row.skip + c;
            if (cell + v < 0 || cell + v >= cells) return false;
            if (offsets) (*offsets)[static_cast<size_t>(cell)] = static_cast<int16_t>(v);
        }
    }
    return true;
}

namespace {

// The copy of the area a map reads, kept from one distortion to the next:
// it only grows, to the largest area bent so far.
std::vector<uint8_t> gRippleSnapshot;

}  // namespace

namespace {

// The stored 16-bit source offsets of a run, as the machine reads them.
int16_t OffsetAt(const uint8_t* offsets, int i) {
    if constexpr (std::endian::native == std::endian::little) {
        int16_t v;
        std::memcpy(&v, offsets + 2 * i, 2);
        return v;
    } else {
        return static_cast<int16_t>(ReadI16(offsets + 2 * i));
    }
}

// The cells of one run whose sources all lie in the copy: a plain gather,
// each cell reading its source relative to its own place in the copy.
void GatherRun(uint8_t* __restrict out, const uint8_t* __restrict source, const uint8_t* __restrict offsets,
               int count) {
    const uint8_t* const end = out + count;
    for (; out + 4 <= end; out += 4, source += 4, offsets += 8) {
        const uint8_t a = source[ptrdiff_t{OffsetAt(offsets, 0)}];
        const uint8_t b = source[1 + ptrdiff_t{OffsetAt(offsets, 1)}];
        const uint8_t c = source[2 + ptrdiff_t{OffsetAt(offsets, 2)}];
        const uint8_t d = source[3 + ptrdiff_t{OffsetAt(offsets, 3)}];
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = d;
    }
    for (; out < end; ++out, ++source, offsets += 2) *out = source[ptrdiff_t{OffsetAt(offsets, 0)}];
}

}  // namespace

platform::PixelRect ApplyGravityMap(uint8_t* clipPixels, int pitch, int clipWidth, int clipHeight, int x, int y,
                                    const uint8_t* map, size_t mapSize, uint8_t black) {
    const int n = MapSide(map, mapSize);
    if (n == 0 || !clipPixels) return {};
    if (x <= -n || x >= clipWidth || y <= -n || y >= clipHeight) return {};
    const int visibleWidth = std::min(clipWidth - x, n);
    const int visibleRows = std::min(clipHeight - y, n);
    const int left = x < 0 ? -x : 0;
    const int top = y < 0 ? -y : 0;

    // Every source is read from this copy, so the result does not depend on
    // the order in which the cells are written. It holds the map rows that
    // lie inside the rectangle, whole, with black where the rectangle ends;
    // a source in any other map row is black without being stored. That
    // also bounds the copy by the rectangle's height for a damaged map that
    // claims a huge size.
    const int64_t cells = int64_t{n} * n;
    const int64_t bandStart = int64_t{top} * n;
    const auto bandCells = static_cast<uint64_t>(visibleRows - top) * n;
    gRippleSnapshot.resize(std::max<size_t>(gRippleSnapshot.size(), bandCells));
    uint8_t* const snapshot = gRippleSnapshot.data();
    for (int r = top; r < visibleRows; ++r) {
        uint8_t* out = snapshot + static_cast<size_t>(r - top) * n;
        // x + left is the rectangle column of the first visible map column.
        const uint8_t* in = clipPixels + static_cast<ptrdiff_t>(y + r) * pitch + (x + left);
        std::memset(out, black, left);
        std::memcpy(out + left, in, visibleWidth - left);
        std::memset(out + visibleWidth, black, n - visibleWidth);
    }

    for (int r = top; r < visibleRows; ++r) {
        Row row;
        if (!ReadRow(map, mapSize, n, r, &row) || row.empty) continue;
        const int from = std::max(row.skip, left);
        const int to = std::min(row.skip + row.count, visibleWidth);
        if (from >= to) continue;
        uint8_t* out = clipPixels + static_cast<ptrdiff_t>(y + r) * pitch;
        const int64_t base = int64_t{r} * n;
        const uint8_t* offsets = row.offsets + 2 * (from - row.skip);
        // When every source of the run lies in the copy, as in any map
        // that is whole and on the rectangle, the cells need no checks.
        int16_t lowest = 0, highest = 0;
        for (int i = 0; i < to - from; ++i) {
            const int16_t v = OffsetAt(offsets, i);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        if (base + from + lowest >= bandStart &&
            static_cast<uint64_t>(base + to - 1 + highest - bandStart) < bandCells) {
            GatherRun(out + x + from, snapshot + (base + from - bandStart), offsets, to - from);
            continue;
        }
        for (int c = from; c < to; ++c) {
            const int64_t source = base + c + OffsetAt(offsets, c - from);
            if (static_cast<uint64_t>(source - bandStart) < bandCells)
                out[x + c] = snapshot[source - bandStart];
            else if (source >= 0 && source < cells)
                out[x + c] = black;
            // A source outside the map only comes from a damaged map: the
            // pixel stays as it is.
        }
    }
    return {x + left, y + top, x + visibleWidth, y + visibleRows};
}

platform::PixelRect ApplyGravityMap(platform::Surface8& backBuffer, platform::PixelRect clip, int x, int y,
                                    const uint8_t* map, size_t mapSize, uint8_t black) {
    // A clip rectangle reaching past the surface is cut to it; the map keeps
    // its place on the surface.
    const int left = std::max(clip.left, 0);
    const int top = std::max(clip.top, 0);
    const int right = std::min(clip.right, backBuffer.Width());
    const int bottom = std::min(clip.bottom, backBuffer.Height());
    if (left >= right || top >= bottom) return {};
    platform::PixelRect bent = ApplyGravityMap(backBuffer.Row(top) + left, backBuffer.Pitch(), right - left,
                                               bottom - top, x - (left - clip.left), y - (top - clip.top), map,
                                               mapSize, black);
    if (bent.left >= bent.right) return {};
    return {bent.left + left, bent.top + top, bent.right + left, bent.bottom + top};
}
