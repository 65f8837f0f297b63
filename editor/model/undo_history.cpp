#include "editor/model/undo_history.h"

cUndoHistory::cUndoHistory(size_t limit) : limit_(limit) {}

void cUndoHistory::Clear() {
    steps_.clear();
    done_ = 0;
    clean_ = 0;
    cleanKnown_ = true;
    depth_ = 0;
    before_ = {};
}

void cUndoHistory::BeginEdit() {
    if (depth_++ == 0) before_ = store_.Take();
}

bool cUndoHistory::EndEdit(eEditAction action) {
    if (depth_ == 0 || --depth_ > 0) return false;
    cLevelSnapshot before = std::move(before_);
    before_ = {};
    cLevelSnapshot after = before.Empty() ? cLevelSnapshot{} : store_.Take();
    if (before.Empty() || after.Empty()) {
        // The level could not be written down, so whether the edit changed
        // it is unknown: the saved level cannot be told from this one.
        cleanKnown_ = false;
        return false;
    }
    if (after.SameLevel(before)) return false;
    // The undone steps cannot come back after another edit.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    if (clean_ > done_) cleanKnown_ = false;
    steps_.push_back({action, std::move(before), std::move(after)});
    ++done_;
    if (limit_ && steps_.size() > limit_) {
        steps_.pop_front();
        --done_;
        if (clean_ == 0) cleanKnown_ = false;
        else --clean_;
    }
    return true;
}

void cUndoHistory::Undo() {
    if (!CanUndo()) return;
    --done_;
    RestoreSnapshot(steps_[done_].before);
}

void cUndoHistory::Redo() {
    if (!CanRedo()) return;
    RestoreSnapshot(steps_[done_].after);
    ++done_;
}

void cUndoHistory::SetClean() {
    clean_ = done_;
    cleanKnown_ = true;
}
