#pragma once
// The level view's mouse rules. The widget hands over each button press,
// release and move with its client point and the Shift state; the rules
// select, drag, pull the rubber band and open context menus, and tell the
// widget through its host what to show.
//
// Three states: idle; pressed on a handle (a release, or a move of more
// than 5 pixels that starts the drag); pressed in empty space (the rubber
// band). The pointer is confined to the view from press to release.

#include <optional>

#include "editor/model/edit_transaction.h"
#include "editor/model/level_view.h"

class cViewInput {
public:
    explicit cViewInput(cLevelView& view);

    void LeftButtonDown(cWindowPoint p, bool shift);
    // Moves without the left button held do nothing.
    void MouseMove(cWindowPoint p, bool leftButton);
    void LeftButtonUp(bool shift);
    void RightButtonDown(cWindowPoint p);
    // The view lost the focus: the rubber band is put away (the selection
    // stays), the pointer freed and the game clock paused. A drag ends
    // there.
    void Deactivate();
    // The view has the focus again: a game in play goes on.
    void Activate();

    // While a handle is dragged or the rubber band pulled with the pointer
    // at p near the view's top or bottom edge, the view scrolls that way:
    // the pixels to scroll by at one tick of the widget's timer (up
    // positive), more the nearer the edge. 0 otherwise.
    int AutoScrollStep(cWindowPoint p) const;
    // Scrolls by one such step; the selection or the band goes along, as
    // the level moved under the pointer. True when it scrolled.
    bool AutoScroll(cWindowPoint p);

    // Between a left press and its release: the widget keeps undo and
    // redo back meanwhile.
    bool Pressed() const { return pressed_; }
    bool DragStarted() const { return dragStarted_ != 0; }

private:
    // Ends the press: a drag that moved anything is one undo step.
    void FinishDrag();

    cLevelView& view_;
    cViewHost& host_;
    cLevelPoint lastPlayField_;
    cLevelPoint lastBackground_;
    int dragStarted_ = 0;
    bool pressed_ = false;
    // The drag's undo step, from its first move to the release.
    std::optional<cEditTransaction> drag_;
};
