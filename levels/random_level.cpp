#include "levels/random_level.h"

#include <cstdlib>
#include <optional>

#include "core/random.h"
#include "core/remainder.h"
#include "defs/candidates.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "levels/occupied.h"
#include "services/editor_hooks.h"
#include "services/report.h"
#include "world/activation.h"
#include "world/type_table.h"

cRandomLevelProperties gRandomLevelProperties;

void ResetRandomLevelProperties() { gRandomLevelProperties = cRandomLevelProperties{}; }

namespace {

// The rough jump the platform rows are laid by: sideways at one height, or
// one row up or down with a shorter gap.
constexpr int kLevelGap = 130;
constexpr int kRowGap = 65;

const cBox& Box(const cProperties& d) { return d.boundingBox; }

// The world rectangle of a definition placed at (x, y).
struct cRectangle {
    int left, top, right, bottom;
};
cRectangle RectangleAt(int x, int y, const cProperties& d) {
    const cBox& b = Box(d);
    return {x + b.left, y - b.top, x + b.right, y - b.bottom};
}

// How many x a definition can take between the margins; 0 or less when its
// box is 510 pixels wide or wider and fits nowhere.
int HorizontalRoom(const cProperties& d) { return kRandomFieldSpan - (Box(d).right - Box(d).left); }

// An x that keeps the definition's box inside x 25 to 534, drawn by the
// definition's horizontal room (> 0).
int DrawFieldX(const cProperties& d, const cDrawRemainder& room) {
    return static_cast<int>(room.Of(static_cast<uint32_t>(kq::rand()))) - Box(d).left + kRandomFieldLeft;
}

int LayerHeight(const cProperties& d) {
    const cSurface* surface = d.typeRow && d.typeRow->surface ? *d.typeRow->surface : nullptr;
    return surface ? surface->WorldHeight() : kRandomLevelHeight;
}

// A candidate list of one placement class, freed when it goes.
struct cClassCandidates {
    explicit cClassCandidates(int32_t placement) { list.BuildForPlacement(placement); }
    ~cClassCandidates() { list.Free(); }
    // Nothing to place: no candidates, or none that weighs anything.
    bool Empty() const { return list.count == 0 || list.total <= 0; }
    cCandidateList list;
};

// The definition at (x, y): its rectangle on its layer, its objects in the
// world.
void Place(int x, int y, const cRectangle& r, cProperties* definition) {
    Occupy(*definition, r.left, r.top, r.right, r.bottom);
    CreateObject(x, y, definition, true);
}

// The anywhere pass's tries for a box of the width and height given: each
// draws the box's left edge from the field's left margin on across the
// room, then its bottom edge from the start screen's top up the rise. The
// first whose rectangle may go there (overlapping nothing on the layer, or
// anything when overlap does not matter), if any. Most tries of a full
// level fail, so they are two draws and a look at the layer's cells each.
std::optional<cRectangle> FirstFreeTry(const cOccupiedRows& layer, int room, int rise, int width, int height,
                                       bool noOverlap) {
    const cDrawRemainder across(static_cast<uint32_t>(room)), up(static_cast<uint32_t>(rise));
    const int lowestBottom = kRandomStartScreenHeight;
    const cOccupiedRows::cLook look(layer, width, height, kRandomFieldLeft, lowestBottom + rise - 1 + height,
                                    kRandomFieldLeft + room - 1 + width, lowestBottom);
    kq::cDraws draws;
    for (int t = 0; t < kRandomAnywhereTries; ++t) {
        int x, y;
        draws.DrawTwo(x, y);
        const int left = static_cast<int>(across.Of(static_cast<uint32_t>(x))) + kRandomFieldLeft;
        const int bottom = static_cast<int>(up.Of(static_cast<uint32_t>(y))) + lowestBottom;
        if (!noOverlap || !look.Overlaps(left, bottom)) return cRectangle{left, bottom + height, left + width, bottom};
    }
    return std::nullopt;
}

// The on- and under-platform passes differ only in where the object goes.
enum class eSide { On, Under };

void PlaceBesidePlatforms(int32_t placement, int32_t value, eSide side) {
    cClassCandidates candidates(placement);
    if (candidates.Empty() || value <= 0) return;
    // Rectangles placed by this pass go in front of the walk and are not
    // visited.
    for (cList* node = gOccupied.playField; node; node = node->Next()) {
        const auto* q = static_cast<const cOccupied*>(node);
        if (q->definition->placement != kPlacePlatform) continue;
        const int n = DrawCount(value);
        for (int i = 0; i < n; ++i) {
            cProperties* d = candidates.list.PickWeighted();
            const cBox& b = Box(*d);
            const int width = q->right - q->left;
            if (b.right - b.left >= width || q->bottom < kRandomStartScreenHeight ||
                q->top - b.top > kRandomLevelHeight)
                continue;
            const int y = side == eSide::On ? q->top + b.bottom : q->bottom + b.top;
            for (int t = 0; t < kRandomOnUnderTries; ++t) {
                const int x = kq::rand() % (width - b.right + b.left) + q->left - b.left;
                if (TryPlace(x, y, d)) break;
            }
        }
    }
}

}  // namespace

int DrawCount(int32_t v) {
    if (v < 100) return kq::rand() % 100 < v ? 1 : 0;
    // In 64 bits: the class values are 0 to 300 from the dialog, but
    // nothing stops a caller from passing more.
    const int64_t wide = v;
    return static_cast<int>((kq::rand() % (wide / 2) + 3 * wide / 4 + 50) / 100);
}

bool IsReachable(int x, int y, const cProperties& definition) {
    const cList* first = OccupiedListOf(definition);
    if (!first) return true;
    const cRectangle r = RectangleAt(x, y, definition);
    // Only a rectangle whose top is within a jump of this one's can count.
    const auto near = [&](const cOccupiedRows::cRectangle& b) {
        if (b.top == r.top && b.left - r.right <= kLevelGap && r.left - b.right <= kLevelGap) return true;
        return std::abs(r.top - b.top) <= kRandomRowHeight && b.left - r.right <= kRowGap && r.left - b.right <= kRowGap;
    };
    return OccupiedRowsOf(definition).Any(r.top - kRandomRowHeight, r.top + kRandomRowHeight, near);
}

bool TryPlace(int x, int y, cProperties* definition) {
    const cRectangle r = RectangleAt(x, y, *definition);
    if (definition->noOverlap && OccupiedRowsOf(*definition).Overlaps(r.left, r.top, r.right, r.bottom)) return false;
    Place(x, y, r, definition);
    return true;
}

void PlacePlatforms() {
    cClassCandidates candidates(kPlacePlatform);
    const int32_t p = gRandomLevelProperties.platform;
    if (candidates.Empty() || p <= 0) {
        ReportInfo("%s", kNoPlatformsWarning);
        return;
    }
    bool impossible = false;
    for (int row = kRandomRowHeight; row < kRandomLevelHeight; row += kRandomRowHeight) {
        int n = DrawCount(p);
        if (n <= 0) {
            if (p < 100) {
                impossible = true;
                continue;
            }
            n = 1;
        }
        for (int i = 0; i < n; ++i) {
            cProperties* d = candidates.list.PickWeighted();
            // A box too wide for the field has nowhere to go: its
            // placement fails like one whose every try failed.
            const int room = HorizontalRoom(*d);
            if (room <= 0) continue;
            const cDrawRemainder across(static_cast<uint32_t>(room));
            const int y = row + Box(*d).top;
            for (int t = 0; t < kRandomPlatformTries; ++t) {
                const int x = DrawFieldX(*d, across);
                if (t < kRandomReachableTries && !IsReachable(x, y, *d)) continue;
                if (TryPlace(x, y, d)) break;
            }
        }
    }
    if (impossible) ReportInfo("%s", kImpossibleJumpsWarning);
}

void PlaceOnPlatforms() { PlaceBesidePlatforms(kPlaceOnPlatform, gRandomLevelProperties.on, eSide::On); }

void PlaceUnderPlatforms() { PlaceBesidePlatforms(kPlaceUnderPlatform, gRandomLevelProperties.under, eSide::Under); }

void PlaceAnywhere() {
    cClassCandidates candidates(kPlaceAny);
    const int32_t any = gRandomLevelProperties.any;
    if (candidates.Empty() || any <= 0) return;
    const int64_t n = int64_t{any} * 333 / 100;
    for (int64_t i = 0; i < n; ++i) {
        cProperties* d = candidates.list.PickWeighted();
        const cBox& b = Box(*d);
        // The box's bottom stays at 480 or above and its top below the
        // layer's height; a box that fits nowhere is not placed.
        const int room = HorizontalRoom(*d);
        const int rise = LayerHeight(*d) + b.top - b.bottom - kRandomStartScreenHeight;
        if (room <= 0 || rise <= 0) continue;
        // The tries give x = the left edge - b.left and y = the bottom edge
        // + b.bottom.
        const std::optional<cRectangle> r =
            FirstFreeTry(OccupiedRowsOf(*d), room, rise, b.right - b.left, b.bottom - b.top, d->noOverlap);
        if (r) Place(r->left - b.left, r->bottom + b.bottom, *r, d);
    }
}

void GenerateRandomLevel() {
    ResetOccupied();
    PlacePlatforms();
    // Objects between platforms have no pass of their own.
    PlaceOnPlatforms();
    PlaceUnderPlatforms();
    PlaceAnywhere();
    ResetOccupied();
    if (gEditorHooks.rebuildHandles) gEditorHooks.rebuildHandles();
    ActivationPass();
}
