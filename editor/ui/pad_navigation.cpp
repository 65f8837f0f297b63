/*
 * Lets a gamepad work a dialog by turning its presses into keys and clicks for the widget that has
 * the focus. A timer polls the pad, and each batch of presses is handled in turn: first the
 * directions, then accept or back.
 */
#include "editor/ui/pad_navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>

#include "input/devices.h"

namespace {

// Often enough that a quick press is not missed.
constexpr int kPollMilliseconds = 30;

void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent delivers at once and takes no ownership, so the events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

void Move(QWidget* target, bool forward) {
    if (forward)
        SendKey(target, Qt::Key_Tab);
    else
        SendKey(target, Qt::Key_Backtab, Qt::ShiftModifier);
}

}  // namespace

CPadNavigation::CPadNavigation(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    connect(&timer_, &QTimer::timeout, this, &CPadNavigation::Poll);
    timer_.start(kPollMilliseconds);
}

void CPadNavigation::Poll() {
    // Should a Poll begin while ReadJoysticks is still running, it returns at once.
    if (polling_) return;
    polling_ = true;
    ReadJoysticks();
    polling_ = false;
    const uint8_t pressed = TakePadMenuPresses();
    if (!pressed) return;
    QWidget* window = QApplication::activeModalWidget();
    // A box opened on top of the dialog is the active modal window and gets the presses instead.
    if (!window) window = &dialog_;
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;

    auto* list = qobject_cast<QComboBox*>(target);
    if (pressed & platform::kPadUp) Move(target, false);
    if (pressed & platform::kPadDown) Move(target, true);
    if (pressed & platform::kPadLeft) {
        // Left and right change a combo box's choice; on other widgets they move the focus.
        if (list) SendKey(list, Qt::Key_Up);
        else Move(target, false);
    }
    if (pressed & platform::kPadRight) {
        if (list) SendKey(list, Qt::Key_Down);
        else Move(target, true);
    }
    // The focus may have moved: A picks what has it now.
    target = window->focusWidget() ? window->focusWidget() : window;
    if (pressed & platform::kPadAccept) {
        // Clicks the focused button itself, as Return could press the dialog's default button
        // instead.
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->click();
        else
            SendKey(target, Qt::Key_Return);
    } else if (pressed & platform::kPadBack) {
        SendKey(target, Qt::Key_Escape);
    }
}
