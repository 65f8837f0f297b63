#include "platform/qt/game_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace platform {

FrameLayout FitWholeFactor(int screenWidth, int screenHeight, int frameWidth, int frameHeight) {
    FrameLayout layout;
    if (frameWidth > 0 && frameHeight > 0)
        layout.factor = std::max(1, std::min(screenWidth / frameWidth, screenHeight / frameHeight));
    layout.width = frameWidth * layout.factor;
    layout.height = frameHeight * layout.factor;
    layout.x = (screenWidth - layout.width) / 2;
    layout.y = (screenHeight - layout.height) / 2;
    return layout;
}

void ConvertFrame(const Surface8& frame, const std::array<uint32_t, 256>& lookup, const FrameLayout& layout,
                  QImage& picture) {
    const int factor = layout.factor;
    const int pictureWidth = picture.width(), pictureHeight = picture.height();
    const int left = std::max(layout.x, 0);
    const int right = std::min(layout.x + frame.Width() * factor, pictureWidth);
    const int top = std::max(layout.y, 0);
    const int bottom = std::min(layout.y + frame.Height() * factor, pictureHeight);
    if (left >= right || top >= bottom || factor < 1) return;
    const size_t rowBytes = static_cast<size_t>(right - left) * 4;
    const bool whole = left == layout.x && right == layout.x + frame.Width() * factor;

    int y = top;
    while (y < bottom) {
        const int sourceY = (y - layout.y) / factor;
        // The rows of one frame row are written once and copied; within the
        // row each frame pixel becomes factor picture pixels.
        uint32_t* first = reinterpret_cast<uint32_t*>(picture.scanLine(y)) + left;
        const uint8_t* source = frame.Row(sourceY);
        if (whole && factor == 1) {
            for (int x = 0; x < frame.Width(); ++x) first[x] = lookup[source[x]];
        } else if (whole && factor == 2) {
            for (int x = 0; x < frame.Width(); ++x) first[2 * x] = first[2 * x + 1] = lookup[source[x]];
        } else if (whole) {
            uint32_t* out = first;
            for (int x = 0; x < frame.Width(); ++x) {
                const uint32_t colour = lookup[source[x]];
                for (int k = 0; k < factor; ++k) *out++ = colour;
            }
        } else {
            for (int x = left; x < right; ++x) first[x - left] = lookup[source[(x - layout.x) / factor]];
        }
        const int rowEnd = std::min(layout.y + (sourceY + 1) * factor, bottom);
        for (int copy = y + 1; copy < rowEnd; ++copy)
            std::memcpy(reinterpret_cast<uint32_t*>(picture.scanLine(copy)) + left, first, rowBytes);
        y = rowEnd;
    }
}

GameWindow::GameWindow(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    setMouseTracking(true);
    setWindowTitle("Krombit Quorvane");
}

void GameWindow::RequestClose() { close(); }

bool GameWindow::SetPointerGrabbed(bool grabbed) {
    if (grabbed == grabbed_) return true;
    if (grabbed) {
        if (!isVisible() || !isActiveWindow()) return false;
        grabMouse();
        setCursor(Qt::BlankCursor);
        grabbed_ = true;
        WarpToCentre();
    } else {
        releaseMouse();
        unsetCursor();
        grabbed_ = false;
    }
    return true;
}

void GameWindow::WarpToCentre() {
    QCursor::setPos(screen(), mapToGlobal(QPoint(width() / 2, height() / 2)));
}

void GameWindow::ShowFrame(const Surface8& frame, const std::array<uint32_t, 256>& lookup) {
    const qreal ratio = devicePixelRatioF();
    const QSize device(std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio)));
    if (picture_.size() != device || picture_.isNull()) {
        picture_ = QImage(device, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::black);
        layout_ = FitWholeFactor(device.width(), device.height(), frame.Width(), frame.Height());
    } else if (layout_.width != frame.Width() * layout_.factor || layout_.height != frame.Height() * layout_.factor) {
        picture_.fill(Qt::black);
        layout_ = FitWholeFactor(device.width(), device.height(), frame.Width(), frame.Height());
    }
    ConvertFrame(frame, lookup, layout_, picture_);
}

bool GameWindow::event(QEvent* event) {
    // Tab and Backtab would otherwise move the focus instead of arriving.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void GameWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(QPoint(0, 0), picture_);
}

void GameWindow::ForwardKey(QKeyEvent* event, bool pressed) {
    if (sink_) sink_->KeyEvent(event->nativeScanCode(), event->key(), pressed, event->isAutoRepeat());
    event->accept();
}

void GameWindow::keyPressEvent(QKeyEvent* event) { ForwardKey(event, true); }
void GameWindow::keyReleaseEvent(QKeyEvent* event) { ForwardKey(event, false); }

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!grabbed_) return;
    const QPoint step = event->position().toPoint() - QPoint(width() / 2, height() / 2);
    if (step.isNull()) return;  // the warp back to the middle
    if (sink_) sink_->MouseMotion(step.x(), step.y());
    WarpToCentre();
}

void GameWindow::ForwardButton(QMouseEvent* event, bool pressed) {
    int button = -1;
    switch (event->button()) {
        case Qt::LeftButton: button = 0; break;
        case Qt::RightButton: button = 1; break;
        case Qt::MiddleButton: button = 2; break;
        case Qt::BackButton: button = 3; break;
        default: break;
    }
    if (button >= 0 && sink_) sink_->MouseButton(button, pressed);
    event->accept();
}

void GameWindow::mousePressEvent(QMouseEvent* event) { ForwardButton(event, true); }
void GameWindow::mouseReleaseEvent(QMouseEvent* event) { ForwardButton(event, false); }

void GameWindow::focusOutEvent(QFocusEvent* event) {
    SetPointerGrabbed(false);
    if (sink_) sink_->FocusLost();
    QWidget::focusOutEvent(event);
}

void GameWindow::closeEvent(QCloseEvent* event) {
    if (closeHandler_) {
        event->ignore();
        closeHandler_();
        return;
    }
    SetPointerGrabbed(false);
    event->accept();
}

}  // namespace platform
