#include "platform/qt/qt_display.h"

#include <QApplication>
#include <QScreen>

#include <thread>

namespace platform {

int WindowFactor(const QSize& room, int frameWidth, int frameHeight) {
    return room.width() >= 2 * frameWidth && room.height() >= 2 * frameHeight ? 2 : 1;
}

QtDisplay::QtDisplay() {
    for (uint32_t i = 0; i < 256; ++i) lookup_[i] = 0xFF000000u;
}

QtDisplay::~QtDisplay() { Close(); }

bool QtDisplay::HasApplication() const {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

GameWindow& QtDisplay::OwnWindow() {
    if (!own_) own_ = std::make_unique<GameWindow>();
    return *own_;
}

void QtDisplay::SetView(GameWindow* view) {
    if (open_ && !fullScreen_) Close();
    view_ = view;
}

bool QtDisplay::OpenWindow(int width, int height) {
    if (!HasApplication()) return false;
    if (open_) Close();
    if (view_) {
        // The view lives in a window of its own owner, which places and
        // sizes it; the frames only have to reach it, one to one.
        active_ = view_;
        active_->SetScaling(Scaling::OneToOne);
    } else {
        active_ = &OwnWindow();
        // Twice as large when there is room. The picture fills the window;
        // with a whole number of device pixels per window pixel, as screens
        // mostly have, every frame pixel is a sharp block.
        QScreen* screen = active_->screen() ? active_->screen() : QGuiApplication::primaryScreen();
        const int factor = screen ? WindowFactor(screen->availableGeometry().size(), width, height) : 1;
        active_->SetScaling(Scaling::Fill);
        active_->showNormal();
        active_->setFixedSize(width * factor, height * factor);
        active_->activateWindow();
    }
    active_->setFocus();
    open_ = true;
    fullScreen_ = false;
    return true;
}

bool QtDisplay::OpenFullScreen(int width, int height) {
    if (!HasApplication()) return false;
    if (open_) Close();
    GameWindow& window = OwnWindow();
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QSize size = screen->size() * screen->devicePixelRatio();
    if (size.width() < width || size.height() < height) return false;
    window.SetScaling(FullScreenScaling());
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without a window manager the full-screen state alone changes nothing;
    // covering the screen does the same there.
    window.setGeometry(screen->geometry());
    window.showFullScreen();
    window.raise();
    window.activateWindow();
    window.setFocus();
    active_ = &window;
    open_ = true;
    fullScreen_ = true;
    // The window must be on the screen before the pointer can be grabbed.
    QCoreApplication::processEvents();
    return true;
}

void QtDisplay::Close() {
    if (open_ && active_) {
        active_->SetPointerGrabbed(false);
        if (active_ == own_.get()) {
            if (fullScreen_) active_->showNormal();
            active_->hide();
        }
    }
    active_ = nullptr;
    open_ = false;
    fullScreen_ = false;
}

void QtDisplay::SetPalette(const Palette& palette) {
    for (int i = 0; i < 256; ++i)
        lookup_[i] = 0xFF000000u | (uint32_t{palette[i].red} << 16) | (uint32_t{palette[i].green} << 8) |
                     palette[i].blue;
}

void QtDisplay::Present(const Surface8& frame) {
    if (!open_ || !active_) return;
    active_->ShowFrame(frame, lookup_);
}

void QtDisplay::SetIntegerScaling(bool on) {
    integerScaling_ = on;
    if (open_ && fullScreen_ && active_) active_->SetScaling(FullScreenScaling());
}

void QtDisplay::WaitForNextFrame() {
    if (!pacing_) return;
    // The widget's backing store has no wait for the vertical blank, so the
    // frame time of a common 60 Hz screen is kept by sleeping instead.
    const auto now = std::chrono::steady_clock::now();
    const auto due = lastFrame_ + kFrameInterval;
    if (now < due && due - now <= kFrameInterval) {
        std::this_thread::sleep_until(due);
        lastFrame_ = due;
    } else {
        lastFrame_ = now;
    }
}

}  // namespace platform
