#pragma once
// What the level view's rules need from the window that shows the view.
// The model decides; the widget carries out. Points are the view's client
// coordinates (x to the right, y downward, 0..639 and 0..479 on the
// picture).

#include <string>

#include "editor/model/edit_action.h"

class cContextMenu;

struct cWindowPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const cWindowPoint&, const cWindowPoint&) = default;
};

class cViewHost {
public:
    virtual ~cViewHost() = default;

    // The picture changed: compose it again (RenderFrame) and repaint.
    virtual void Repaint() = 0;
    // Keep the pointer inside the view's client area, until FreeCursor.
    virtual void ConfineCursor() = 0;
    virtual void FreeCursor() = 0;
    // Put the pointer at this client point.
    virtual void MoveCursorTo(cWindowPoint point) = 0;
    // The level moved under the pointer: report the pointer where it is
    // now as a mouse move, with the buttons as they are.
    virtual void RepeatPointer() = 0;
    // The scroll bars show these positions (horizontal: sx; vertical:
    // 19521 - S, which a bar of range 0..19520 shows clamped).
    virtual void ShowScrollPosition(int horizontal, int vertical) = 0;
    // The document's modified flag.
    virtual void SetModified() = 0;
    // A short text in the window's status bar: why something the person
    // did had no effect.
    virtual void ShowStatus(const std::string& text) = 0;
    // Shows the menu at the pointer, tracking the right button; answers
    // the id of the chosen item, 0 when none was chosen.
    virtual int ShowContextMenu(const cContextMenu& menu) = 0;

protected:
    // Around every change one user action makes to the level: the level
    // as it was, and the level as it is now, make one undo step. An edit
    // that changed nothing makes none. Only a cEditTransaction calls them,
    // so that no edit can leave its bracket open.
    friend class cEditTransaction;
    virtual void BeginEdit() = 0;
    virtual void EndEdit(eEditAction action) = 0;
};
