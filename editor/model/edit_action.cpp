/*
 * Maps each edit action to fixed text through a single switch; the strings are literals, which
 * callers must not free.
 */
#include "editor/model/edit_action.h"

const char* EditActionName(eEditAction action) {
    switch (action) {
        case eEditAction::Move: return "Move";
        case eEditAction::Delete: return "Delete";
        case eEditAction::Cut: return "Cut";
        case eEditAction::Paste: return "Paste";
        case eEditAction::NewObject: return "New Object";
        case eEditAction::AddPoint: return "Add Point";
        case eEditAction::InsertPointAfter: return "Insert Point After";
        case eEditAction::InsertPointBefore: return "Insert Point Before";
        case eEditAction::DeletePoint: return "Delete Point";
        case eEditAction::MovingStructureProperties: return "Moving Structure Properties";
        case eEditAction::TurretProperties: return "Turret Properties";
    }
    // Reached only by a value that is none of the enumerators; the answer is then empty text and
    // not null.
    return "";
}
