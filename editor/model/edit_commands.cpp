#include "editor/model/edit_commands.h"

#include "editor/model/clipboard.h"
#include "editor/model/edit_transaction.h"
#include "editor/model/handle_set.h"
#include "services/report.h"

cEditCommands::cEditCommands(cViewHost& host) : host_(host) {}

void cEditCommands::Copy() { CopySelection(); }

void cEditCommands::Cut() {
    // What could not be kept is not taken away.
    if (!CopySelection()) return;
    cEditTransaction edit(host_, eEditAction::Cut);
    DeleteSelection();
    host_.SetModified();
    host_.Repaint();
}

void cEditCommands::Paste() {
    cEditTransaction edit(host_, eEditAction::Paste);
    const cStatus pasted = PasteClipboard();
    if (pasted) {
        host_.SetModified();
        host_.Repaint();
    }
    edit.End();
    // A clip that cannot be read changed nothing, and is no undo step; it
    // is said once the edit is over.
    if (!pasted) ReportWarning("%s", pasted.Message().c_str());
}

void cEditCommands::Delete() {
    cEditTransaction edit(host_, eEditAction::Delete);
    DeleteSelection();
    host_.SetModified();
    host_.Repaint();
}

void cEditCommands::SelectAll() {
    ::SelectAll();
    host_.Repaint();
}

void cEditCommands::Nudge(int dx, int dy) {
    if (!AnySelected()) return;
    cEditTransaction edit(host_, eEditAction::Move);
    if (!MoveSelection(dx, dy, dx, dy)) {
        if (!gHandles.refusal.empty()) host_.ShowStatus(gHandles.refusal);
        return;
    }
    host_.SetModified();
    host_.Repaint();
}

bool cEditCommands::CanCut() { return AnySelected(); }

// The leading :: picks the free function; without it the method would call itself endlessly.
bool cEditCommands::CanPaste() { return ::CanPaste(); }
