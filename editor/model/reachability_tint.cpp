#include "editor/model/reachability_tint.h"

#include <algorithm>
#include <cstdint>

#include "core/shapes.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "services/play_state.h"
#include "world/game_object.h"

cReachabilityTint gReachabilityTint;

namespace {

// A platform's tint is at least this tall, so that a platform drawn as a
// bare line still shows a band under the line it is stood on.
constexpr int kLeastBand = 6;
// The hatch runs diagonally, one stroke every so many pixels.
constexpr int kHatchStep = 6;
// Half the side of the mark of an object that shows no picture and has
// no shape to measure.
constexpr int kBareHalf = 4;
// A mark larger than this is drawn without its cross, which would cost a
// point per pixel of its length.
constexpr int64_t kLongestCross = 2048;

// Positions a level gives are held well inside int, so that sums of
// positions and offsets never overflow.
constexpr int64_t kFarAway = int64_t{1} << 26;
int Far(int64_t v) { return static_cast<int>(std::clamp(v, -kFarAway, kFarAway)); }

struct cExtent {
    bool any = false;
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    void Add(int64_t l, int64_t t, int64_t r, int64_t b) {
        if (l > r) std::swap(l, r);
        if (b > t) std::swap(b, t);
        if (!any) {
            left = l, top = t, right = r, bottom = b;
            any = true;
            return;
        }
        left = std::min(left, l), top = std::max(top, t), right = std::max(right, r), bottom = std::min(bottom, b);
    }
};

// What a person sees of the object: its picture, and its platform lines,
// which may reach beyond it; its placement box when it shows neither; a
// small square at its position when it has nothing at all.
cReachabilityMark MarkOf(const cGameObject& o, bool platform) {
    const int64_t x = o.x, y = o.y;
    cExtent e;
    if (o.image) e.Add(o.left, o.top, o.right, o.bottom);
    for (const cList* l = o.lineShapes; l; l = l->Next()) {
        const auto* line = static_cast<const cLine*>(l);
        e.Add(x + line->left, y - line->top, x + line->right, y - line->bottom);
    }
    if (!e.any && o.type) {
        const cBox& b = o.type->boundingBox;
        if (b.left != b.right || b.top != b.bottom) e.Add(x + b.left, y - b.top, x + b.right, y - b.bottom);
    }
    if (!e.any) e.Add(x - kBareHalf, y + kBareHalf, x + kBareHalf, y - kBareHalf);
    if (platform && e.top - e.bottom + 1 < kLeastBand) e.bottom = e.top - (kLeastBand - 1);

    cReachabilityMark mark;
    const bool background = o.surface && o.surface == gSurfaces.background && gSurfaces.background != gSurfaces.playField;
    mark.layer = background ? cReachabilityMark::eLayer::Background : cReachabilityMark::eLayer::PlayField;
    mark.left = Far(e.left), mark.top = Far(e.top), mark.right = Far(e.right), mark.bottom = Far(e.bottom);
    mark.platform = platform;
    return mark;
}

const cSurface* LayerSurface(cReachabilityMark::eLayer layer) {
    return layer == cReachabilityMark::eLayer::Background ? gSurfaces.background : gSurfaces.playField;
}

void DrawMark(const cReachabilityMark& m, const cSurface& layer) {
    const int scroll = layer.ScrollPosition();
    // The part in view, and one pixel beyond each side of it, so that the
    // outline lies where the mark's edges are and drops out of view with
    // them.
    const int left = std::max(m.left, -1), right = std::min(m.right, layer.Width());
    const int bottom = std::max(m.bottom, scroll - 1), top = std::min(m.top, scroll + layer.Height());
    if (left > right || bottom > top) return;
    const uint8_t red = gDisplay.red;
    Rectangle(scroll, left, top, right, bottom, red);
    if (m.platform) {
        // A second line inside the first, and the hatch: x + y = c.
        if (right - left >= 2 && top - bottom >= 2) Rectangle(scroll, left + 1, top - 1, right - 1, bottom + 1, red);
        const int64_t first = int64_t{left} + bottom, last = int64_t{right} + top;
        for (int64_t c = first - first % kHatchStep; c <= last; c += kHatchStep) {
            const int64_t fromX = std::max<int64_t>(left, c - top), toX = std::min<int64_t>(right, c - bottom);
            if (fromX > toX) continue;
            Line(scroll, static_cast<int>(fromX), static_cast<int>(c - fromX), static_cast<int>(toX),
                 static_cast<int>(c - toX), red);
        }
        return;
    }
    if (int64_t{m.right} - m.left > kLongestCross || int64_t{m.top} - m.bottom > kLongestCross) return;
    Line(scroll, m.left, m.top, m.right, m.bottom, red);
    Line(scroll, m.left, m.bottom, m.right, m.top, red);
}

}  // namespace

void cReachabilityTint::SetOn(bool on) {
    on_ = on;
    if (on_) {
        Refresh();
    } else {
        last_ = cReachability{};
        marks_.clear();
    }
}

void cReachabilityTint::Refresh() {
    if (!on_) return;
    last_ = CheckReachability();
    marks_.clear();
    marks_.reserve(last_.unreachable.size());
    for (const cUnreachableObject& u : last_.unreachable)
        if (u.object) marks_.push_back(MarkOf(*u.object, u.platform));
    last_.unreachable.clear();
}

void cReachabilityTint::Reset() { *this = cReachabilityTint{}; }

void DrawReachabilityTint() {
    cSurface* info = gSurfaces.info;
    if (!gReachabilityTint.On() || !info || gPlay.notPlaying != 1) return;
    BeginPrimitives({&info->Target(), info->TargetX(), info->TargetY(), info->Width(), info->Height()});
    for (const cReachabilityMark& mark : gReachabilityTint.Marks()) {
        const cSurface* layer = LayerSurface(mark.layer);
        if (layer && IsLayerShown(layer)) DrawMark(mark, *layer);
    }
    EndPrimitives();
}
