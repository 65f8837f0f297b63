/*
 * Maps between client points and layer coordinates, and funnels vertical movement through
 * ScrollTo. That call moves the surfaces first, then rebuilds the handles and tells the host to
 * repaint, so what is shown matches the new position. Sideways scrolling alone only shifts the
 * picture.
 */
#include "editor/model/level_view.h"

#include <algorithm>

#include "core/fixed.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "editor/model/rubber_band.h"
#include "world/camera.h"

namespace {

constexpr int kLineStep = 20;
constexpr int kPageStep = 100;

int ScrollOf(const cSurface* s) { return s ? s->ScrollPosition() : 0; }

}  // namespace

cLevelView::cLevelView(cViewHost& host) : host_(host) {}

// Window y runs down and level y up: at S = 1000, row 479 gives 1000 and row 0 gives 1479. Columns
// are clamped in picture coordinates, so with sx 0 an x of 10 counts as 40 and gives level x 0.
cLevelPoint cLevelView::ToLevel(cWindowPoint p, const cSurface* surface) const {
    const int x = std::clamp(p.x + sx_, kSidePanelWidth, kPictureWidth - kSidePanelWidth - 1) - sx_;
    const int y = std::clamp(p.y, 0, kPictureHeight - 1);
    return {x + sx_ - kSidePanelWidth, ScrollOf(surface) - y + kPictureHeight - 1};
}

// Points outside the view land on the picture's edge, so the result does not tell whether the
// point was visible.
cWindowPoint cLevelView::FromLevel(cLevelPoint p, const cSurface* surface) const {
    return {std::clamp(p.x - sx_ + kSidePanelWidth, 0, kPictureWidth - 1),
            std::clamp(ScrollOf(surface) - p.y + kPictureHeight - 1, 0, kPictureHeight - 1)};
}

int cLevelView::ScrollPosition() const { return ScrollOf(gSurfaces.playField); }

int cLevelView::MaxHorizontalScroll() const { return std::max(0, kPictureWidth - clientWidth_); }

void cLevelView::ScrollTo(int x, int y) {
    // A client 500 wide limits x to 140; one wider than the picture makes this negative, which the
    // max below turns into 0.
    if (x + clientWidth_ > kPictureWidth) x = kPictureWidth - clientWidth_;
    // SetScroll clamps to the level; this only keeps the fixed point in range.
    SetScroll(cFixed(std::clamp(y, -kLevelHeight, 2 * kLevelHeight)));
    RebuildHandles();
    // The picture is shown shifted by sx: it is known before it is shown.
    sx_ = std::max(x, 0);
    host_.Repaint();
    // The position is read back from the surface, as SetScroll may have clamped y.
    host_.ShowScrollPosition(sx_, kScrollBarOrigin - ScrollPosition());
    host_.RepeatPointer();
}

void cLevelView::ScrollKey(eScrollKey key) {
    const int s = ScrollPosition();
    switch (key) {
        case eScrollKey::Up: ScrollTo(sx_, s + kLineStep); break;
        case eScrollKey::Down: ScrollTo(sx_, s - kLineStep); break;
        case eScrollKey::PageUp: ScrollTo(sx_, s + kPageStep); break;
        case eScrollKey::PageDown: ScrollTo(sx_, s - kPageStep); break;
        case eScrollKey::Left: ScrollTo(sx_ - kLineStep, s); break;
        case eScrollKey::Right: ScrollTo(sx_ + kLineStep, s); break;
        case eScrollKey::Home:
        case eScrollKey::End:
            // Jumping away from a selection or a band being pulled would
            // leave it behind.
            if (gRubberBand.active) return;
            if (AnySelected()) {
                host_.ShowStatus(kHomeEndRefusal);
                return;
            }
            // End asks for more than the highest scroll position and relies on the clamping in
            // SetScroll.
            ScrollTo(sx_, key == eScrollKey::Home ? 0 : kLevelHeight);
            break;
    }
}

void cLevelView::ScrollBarStep(int verticalPosition) { ScrollTo(sx_, kScrollBarOrigin - verticalPosition); }

void cLevelView::SetHorizontalScroll(int x) {
    const int clamped = std::clamp(x, 0, MaxHorizontalScroll());
    if (clamped == sx_) return;
    sx_ = clamped;
    host_.Repaint();
}

void cLevelView::SetClientSize(int width, int height) {
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
    // A wider client may need less shift; the caller gets no repaint from here.
    sx_ = std::min(sx_, MaxHorizontalScroll());
}

void cLevelView::InitialUpdate() { ScrollTo(0, 0); }
