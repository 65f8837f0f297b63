#pragma once
// The undo history: one step per user action that changed the level, each
// the level before and after it as snapshots (level_snapshot.h), so a step
// outlives every reload of the objects (scrolling, play, a new display).
// Undoing a step puts back the level and the selection from before it,
// redoing it those from after it.
//
// An edit is bracketed: BeginEdit before the first change, EndEdit with
// its action after the last; an edit that left the level text as it was
// records nothing. Brackets may nest; the outermost counts.

#include <cstddef>
#include <deque>

#include "editor/model/edit_action.h"
#include "editor/model/level_snapshot.h"

struct cUndoStep {
    eEditAction action = eEditAction::Move;
    cLevelSnapshot before;
    cLevelSnapshot after;
};

class cUndoHistory {
public:
    // limit: the most steps kept, the oldest dropped first; 0 keeps all.
    explicit cUndoHistory(size_t limit = 0);

    // An empty history on the level as it is now, which counts as saved
    // (New, Open, a random level).
    void Clear();

    void BeginEdit();
    // True when the edit changed the level and so became a step; the
    // steps that were undone are gone then. When the level could not be
    // taken (no memory) there is no step, and the history is no longer
    // clean until the next SetClean.
    bool EndEdit(eEditAction action);
    bool Editing() const { return depth_ > 0; }

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The action of the step Undo, respectively Redo, would take back or
    // again; only while there is one.
    eEditAction UndoAction() const { return steps_[done_ - 1].action; }
    eEditAction RedoAction() const { return steps_[done_].action; }
    void Undo();
    void Redo();

    // The document was saved now; IsClean while the history is back at
    // that point.
    void SetClean();
    bool IsClean() const { return cleanKnown_ && clean_ == done_; }

    size_t Count() const { return steps_.size(); }
    // Steps done (not undone).
    size_t Done() const { return done_; }
    const cUndoStep& Step(size_t i) const { return steps_[i]; }
    const cSnapshotStore& Store() const { return store_; }

private:
    size_t limit_;
    cSnapshotStore store_;
    std::deque<cUndoStep> steps_;
    size_t done_ = 0;
    size_t clean_ = 0;
    bool cleanKnown_ = true;
    int depth_ = 0;
    cLevelSnapshot before_;
};
