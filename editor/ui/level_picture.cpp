/*
 * Sorts the picture's mouse, drag and focus events between the play window and the editing view.
 * Each event asks gPlay.notPlaying afresh, so nothing has to be switched when play begins or ends.
 * Mouse events go whole to one side or the other, while focus events go to the base class first
 * and then to the view.
 */
#include "editor/ui/level_picture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMouseEvent>

#include "editor/ui/krombit_view.h"
#include "editor/ui/object_palette.h"
#include "services/play_state.h"

CLevelPicture::CLevelPicture(CKrombitView& view, QWidget* parent) : platform::GameWindow(parent), view_(view) {
    setFixedSize(CKrombitView::kPictureWidth, CKrombitView::kPictureHeight);
    setAcceptDrops(true);
}

bool CLevelPicture::Editing() { return gPlay.notPlaying == 1; }

void CLevelPicture::mousePressEvent(QMouseEvent* event) {
    if (!Editing()) return GameWindow::mousePressEvent(event);
    view_.EditorMousePress(*event, view_.WindowPoint(*event));
}

void CLevelPicture::mouseMoveEvent(QMouseEvent* event) {
    if (!Editing()) return GameWindow::mouseMoveEvent(event);
    view_.EditorMouseMove(*event, view_.WindowPoint(*event));
}

void CLevelPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (!Editing()) return GameWindow::mouseReleaseEvent(event);
    view_.EditorMouseRelease(*event, view_.WindowPoint(*event));
}

void CLevelPicture::dragEnterEvent(QDragEnterEvent* event) {
    if (Editing() && DroppedDefinition(event->mimeData())) event->acceptProposedAction();
    else event->ignore();  // a level file goes on to the window
}

void CLevelPicture::dragMoveEvent(QDragMoveEvent* event) {
    if (Editing() && DroppedDefinition(event->mimeData())) event->acceptProposedAction();
    else event->ignore();
}

void CLevelPicture::dropEvent(QDropEvent* event) {
    // During play the definition stays null without the data being looked at, so the drop is
    // ignored like one that brings no palette entry.
    cProperties* definition = Editing() ? DroppedDefinition(event->mimeData()) : nullptr;
    if (!definition) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The event's position is in window pixels, whereas DropObject takes picture pixels: at zoom 2
    // the two differ by that factor.
    view_.DropObject(*definition, view_.ClientPointOf(event->position()));
}

void CLevelPicture::focusInEvent(QFocusEvent* event) {
    GameWindow::focusInEvent(event);
    view_.OnActivate();
}

void CLevelPicture::focusOutEvent(QFocusEvent* event) {
    GameWindow::focusOutEvent(event);
    // Only the view is spared the news of a popup; the base class has had the event by then.
    if (event->reason() != Qt::PopupFocusReason) view_.OnDeactivate();
}
