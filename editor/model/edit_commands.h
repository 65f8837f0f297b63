#pragma once
// The Edit menu's commands on the level: each changes the world, tells the
// document it is modified, shows the picture again and is one undo step.

#include "editor/model/view_host.h"

class cEditCommands {
public:
    explicit cEditCommands(cViewHost& host);

    // The selection to the clipboard; the level stays as it is.
    void Copy();
    // Copy, then delete the selection.
    void Cut();
    // The clipboard's objects, selected in place of the selection. A clip
    // that cannot be read is said in a warning box, and the level stays.
    void Paste();
    // Deletes the selection, and every running effect and debris part.
    void Delete();
    // Selects every object of the shown layers, in view or not. Not an
    // undo step.
    void SelectAll();
    // Moves the selection by (dx, dy) level pixels (y upward), on both
    // layers alike: all of it or, when anything would leave the level's
    // sides, none of it, and the status bar says why. One undo step.
    void Nudge(int dx, int dy);

    // Cut, Copy and Delete while anything is selected; Paste while the
    // clipboard can be read.
    static bool CanCut();
    static bool CanPaste();

private:
    cViewHost& host_;
};
