#include "editor/model/view_input.h"

#include <algorithm>
#include <cstdint>

#include "display/surfaces.h"
#include "editor/model/context_menu.h"
#include "editor/model/handle_set.h"
#include "editor/model/rubber_band.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"

namespace {

// A press becomes a drag once the pointer has moved more than 5 pixels.
constexpr int64_t kDragThreshold2 = 26;
// How near the view's top or bottom edge a drag scrolls the view, and how
// fast: the least step and one pixel more for every two pixels nearer.
constexpr int kAutoScrollMargin = 24;
constexpr int kAutoScrollLeastStep = 2;

int ScrollOf(const cSurface* s) { return s ? s->ScrollPosition() : 0; }

}  // namespace

cViewInput::cViewInput(cLevelView& view) : view_(view), host_(view.Host()) {}

void cViewInput::LeftButtonDown(cWindowPoint p, bool shift) {
    FinishDrag();  // a release that never came
    gRubberBand.active = 0;
    dragStarted_ = 0;
    pressed_ = true;
    lastPlayField_ = view_.ToLevel(p, gSurfaces.playField);
    lastBackground_ = view_.ToLevel(p, gSurfaces.background);
    cEditable* h = FindHandleAt(lastPlayField_.x, lastPlayField_.y);
    gHandles.dragged = h;
    if (!h) {
        if (!shift) DeselectAll();
        BeginRubberBand(lastPlayField_.x, lastPlayField_.y);
        host_.Repaint();
    } else if (!h->selected) {
        // It becomes selected on release or once the drag starts; an
        // already selected one keeps the selection, so dragging it moves
        // all of it.
        if (!shift) DeselectAll();
        host_.Repaint();
    }
    host_.ConfineCursor();
}

void cViewInput::MouseMove(cWindowPoint p, bool leftButton) {
    if (!leftButton || !pressed_) return;
    const cLevelPoint q = view_.ToLevel(p, gSurfaces.playField);
    const cLevelPoint b = view_.ToLevel(p, gSurfaces.background);
    if (q == lastPlayField_) return;
    if (gRubberBand.active) {
        ExtendRubberBand(q.x, q.y);
        host_.MoveCursorTo(view_.FromLevel(q, gSurfaces.playField));
        lastPlayField_ = q;
        lastBackground_ = b;
        host_.Repaint();
        return;
    }
    cEditable* h = gHandles.dragged;
    if (!h) return;
    if (!dragStarted_) {
        const int64_t dx = q.x - lastPlayField_.x, dy = q.y - lastPlayField_.y;
        if (dx * dx + dy * dy < kDragThreshold2) return;
        // The pixels that made it a drag are not part of the move.
        dragStarted_ = 1;
        lastPlayField_ = q;
        lastBackground_ = b;
        return;
    }
    h->selected = 1;
    if (!drag_) drag_.emplace(host_, eEditAction::Move);
    if (!MoveSelection(b.x - lastBackground_.x, b.y - lastBackground_.y, q.x - lastPlayField_.x,
                       q.y - lastPlayField_.y) &&
        !gHandles.refusal.empty())
        host_.ShowStatus(gHandles.refusal);
    // On the handle even when the move was refused.
    host_.MoveCursorTo(view_.FromLevel({h->x, h->y}, h->surface));
    const int own = ScrollOf(h->surface);
    lastPlayField_ = {h->x, h->y + ScrollOf(gSurfaces.playField) - own};
    lastBackground_ = {h->x, h->y + ScrollOf(gSurfaces.background) - own};
    host_.SetModified();
    host_.Repaint();
}

void cViewInput::LeftButtonUp(bool shift) {
    if (gRubberBand.active) {
        EndRubberBand();
    } else if (gSettings.snapToGrid && dragStarted_) {
        if (!drag_ && gHandles.dragged) drag_.emplace(host_, eEditAction::Move);
        if (!SnapToGrid() && !gHandles.refusal.empty()) host_.ShowStatus(gHandles.refusal);
    } else if (!gHandles.dragged || dragStarted_) {
        dragStarted_ = 0;
        pressed_ = false;
        FinishDrag();
        host_.FreeCursor();
        return;
    } else {
        if (!shift) DeselectAll();
        gHandles.dragged->selected ^= 1;
    }
    host_.Repaint();
    dragStarted_ = 0;
    pressed_ = false;
    FinishDrag();
    host_.FreeCursor();
}

void cViewInput::RightButtonDown(cWindowPoint p) {
    DeselectAll();
    host_.Repaint();
    const cLevelPoint q = view_.ToLevel(p, gSurfaces.playField);
    cEditable* h = FindHandleAt(q.x, q.y);
    gHandles.context = h;
    if (!h) return;
    h->selected = 1;
    cContextMenu menu;
    h->FillContextMenu(menu);
    const int id = host_.ShowContextMenu(menu);
    const cContextMenuItem* item = menu.FindItem(id);
    // The handle may have gone while the menu was up.
    if (!item || gHandles.context != h) return;
    cEditTransaction edit(host_, item->action);
    h->ContextCommand(id - kFirstContextCommand);
    host_.SetModified();
    host_.Repaint();
}

int cViewInput::AutoScrollStep(cWindowPoint p) const {
    if (!pressed_) return 0;
    const bool dragging = dragStarted_ && gHandles.dragged;
    if (!dragging && !gRubberBand.active) return 0;
    // The edge is the picture's or, when the view shows less of it, the
    // view's.
    const int bottom = std::min(view_.ClientHeight(), kPictureHeight) - 1;
    if (bottom < 2 * kAutoScrollMargin) return 0;
    if (p.y < kAutoScrollMargin) return kAutoScrollLeastStep + (kAutoScrollMargin - std::max(p.y, 0)) / 2;
    if (p.y > bottom - kAutoScrollMargin)
        return -(kAutoScrollLeastStep + (kAutoScrollMargin - std::max(bottom - p.y, 0)) / 2);
    return 0;
}

bool cViewInput::AutoScroll(cWindowPoint p) {
    const int step = AutoScrollStep(p);
    if (!step) return false;
    const int before = view_.ScrollPosition();
    view_.ScrollTo(view_.HorizontalScroll(), before + step);
    return view_.ScrollPosition() != before;
}

void cViewInput::Deactivate() {
    gRubberBand.active = 0;
    // With pressed_ false, moves with the button still held are ignored until the next press.
    pressed_ = false;
    dragStarted_ = 0;
    FinishDrag();
    host_.FreeCursor();
    PauseClock();
    host_.Repaint();
}

void cViewInput::Activate() {
    if (gPlay.notPlaying == 0) ResumeClock();
}

void cViewInput::FinishDrag() { drag_.reset(); }
