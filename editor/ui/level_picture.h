#pragma once
// The picture inside the level view: the game window that window-mode
// frames are shown in, always 640 x 480 at 1:1. While the editor is shown
// its mouse goes to the view's editing rules, in absolute positions with
// the modifier keys; during play (Play From Here) the game window's own
// handling takes it, as relative motion of the grabbed pointer. A double
// click arrives as a second press. Losing the keyboard (to anything but a
// popup menu, which the view opened itself) deactivates the view. An entry
// of the object palette dropped on it places its object there.

#include "platform/qt/game_window.h"

class CKrombitView;

class CLevelPicture : public platform::GameWindow {
public:
    CLevelPicture(CKrombitView& view, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Objects dragged from the palette are placed where they are dropped.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static bool Editing();

    CKrombitView& view_;
};
