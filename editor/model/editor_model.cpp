#include "editor/model/editor_model.h"

#include "core/shapes.h"
#include "editor/model/dialog_hooks.h"
#include "editor/model/editable_game_object.h"
#include "editor/model/editable_moving_structure.h"
#include "editor/model/editable_turret.h"
#include "editor/model/editable_waypoint.h"
#include "editor/model/grid.h"
#include "editor/model/handle_set.h"
#include "editor/model/reachability_tint.h"
#include "editor/model/rubber_band.h"
#include "services/editor_hooks.h"
#include "world/activation.h"
#include "world/moving_structure.h"
#include "world/turret.h"

namespace {

cEditable* CreateHandle(cGameObject& object, eHandleKind kind, int selected) {
    cList** list = &gEditorHooks.handles;
    switch (kind) {
        case eHandleKind::Turret: return new cEditableTurret(list, &static_cast<cTurret&>(object), selected);
        case eHandleKind::MovingStructure: {
            auto& structure = static_cast<cMovingStructure&>(object);
            auto* handle = new cEditableMovingStructure(list, &structure, selected);
            for (cList* node = structure.waypoints; node; node = node->Next())
                new cEditableMovingStructureWaypoint(&handle->children, &structure, static_cast<cSpot*>(node),
                                                     selected);
            return handle;
        }
        case eHandleKind::GameObject: break;
    }
    return new cEditableGameObject(list, &object, selected);
}

// The loader asks for handles once every record is read, before it files
// the new objects by where they are relative to the view; filing them
// first gives handles to those near the view only, as a scroll would.
void RebuildHandlesAfterLoad() {
    ActivationPass();
    RebuildHandles();
}

// An object that goes without its handle's doing (the game ended it) takes
// its handle along; the handle's own destructor lets go of the object.
void DeleteHandleOf(cGameObject& object) { delete object.editorHandle; }

bool IsSelected(const cGameObject& object) { return object.editorHandle && object.editorHandle->selected; }

// What cannot be reached is tinted over the grid, under the debug outlines
// and the handles, which stay readable on top of it.
void DrawUnderOutlines() {
    DrawGrid();
    DrawReachabilityTint();
}

}  // namespace

void InstallEditorModel() {
    gEditorHooks.createHandle = CreateHandle;
    gEditorHooks.rebuildHandles = RebuildHandlesAfterLoad;
    gEditorHooks.isSelected = IsSelected;
    gEditorHooks.objectGone = DeleteHandleOf;
    gEditorHooks.drawGrid = DrawUnderOutlines;
    gEditorHooks.drawHandles = DrawHandles;
}

void UninstallEditorModel() {
    ResetEditorHooks();
    ResetEditorHandles();
    ResetRubberBand();
    ResetDialogHooks();
    gReachabilityTint.Reset();
}
