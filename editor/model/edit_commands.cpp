#include "editor/model/edit_commands.h"

#include "editor/model/clipboard.h"
#include "editor/model/handle_set.h"
#include "services/report.h"

cEditCommands::cEditCommands(cViewHost& host) : host_(host) {}

void cEditCommands::Copy() { CopySelection(); }

void cEditCommands::Cut() {
    // What could not be kept is not taken away.
    if (!CopySelection()) return;
    host_.BeginEdit();
    DeleteSelection();
    host_.SetModified();
    host_.Repaint();
    host_.EndEdit(eEditAction::Cut);
}

void cEditCommands::Paste() {
    host_.BeginEdit();
    const cStatus pasted = PasteClipboard();
    if (pasted) {
        host_.SetModified();
        host_.Repaint();
    }
    host_.EndEdit(eEditAction::Paste);
    // A clip that cannot be read changed nothing, and is no undo step.
    if (!pasted) ReportWarning("%s", pasted.Message().c_str());
}

void cEditCommands::Delete() {
    host_.BeginEdit();
    DeleteSelection();
    host_.SetModified();
    host_.Repaint();
    host_.EndEdit(eEditAction::Delete);
}

void cEditCommands::SelectAll() {
    ::SelectAll();
    host_.Repaint();
}

bool cEditCommands::CanCut() { return AnySelected(); }

bool cEditCommands::CanPaste() { return ::CanPaste(); }
