/*
 * Finds, selects, moves and deletes edit handles, and creates or drops them as the view and the
 * shown layers change. Most operations are visits passed to ForEachHandle, whose early stop serves
 * as the answer to a question. Selecting everything and rebuilding start from the object type
 * table instead, because an object out of view may have no handle yet. Snapping is a move of the
 * selection, so it obeys the same all-or-nothing check as a drag.
 */
#include "editor/model/handle_set.h"

#include <cstdint>
#include <cstdio>

#include "defs/properties.h"
#include "world/type_table.h"
#include "display/primitives.h"
#include "display/surfaces.h"
#include "editor/model/rubber_band.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/game_object.h"
#include "world/type_table.h"

cEditorHandles gHandles;

void ResetEditorHandles() { gHandles = cEditorHandles{}; }

namespace {

// The square of 5 pixels, compared with "less than": an offset of (3, 3) gives 18 and hits, (3, 4)
// gives 25 and misses.
constexpr int64_t kHitDistance2 = 25;
constexpr int kGridStep = 30;
// Remainders above this snap up to the next grid line, the rest down.
constexpr int kSnapDownMost = 14;

// A handle whose position has left the visible window of its surface.
bool OutOfView(const cEditable& h) {
    const cSurface* s = h.surface;
    // A handle without a surface counts as in view, so scrolling does not remove it.
    if (!s) return false;
    const int scroll = s->ScrollPosition();
    return h.x < 0 || h.x > s->Width() || h.y < scroll || h.y >= scroll + s->Height();
}

bool Removable(const cEditable& h) { return !h.selected && OutOfView(h); }

bool OnBackground(const cEditable& h) {
    // When both layers share one surface, its handles count as play field and take the play
    // field's distance.
    return h.surface == gSurfaces.background && h.surface != gSurfaces.playField;
}

template <typename Visit>
void ForEachObjectList(Visit&& visit) {
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        if (!row->shared) visit(*row);
}

void SelectHandleAndChildren(cEditable& h) {
    h.selected = 1;
    for (cList* c = h.children; c; c = c->Next()) static_cast<cEditable*>(c)->selected = 1;
}

const char* NameOf(const cGameObject* o) {
    if (!o || !o->type) return "object";
    return o->type->name.empty() ? o->type->type.c_str() : o->type->name.c_str();
}

// The refusal of one handle to move by (dx, dy), in the person's words.
std::string RefusalOf(const cEditable& h, int dx, int dy) {
    // A handle that its object does not point back to stands for one of the object's waypoints,
    // and the message says so.
    const bool own = h.object && h.object->editorHandle == &h;
    char text[200];
    std::snprintf(text, sizeof text,
                  "The selection was not moved: %s%s at %d, %d cannot move by %d, %d without leaving the sides of the level",
                  own ? "" : "a waypoint of ", NameOf(h.object), h.x, h.y, dx, dy);
    return text;
}

void SelectObject(cGameObject& o) {
    // An existing handle is marked together with its waypoints; a new one is created selected,
    // which CreateEditable's argument asks for.
    if (cEditable* h = o.editorHandle)
        SelectHandleAndChildren(*h);
    else
        o.CreateEditable(1);
}

}  // namespace

bool IsLayerShown(const cSurface* surface) {
    if (gSettings.noParallax) return true;
    if (surface && surface == gSurfaces.playField) return gSettings.gameArea;
    if (surface && surface == gSurfaces.background) return gSettings.backgroundArea;
    return false;
}

cEditable* FindHandleAt(int x, int y) {
    cEditable* best = nullptr;
    int64_t bestDistance = kHitDistance2;
    ForEachHandle([&](cEditable& h) {
        // 64 bits keep the squares of far-off distances from overflowing. PlayFieldY makes
        // background handles comparable with the pointer's play-field position.
        const int64_t dx = int64_t{h.x} - x, dy = int64_t{h.PlayFieldY()} - y;
        const int64_t d = dx * dx + dy * dy;
        if (d < bestDistance) {
            best = &h;
            bestDistance = d;
        }
        return true;
    });
    return best;
}

void DeselectAll() {
    ForEachHandle([](cEditable& h) {
        h.selected = 0;
        return true;
    });
}

// The visit stops at the first selected handle and answers false, hence the negation; an empty set
// gives false.
bool AnySelected() { return !ForEachHandle([](cEditable& h) { return !h.selected; }); }

void SelectAll() {
    ForEachObjectList([](const cObjectTypeRow& row) {
        for (cList** list : {row.belowViewList, row.activeList, row.aboveViewList})
            for (cList* node = *list; node; node = node->Next()) {
                auto* o = static_cast<cGameObject*>(node);
                if (IsLayerShown(o->surface)) SelectObject(*o);
            }
    });
}

void DeleteSelection() {
    ForEachHandle([](cEditable& h) {
        // Waypoint handles are visited before the handle that owns them, so a selected waypoint is
        // gone before its structure is deleted.
        if (h.selected) h.DeleteWithTarget();
        return true;
    });
    cList::DeleteAll(gLists.parts);
    cList::DeleteAll(gLists.effect);
}

bool MoveSelection(int bdx, int bdy, int pdx, int pdy) {
    gHandles.refusal.clear();
    if (bdx == 0 && bdy == 0 && pdx == 0 && pdy == 0) return false;
    // First pass: asks every selected handle without moving one. Moving during this pass would
    // leave the selection half moved when a later handle refuses.
    const bool allowed = ForEachHandle([&](cEditable& h) {
        if (!h.selected) return true;
        const bool background = OnBackground(h);
        // The distance depends on the handle's layer; the second pass must choose in the same way,
        // or a handle would make a move that was not checked.
        const int dx = background ? bdx : pdx, dy = background ? bdy : pdy;
        if (h.CanMoveTargetBy(dx, dy)) return true;
        gHandles.refusal = RefusalOf(h, dx, dy);
        return false;
    });
    if (!allowed) return false;
    ForEachHandle([&](cEditable& h) {
        if (!h.selected) return true;
        if (OnBackground(h))
            h.MoveTargetBy(bdx, bdy);
        else
            h.MoveTargetBy(pdx, pdy);
        return true;
    });
    return true;
}

bool SnapToGrid() {
    const cEditable* h = gHandles.dragged;
    if (!h) return false;
    // At y 44 the remainder is 14 and the move is -14, to 30; at y 45 it is 15 and the move is
    // +15, to 60. On a line the move is 0, which MoveSelection answers with false.
    const int a = h->PlayFieldY() % kGridStep;
    const int b = a > kSnapDownMost ? kGridStep - a : -a;
    return MoveSelection(0, b, 0, b);
}

void RebuildHandles() {
    if (!gRubberBand.active) {
        for (cList* node = gEditorHooks.handles; node;) {
            cList* next = node->Next();
            auto* h = static_cast<cEditable*>(node);
            // A handle goes together with its waypoints, so one waypoint that is selected or in
            // view keeps the whole group.
            bool removable = Removable(*h);
            for (cList* c = h->children; c && removable; c = c->Next())
                removable = Removable(*static_cast<cEditable*>(c));
            if (removable) delete h;
            node = next;
        }
    }
    ForEachObjectList([](const cObjectTypeRow& row) {
        for (cList* node = *row.activeList; node; node = node->Next()) {
            auto* o = static_cast<cGameObject*>(node);
            if (o->editorHandle) continue;
            // While notPlaying is 0, objects of hidden layers get handles too.
            if (IsLayerShown(o->surface) || gPlay.notPlaying == 0) o->CreateEditable(0);
        }
    });
}

void DropHiddenLayers() {
    if (gPlay.notPlaying == 1) {
        for (cList* node = gEditorHooks.handles; node;) {
            cList* next = node->Next();
            auto* h = static_cast<cEditable*>(node);
            // The surface of the top-level handle decides for its waypoints as well.
            if (!IsLayerShown(h->surface)) delete h;
            node = next;
        }
    }
    // Also creates the missing handles of a layer that has just been shown.
    RebuildHandles();
}

void DrawHandles() {
    cSurface* info = gSurfaces.info;
    if (!info) return;
    BeginPrimitives({&info->Target(), info->TargetX(), info->TargetY(), info->Width(), info->Height()});
    ForEachHandle([](cEditable& h) {
        h.DrawHandle();
        return true;
    });
    // Drawn last, so the rubber band lies over the handles, and before EndPrimitives, while the
    // info surface is still the target.
    DrawRubberBand();
    EndPrimitives();
}
