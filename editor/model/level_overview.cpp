/*
 * Paints a reduced picture of the whole level and, on later updates, repaints just the horizontal
 * bands whose content changed. Update collects the objects, mixes everything that touches a band
 * into that band's hash, and hands each run of differing bands to DrawBands, which rebuilds those
 * rows from the wall upward. Object pictures are shrunk once and cached by bitmap. Pixels are
 * opaque 0xAARRGGBB, while the cached pictures hold premultiplied colour. Whatever DrawBands
 * paints must also enter the hashes, or a change to it stays invisible.
 */
#include "editor/model/level_overview.h"

#include <algorithm>

#include "assets/images.h"
#include "core/shapes.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "editor/model/reachability_tint.h"
#include "world/game_object.h"
#include "world/type_table.h"

namespace {

constexpr const char* kWallPicture = "BACKGR";
constexpr uint32_t kNoWall = 0xFF18181Cu;
// The wall under a black veil of 90/255, as in the overview tool.
constexpr uint32_t kWallKeeps = 255 - 90;
constexpr uint32_t kFaint = 154;  // far scenery at 0.6
constexpr int kGridLevelRows = 600;
constexpr uint32_t kGridAlpha = 40;
constexpr uint32_t kPathColour = 0xFF00E6FFu;
constexpr uint32_t kRed = 0xFFE02020u;
constexpr uint32_t kTintAlpha = 110;

// The result depends on the order of the parts, so two overlapping objects that swap their drawing
// order change the hash as well.
uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64 of the running value and the next part.
    uint64_t z = h + 0x9E3779B97F4A7C15ull + v * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Rounds down for negative values too, with b positive: FloorDiv(-1, 4) is -1 where plain division
// gives 0. Otherwise objects just outside the edge would slip one pixel inward.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFFu; }

// Premultiplied src over opaque dst, src first weighted by weight/255.
uint32_t Over(uint32_t dst, uint32_t src, uint32_t weight) {
    // With weight 154 an opaque source gets alpha 154 and the destination keeps 101: 200 over 100
    // becomes 120 + 39 = 159.
    const uint32_t a = Channel(src, 24) * weight / 255;
    if (!a) return dst;
    const uint32_t keep = 255 - a;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t v = Channel(src, shift) * weight / 255 + Channel(dst, shift) * keep / 255;
        // The limit keeps a sum above 255 from spilling into the neighbouring channel.
        out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
}

uint32_t Tinted(uint32_t dst, uint32_t colour, uint32_t alpha) {
    // Over expects premultiplied colour, so each channel is scaled by alpha first. A red of 224 at
    // alpha 110 becomes 96; over 100 the result is 96 + 56 = 152.
    return Over(dst, (alpha << 24) | ((Channel(colour, 16) * alpha / 255) << 16) |
                         ((Channel(colour, 8) * alpha / 255) << 8) | (Channel(colour, 0) * alpha / 255),
                255);
}

template <typename Visit>
void ForEachObject(Visit&& visit) {
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row) {
        if (row->shared) continue;
        for (cList** list : {row->belowViewList, row->activeList, row->aboveViewList})
            for (cList* node = *list; node; node = node->Next()) visit(*static_cast<const cGameObject*>(node));
    }
}

bool IsFarScenery(const cGameObject& o) {
    // With one surface for both layers nothing is far scenery, and everything is drawn at full
    // weight and unstretched.
    return o.surface && o.surface == gSurfaces.background && gSurfaces.background != gSurfaces.playField;
}

// Far scenery scrolls more slowly; it is drawn where the view shows it with
// the play field when it is in the middle of the picture, stretched alike.
double FarStretch() {
    const cSurface* far = gSurfaces.background;
    // Without a background surface, or with one of no height, the stretch is 1.
    const int rows = far && far->WorldHeight() > 0 ? far->WorldHeight() : cLevelOverview::kLevelRows;
    return double(cLevelOverview::kLevelRows) / rows;
}

uint64_t PaletteHash() {
    uint64_t h = 0;
    for (const cPaletteEntry& e : gDisplay.paletteEntries) h = Mix(h, (e.red << 16) | (e.green << 8) | e.blue);
    return h;
}

}  // namespace

cLevelOverview::cLevelOverview()
    : pixels_(static_cast<size_t>(kWidth) * kHeight, kNoWall), bandHash_(kBands, 0), newHash_(kBands, 0) {}

// Level y grows upward and rows grow downward: the level's top is row 0 and y 0 is in the last
// row. Positions outside the level land on the nearest edge row.
int cLevelOverview::RowOf(int levelY) { return std::clamp((kLevelRows - 1 - levelY) / kScale, 0, kHeight - 1); }

// Gives the lowest level y that the row covers, so RowOf(LevelYOf(row)) is row again.
int cLevelOverview::LevelYOf(int row) { return kLevelRows - 1 - (row * kScale + kScale - 1); }

void cLevelOverview::Forget() {
    small_.clear();
    // wall_ points into small_ and must be cleared with it. The item pictures point there as well,
    // so Collect has to run before anything is drawn again.
    wall_ = nullptr;
    drawn_ = false;
}

const cLevelOverview::cSmall* cLevelOverview::SmallOf(const cBMP* bitmap) {
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return nullptr;
    // The bitmap's address is the key, so pixels changed in place go unnoticed until Forget.
    auto found = small_.find(bitmap);
    if (found != small_.end()) return &found->second;
    // Each pixel the average of the kScale x kScale pixels it stands for,
    // its alpha the share of them that are not transparent.
    cSmall& small = small_[bitmap];
    // Rounds up, so a partly filled cell at the edge still gets a pixel.
    small.width = (bitmap->width + kScale - 1) / kScale;
    small.height = (bitmap->height + kScale - 1) / kScale;
    small.pixels.assign(static_cast<size_t>(small.width) * small.height, 0);
    const platform::Surface8& source = bitmap->surface;
    // Limits reading to what the surface really holds; any cells beyond it stay transparent.
    const int width = std::min<int>(bitmap->width, source.Width()), height = std::min<int>(bitmap->height, source.Height());
    for (int sy = 0; sy < small.height; ++sy) {
        for (int sx = 0; sx < small.width; ++sx) {
            uint32_t red = 0, green = 0, blue = 0, count = 0;
            for (int y = sy * kScale; y < std::min(height, sy * kScale + kScale); ++y) {
                const uint8_t* row = source.Row(y);
                for (int x = sx * kScale; x < std::min(width, sx * kScale + kScale); ++x) {
                    if (row[x] == bitmap->colourKey) continue;
                    const cPaletteEntry& e = gDisplay.paletteEntries[row[x]];
                    red += e.red, green += e.green, blue += e.blue, ++count;
                }
            }
            constexpr uint32_t kArea = kScale * kScale;
            // Dividing by the full area rather than by count makes the colour premultiplied. In a
            // 4 x 4 cell with four opaque pixels of red 200, alpha is 63 and red is 50.
            small.pixels[static_cast<size_t>(sy) * small.width + sx] =
                (count * 255 / kArea) << 24 | (red / kArea) << 16 | (green / kArea) << 8 | (blue / kArea);
        }
    }
    return &small;
}

void cLevelOverview::Collect() {
    items_.clear();
    const double stretch = FarStretch();
    ForEachObject([&](const cGameObject& o) {
        // An object without an image still becomes an item, with a null picture and height 0,
        // because its waypoints are drawn too.
        const cSmall* picture = o.image ? SmallOf(o.image->bitmap) : nullptr;
        cItem item{&o, FloorDiv(o.left, kScale), 0, 0, IsFarScenery(o), picture};
        if (item.faint) {
            // Height 240 is the fixed point of the stretch: at a stretch of 2 a top of 240 stays
            // there and one of 480 moves to 720.
            const double top = (o.top - 240) * stretch + 240;
            // Not clamped as in RowOf: an object that starts above the picture needs its negative
            // row for clipping.
            item.y = FloorDiv(kLevelRows - 1 - static_cast<int>(top), kScale);
            // At least one row, since DrawItem divides by this height.
            item.height = picture ? std::max(1, static_cast<int>(picture->height * stretch + 0.5)) : 0;
        } else {
            item.y = FloorDiv(kLevelRows - 1 - o.top, kScale);
            item.height = picture ? picture->height : 0;
        }
        items_.push_back(item);
    });
    // Far scenery under everything else.
    std::stable_partition(items_.begin(), items_.end(), [](const cItem& i) { return i.faint; });
}

cLevelOverview::cRows cLevelOverview::Update() {
    // The small pictures hold colours already looked up in the palette, so a new palette makes all
    // of them stale and forces a full redraw.
    if (const uint64_t palette = PaletteHash(); palette != paletteHash_) {
        paletteHash_ = palette;
        Forget();
    }
    if (!wall_) {
        cBMP* wall = LookupImage(kWallPicture);
        wall_ = SmallOf(wall);
    }
    Collect();
    std::fill(newHash_.begin(), newHash_.end(), 0);
    auto add = [&](int firstRow, int lastRow, uint64_t h) {
        const int first = std::clamp(firstRow, 0, kHeight - 1) / kBandRows;
        const int last = std::clamp(lastRow, 0, kHeight - 1) / kBandRows;
        // Tested on the unclamped rows: rows -3 to 2 count for band 0, while rows -5 to -1 lie
        // wholly outside and must not touch it.
        if (lastRow < 0 || firstRow >= kHeight) return;
        for (int band = first; band <= last; ++band) newHash_[band] = Mix(newHash_[band], h);
    };
    // Parts are mixed in drawing order. An object that moves changes the hash of the bands it
    // left, where its part is now missing, and of those it entered.
    for (const cItem& item : items_) {
        const cGameObject& o = *item.object;
        if (item.picture)
            add(item.y, item.y + item.height - 1,
                Mix(Mix(Mix(reinterpret_cast<uintptr_t>(item.picture), item.x), item.y), item.height * 2 + item.faint));
        const cSpot* previous = nullptr;
        for (const cList* node = o.waypoints; node; node = node->Next()) {
            const auto* spot = static_cast<const cSpot*>(node);
            if (previous)
                add(std::min(RowOf(previous->y), RowOf(spot->y)), std::max(RowOf(previous->y), RowOf(spot->y)),
                    Mix(Mix(previous->x, previous->y), Mix(spot->x, spot->y)));
            previous = spot;
        }
    }
    if (gReachabilityTint.On())
        for (const cReachabilityMark& mark : gReachabilityTint.Marks())
            if (mark.layer == cReachabilityMark::eLayer::PlayField)
                add(RowOf(mark.top), RowOf(mark.bottom),
                    Mix(Mix(Mix(mark.left, mark.top), Mix(mark.right, mark.bottom)), mark.platform));

    // Starts as an empty range, so the first redrawn band sets both ends.
    cRows rows{kHeight, -1};
    for (int band = 0; band < kBands;) {
        if (drawn_ && bandHash_[band] == newHash_[band]) {
            ++band;
            continue;
        }
        // Extends the run over neighbouring changed bands: if 3, 4 and 5 differ, they are painted
        // by one DrawBands(3, 5).
        int last = band;
        while (last + 1 < kBands && (!drawn_ || bandHash_[last + 1] != newHash_[last + 1])) ++last;
        DrawBands(band, last);
        // One range covers all runs: if bands 2 and 7 changed, it also takes in the unchanged
        // bands between them.
        rows.first = std::min(rows.first, band * kBandRows);
        rows.last = std::max(rows.last, last * kBandRows + kBandRows - 1);
        band = last + 1;
    }
    bandHash_ = newHash_;
    drawn_ = true;
    if (rows.first > rows.last) rows = {};
    return rows;
}

// Every layer is clipped to these rows. Painting outside them would blend a second time over
// pixels that are already finished.
void cLevelOverview::DrawBands(int firstBand, int lastBand) {
    const int firstRow = firstBand * kBandRows, lastRow = lastBand * kBandRows + kBandRows - 1;
    // The wall.
    for (int r = firstRow; r <= lastRow; ++r) {
        uint32_t* out = pixels_.data() + static_cast<size_t>(r) * kWidth;
        if (!wall_ || wall_->width == 0 || wall_->height == 0) {
            std::fill_n(out, kWidth, kNoWall);
            continue;
        }
        // The tile row comes from the absolute picture row, so the pattern joins up whichever
        // bands are repainted.
        const uint32_t* source = wall_->pixels.data() + static_cast<size_t>(r % wall_->height) * wall_->width;
        for (int c = 0; c < kWidth; ++c) {
            const uint32_t p = source[c % wall_->width];
            // Keeps 165/255 of each channel: 200 becomes 129.
            out[c] = 0xFF000000u | (Channel(p, 16) * kWallKeeps / 255) << 16 | (Channel(p, 8) * kWallKeeps / 255) << 8 |
                     (Channel(p, 0) * kWallKeeps / 255);
        }
    }
    for (const cItem& item : items_)
        if (item.picture && item.y <= lastRow && item.y + item.height - 1 >= firstRow) DrawItem(item, firstRow, lastRow);
    // The paths of moving structures.
    for (const cItem& item : items_) {
        const cSpot* previous = nullptr;
        for (const cList* node = item.object->waypoints; node; node = node->Next()) {
            const auto* spot = static_cast<const cSpot*>(node);
            if (previous) {
                const int x0 = previous->x / kScale, y0 = RowOf(previous->y), x1 = spot->x / kScale, y1 = RowOf(spot->y);
                // One step per pixel along the longer axis leaves no gaps: from (2, 5) to (10, 9)
                // there are 8 steps, and step 4 gives (6, 7). Two waypoints on the same pixel give
                // 0 steps and one dot.
                const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
                for (int i = 0; i <= steps; ++i) {
                    const int x = steps ? x0 + (x1 - x0) * i / steps : x0, y = steps ? y0 + (y1 - y0) * i / steps : y0;
                    // The whole line is walked and then filtered, so its pixels are the same
                    // whichever band is being repainted.
                    if (y >= firstRow && y <= lastRow && x >= 0 && x < kWidth) pixels_[static_cast<size_t>(y) * kWidth + x] = kPathColour;
                }
            }
            previous = spot;
        }
    }
    // What cannot be reached.
    if (gReachabilityTint.On())
        for (const cReachabilityMark& mark : gReachabilityTint.Marks()) {
            if (mark.layer != cReachabilityMark::eLayer::PlayField) continue;
            // A higher level y is a smaller row, so the mark's top supplies the first row.
            const int top = std::max(RowOf(mark.top), firstRow), bottom = std::min(RowOf(mark.bottom), lastRow);
            const int left = std::max(mark.left / kScale, 0), right = std::min(mark.right / kScale, kWidth - 1);
            for (int r = top; r <= bottom; ++r)
                for (int c = left; c <= right; ++c) {
                    uint32_t& p = pixels_[static_cast<size_t>(r) * kWidth + c];
                    p = mark.platform ? Tinted(p, kRed, kTintAlpha) : (r == top || r == bottom || c == left || c == right ? kRed : p);
                }
        }
    // A faint line every 600 rows of the level.
    for (int y = kGridLevelRows; y < kLevelRows; y += kGridLevelRows) {
        const int r = RowOf(y);
        if (r < firstRow || r > lastRow) continue;
        uint32_t* out = pixels_.data() + static_cast<size_t>(r) * kWidth;
        // Blends with what is below: 100 becomes 40 + 84 = 124. It does not brighten over time,
        // because the row was rebuilt from the wall first.
        for (int c = 0; c < kWidth; ++c) out[c] = Tinted(out[c], 0xFFFFFFFFu, kGridAlpha);
    }
}

void cLevelOverview::DrawItem(const cItem& item, int firstRow, int lastRow) {
    const cSmall& picture = *item.picture;
    const int top = std::max(item.y, firstRow), bottom = std::min(item.y + item.height - 1, lastRow);
    const int left = std::max(item.x, 0), right = std::min(item.x + picture.width - 1, kWidth - 1);
    const uint32_t weight = item.faint ? kFaint : 255;
    for (int r = top; r <= bottom; ++r) {
        // Stretched scenery repeats or skips picture rows: with 10 picture rows shown on 20, row 5
        // takes picture row 2.
        const int sourceRow = item.height == picture.height ? r - item.y : (r - item.y) * picture.height / item.height;
        // Shifted by item.x so that c indexes source and target alike: with x at -3, column 0
        // reads picture pixel 3. The limits of left and right keep c inside the picture row.
        const uint32_t* source = picture.pixels.data() + static_cast<size_t>(sourceRow) * picture.width - item.x;
        uint32_t* out = pixels_.data() + static_cast<size_t>(r) * kWidth;
        for (int c = left; c <= right; ++c)
            if (source[c] >> 24) out[c] = Over(out[c], source[c], weight);
    }
}
