#pragma once
// The steps of the Edit menu's Undo and Redo: one class per kind of edit a
// level maker makes, each named after it ("Move", "Delete", "Add Point",
// "Turret Properties" ...). A step holds no object. It stands for one step
// of the document's history of level snapshots, which puts the whole level
// back as it was before the edit, or as the edit left it; so a step outlives
// scrolling, play and a new display, which all make the objects anew.
//
// A step is pushed once its edit is made and recorded in the history, so
// the first redo, which the undo stack runs on the push, does nothing.

#include <QUndoCommand>

#include <memory>

#include "editor/model/edit_action.h"

class cUndoHistory;

class CEditStep : public QUndoCommand {
public:
    void undo() override;
    void redo() override;
    eEditAction Action() const { return action_; }

protected:
    CEditStep(cUndoHistory& history, eEditAction action);

private:
    cUndoHistory& history_;
    eEditAction action_;
    bool pushed_ = false;
};

template <eEditAction kAction>
class CEditStepOf final : public CEditStep {
public:
    explicit CEditStepOf(cUndoHistory& history) : CEditStep(history, kAction) {}
};

using CMoveSelectionStep = CEditStepOf<eEditAction::Move>;
using CDeleteSelectionStep = CEditStepOf<eEditAction::Delete>;
using CCutSelectionStep = CEditStepOf<eEditAction::Cut>;
using CPasteClipboardStep = CEditStepOf<eEditAction::Paste>;
using CNewObjectStep = CEditStepOf<eEditAction::NewObject>;
using CAddPointStep = CEditStepOf<eEditAction::AddPoint>;
using CInsertPointAfterStep = CEditStepOf<eEditAction::InsertPointAfter>;
using CInsertPointBeforeStep = CEditStepOf<eEditAction::InsertPointBefore>;
using CDeletePointStep = CEditStepOf<eEditAction::DeletePoint>;
using CMovingStructurePropertiesStep = CEditStepOf<eEditAction::MovingStructureProperties>;
using CTurretPropertiesStep = CEditStepOf<eEditAction::TurretProperties>;

// The step of an edit the history has just recorded.
std::unique_ptr<CEditStep> MakeEditStep(cUndoHistory& history, eEditAction action);
