#include "platform/qt/qt_display.h"

#include <QApplication>
#include <QScreen>

#include <thread>

namespace platform {

QtDisplay::QtDisplay() {
    for (uint32_t i = 0; i < 256; ++i) lookup_[i] = 0xFF000000u;
}

QtDisplay::~QtDisplay() { Close(); }

void QtDisplay::UseWindow(GameWindow* window) {
    if (open_) Close();
    window_ = window ? window : own_.get();
}

bool QtDisplay::EnsureWindow() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (!window_) {
        if (!own_) own_ = std::make_unique<GameWindow>();
        window_ = own_.get();
    }
    return true;
}

bool QtDisplay::OpenWindow(int width, int height) {
    if (!EnsureWindow()) return false;
    if (open_) Close();
    if (window_->isWindow()) {
        window_->showNormal();
        window_->setFixedSize(width, height);  // the frame 1:1, never scaled
    } else {
        window_->show();
    }
    window_->activateWindow();
    window_->setFocus();
    open_ = true;
    fullScreen_ = false;
    QCoreApplication::processEvents();
    return true;
}

bool QtDisplay::OpenFullScreen(int width, int height) {
    if (!EnsureWindow() || !window_->isWindow()) return false;
    if (open_) Close();
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QSize size = screen->size() * screen->devicePixelRatio();
    if (size.width() < width || size.height() < height) return false;
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without a window manager the full-screen state alone changes nothing;
    // covering the screen does the same there.
    window_->setGeometry(screen->geometry());
    window_->showFullScreen();
    window_->raise();
    window_->activateWindow();
    window_->setFocus();
    open_ = true;
    fullScreen_ = true;
    QCoreApplication::processEvents();
    return true;
}

void QtDisplay::Close() {
    if (!open_ || !window_) {
        open_ = false;
        return;
    }
    window_->SetPointerGrabbed(false);
    if (window_->isWindow()) {
        if (fullScreen_) window_->showNormal();
        window_->hide();
    }
    open_ = false;
    fullScreen_ = false;
}

void QtDisplay::SetPalette(const Palette& palette) {
    for (int i = 0; i < 256; ++i)
        lookup_[i] = 0xFF000000u | (uint32_t{palette[i].red} << 16) | (uint32_t{palette[i].green} << 8) |
                     palette[i].blue;
}

void QtDisplay::PresentAgain() {
    if (!open_ || !window_) return;
    QCoreApplication::processEvents();
    if (pacing_) Pace();
}

void QtDisplay::Present(const Surface8& frame) {
    if (!open_ || !window_) return;
    window_->ShowFrame(frame, lookup_);
    window_->repaint();
    QCoreApplication::processEvents();
    if (pacing_) Pace();
}

void QtDisplay::Pace() {
    // The widget's backing store has no wait for the vertical blank, so the
    // frame time of a common 60 Hz screen is kept by sleeping instead.
    const auto now = std::chrono::steady_clock::now();
    const auto due = lastPresent_ + kFrameInterval;
    if (now < due && due - now <= kFrameInterval) {
        std::this_thread::sleep_until(due);
        lastPresent_ = due;
    } else {
        lastPresent_ = now;
    }
}

}  // namespace platform
