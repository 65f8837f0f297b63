#include "editor/ui/level_picture.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include "editor/ui/krombit_view.h"
#include "services/play_state.h"

CLevelPicture::CLevelPicture(CKrombitView& view, QWidget* parent) : platform::GameWindow(parent), view_(view) {
    setFixedSize(CKrombitView::kPictureWidth, CKrombitView::kPictureHeight);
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

void CLevelPicture::focusInEvent(QFocusEvent* event) {
    GameWindow::focusInEvent(event);
    view_.OnActivate();
}

void CLevelPicture::focusOutEvent(QFocusEvent* event) {
    GameWindow::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) view_.OnDeactivate();
}
