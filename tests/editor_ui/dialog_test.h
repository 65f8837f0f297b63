#pragma once
// What the dialog tests share: the one QApplication on the offscreen
// platform, finding a dialog's widgets by name, pressing its buttons with
// the mouse, and dealing with the modal windows a click opens (a message
// box, a controller dialog) while that click's exec() runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform_qt/qt_application.h"

inline const ::testing::Environment* const kDialogApplication = RegisterQtApplication();

// The child of that type and object name; fails the test when missing.
template <typename Widget>
Widget* Child(const QObject& parent, const char* name) {
    Widget* child = parent.findChild<Widget*>(name);
    EXPECT_NE(child, nullptr) << "no widget named " << name;
    return child;
}

inline QPushButton* StandardButton(const QDialog& dialog, QDialogButtonBox::StandardButton which) {
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

inline void Click(QPushButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}
inline void ClickOk(const QDialog& dialog) { Click(StandardButton(dialog, QDialogButtonBox::Ok)); }
inline void ClickCancel(const QDialog& dialog) { Click(StandardButton(dialog, QDialogButtonBox::Cancel)); }

// Clicks a check box on its box, which is where a person clicks (a check
// box wider than its text does not react to clicks right of the text).
inline void Tick(QCheckBox* box) {
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Types the text into the widget key by key, letters beyond ASCII too.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Shows a dialog the way a test drives it: on screen, without its own
// modal loop, so that the test's clicks run its handlers.
inline void Show(QDialog& dialog) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// Watches for modal windows opened while it lives: each one that comes up
// is handed to the action, which must close it. Message boxes are written
// down and closed when no action is given.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QDialog&)> action = nullptr) : action_(std::move(action)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    std::vector<std::string> messages;  // texts of the message boxes seen
    std::vector<std::string> titles;    // captions of every modal window seen

private:
    void Look() {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || handling_) return;
        handling_ = true;
        titles.push_back(modal->windowTitle().toStdString());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            if (!action_) box->done(QMessageBox::Ok);
        }
        if (action_) action_(*modal);
        if (modal->isVisible()) modal->reject();  // never leave a test hanging
        handling_ = false;
    }

    std::function<void(QDialog&)> action_;
    QTimer timer_;
    bool handling_ = false;
};
