/*
 * Passes the undo stack's calls on to the shared history. A step keeps no position in that
 * history: undo and redo move it by one, so the steps must be run in the order the history
 * recorded them. The history is held by reference and must outlive them.
 */
#include "editor/ui/edit_steps.h"

#include "editor/model/undo_history.h"

CEditStep::CEditStep(cUndoHistory& history, eEditAction action) : history_(history), action_(action) {
    setText(EditActionName(action));
}

void CEditStep::undo() { history_.Undo(); }

void CEditStep::redo() {
    // The push: the edit is made already.
    if (!pushed_) {
        // Never reset, so each later redo reaches the history.
        pushed_ = true;
        return;
    }
    history_.Redo();
}

std::unique_ptr<CEditStep> MakeEditStep(cUndoHistory& history, eEditAction action) {
    // A template argument must be a constant, hence one case per action; a value matching none
    // becomes a Move step below.
    switch (action) {
        case eEditAction::Move: return std::make_unique<CMoveSelectionStep>(history);
        case eEditAction::Delete: return std::make_unique<CDeleteSelectionStep>(history);
        case eEditAction::Cut: return std::make_unique<CCutSelectionStep>(history);
        case eEditAction::Paste: return std::make_unique<CPasteClipboardStep>(history);
        case eEditAction::NewObject: return std::make_unique<CNewObjectStep>(history);
        case eEditAction::AddPoint: return std::make_unique<CAddPointStep>(history);
        case eEditAction::InsertPointAfter: return std::make_unique<CInsertPointAfterStep>(history);
        case eEditAction::InsertPointBefore: return std::make_unique<CInsertPointBeforeStep>(history);
        case eEditAction::DeletePoint: return std::make_unique<CDeletePointStep>(history);
        case eEditAction::MovingStructureProperties: return std::make_unique<CMovingStructurePropertiesStep>(history);
        case eEditAction::TurretProperties: return std::make_unique<CTurretPropertiesStep>(history);
    }
    return std::make_unique<CMoveSelectionStep>(history);
}
