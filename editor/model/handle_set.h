#pragma once
// The set of edit handles and what the editor does with it: hit tests,
// selection, deleting and moving the selection, snapping, and keeping the
// handles in step with the view. The top-level handles are the game's
// handle list (gEditorHooks.handles), newest first; each owns its children.
//
// Handles exist for the objects near the view (those in their type's
// active list) and for every selected object wherever it is: a selection
// survives scrolling, so it can be moved or deleted from afar.

#include <string>

#include "editor/model/editable.h"
#include "services/editor_hooks.h"

class cSurface;

struct cEditorHandles {
    // The handle under the pointer when the left button went down.
    cEditable* dragged = nullptr;
    // The handle whose context menu was opened last.
    cEditable* context = nullptr;
    // Why the last move of the selection was refused, for the person:
    // which object (or waypoint) would have left the level's sides. Empty
    // after a move that went.
    std::string refusal;
};
extern cEditorHandles gHandles;
void ResetEditorHandles();

// Every handle: the children of a top-level handle first, in list order,
// then the handle itself. Stops at the first visit that answers false and
// answers false; true otherwise. Each successor is taken before its node
// is visited, so a visit may delete the handle it is given.
template <typename Visit>
bool ForEachHandle(Visit&& visit) {
    for (cList* node = gEditorHooks.handles; node;) {
        cList* next = node->Next();
        auto* handle = static_cast<cEditable*>(node);
        for (cList* child = handle->children; child;) {
            cList* nextChild = child->Next();
            if (!visit(*static_cast<cEditable*>(child))) return false;
            child = nextChild;
        }
        if (!visit(*handle)) return false;
        node = next;
    }
    return true;
}

// The nearest handle closer than 5 pixels to (x, y), in play-field
// coordinates; among equally near ones the first visited. None otherwise.
cEditable* FindHandleAt(int x, int y);

void DeselectAll();
bool AnySelected();
// Every object of a shown layer gets a selected handle, and so do its
// waypoints, in view or not.
void SelectAll();

// Deletes every selected handle with what it stands for, and every effect
// and debris part that was running.
void DeleteSelection();
// Moves the selection, the handles on the background by (bdx, bdy), the
// others by (pdx, pdy): all of it or, when any handle refuses, none of it.
// True when it moved; otherwise gHandles.refusal says which handle refused.
bool MoveSelection(int bdx, int bdy, int pdx, int pdy);
// Moves the selection so that the dragged handle stands on the nearest
// multiple of 30 in play-field y (a remainder of 15 goes up). True when
// it moved.
bool SnapToGrid();

// Drops the unselected handles that have left the view (not while the
// rubber band is out) and gives every object in an active list of a shown
// layer a handle.
void RebuildHandles();
// After a layer was hidden: its handles go, selected or not.
void DropHiddenLayers();

// Whether the editor shows the layer of that surface: without parallax
// scrolling there is one layer, always shown.
bool IsLayerShown(const cSurface* surface);

// Every handle, then the rubber band, onto the info surface.
void DrawHandles();
