#pragma once
// The edits a level maker makes, one per user action: what an undo step is
// named after.

enum class eEditAction {
    Move,
    Delete,
    Cut,
    Paste,
    NewObject,
    AddPoint,
    InsertPointAfter,
    InsertPointBefore,
    DeletePoint,
    MovingStructureProperties,
    TurretProperties,
};

// The action as the Edit menu names it after "Undo " and "Redo ".
const char* EditActionName(eEditAction action);
