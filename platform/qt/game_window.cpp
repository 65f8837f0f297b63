/*
 * Paints a kept frame into a QWidget and passes input on to a sink. A new frame goes from
 * ShowFrame to the kept copy, which yields the changed areas; these become update requests, and
 * the later paint event has PaintArea convert the pixels and blacken the borders. Painting works
 * in device pixels while Qt's update and mouse positions are in window pixels, so sizes and areas
 * are converted between the two. The grab flag decides whether mouse motion is reported, and
 * losing the focus clears it.
 */
#include "platform/qt/game_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// The area is in window coordinates and origin shifts it into the image: with origin (10, 20) and
// a stride of 800, window pixel (0, 0) is element 20 * 800 + 10 = 16010. An empty area writes
// nothing.
void FillPixels(const QRect& area, uint32_t colour, uint32_t* image, ptrdiff_t stride, QPoint origin) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(image + (y + origin.y()) * stride + area.left() + origin.x(), area.width(), colour);
}

// The image a painter paints into, when the frame's pixels can be written
// into it as they are: 32 bits of 0xAARRGGBB per pixel, reached without
// rotation or mirroring. Otherwise null.
QImage* DirectTarget(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const QTransform toDevice = painter.deviceTransform();
    // Scaling and shifting pass, since the caller maps its rectangles through the same transform;
    // a negative factor would mean mirroring.
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0) return nullptr;
    auto* image = static_cast<QImage*>(device);
    switch (image->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied: return image;  // opaque 0xFFRRGGBB is the same in all three
        default: return nullptr;
    }
}

}  // namespace

GameWindow::GameWindow(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    // Without tracking, Qt reports motion only while a button is held down.
    setMouseTracking(true);
    setWindowTitle("Krombit Quorvane");
}

void GameWindow::RequestClose() { close(); }

// Asking for the state already held succeeds and does nothing, so focus loss and closing can
// release without checking first. A refused grab changes nothing.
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

// The middle must be computed exactly as in mouseMoveEvent, halves rounded down in both; otherwise
// the warp's own event would count as motion and cause another warp.
void GameWindow::WarpToCentre() {
    QCursor::setPos(screen(), mapToGlobal(QPoint(width() / 2, height() / 2)));
}

void GameWindow::SetScaling(Scaling scaling) {
    if (scaling == scaling_) return;
    scaling_ = scaling;
    update();
}

void GameWindow::SetZoom(int zoom) {
    // Clamped before the comparison, so a zoom of 0 while at 1 causes no repaint.
    zoom = std::max(1, zoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    update();
}

QSize GameWindow::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.25, a width of 801 gives 1001 device pixels. At least 1 each way keeps the
    // size from being empty.
    return {std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio))};
}

FrameLayout GameWindow::Layout() const {
    const QSize size = DeviceSize();
    const Surface8& frame = shown_.Frame();
    // Until a frame arrives, 640 x 480 stands in, so a layout can be given at any time.
    const int frameWidth = shown_.HasFrame() ? frame.Width() : 640;
    const int frameHeight = shown_.HasFrame() ? frame.Height() : 480;
    return FitFrame(scaling_, size.width(), size.height(), frameWidth, frameHeight, PixelRatio());
}

void GameWindow::ShowFrame(const Surface8& frame, const std::array<uint32_t, 256>& lookup) {
    const bool newColours = lookup != lookup_;
    // Taken even when the colours changed too, since the full repaint draws from the kept frame
    // and Layout reads its size.
    const std::span<const QRect> changes = shown_.Take(frame);
    if (newColours) {
        lookup_ = lookup;
        update();
        return;
    }
    if (changes.empty()) return;  // the same picture: nothing to paint
    // The window size, scaling or zoom may have changed since the last paint, and ScreenArea
    // answers from the prepared tables.
    scaler_.Prepare(Layout(), frame.Width(), frame.Height());
    const qreal ratio = devicePixelRatioF();
    for (const QRect& change : changes) {
        const QRect area = scaler_.ScreenArea(change);
        // update() wants window pixels, so the area is divided by the ratio and rounded outwards:
        // at 1.5, device columns 4 to 6 become window columns 2 to 4.
        if (ratio == 1.0)
            update(area);
        else
            update(QRectF(area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio)
                       .toAlignedRect());
    }
}

QImage GameWindow::Picture() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }

void GameWindow::PaintArea(const QRect& area, const QSize& size, uint32_t* image, ptrdiff_t stride,
                           QPoint origin) {
    if (!shown_.HasFrame()) {
        FillPixels(area, kBlack, image, stride, origin);
        return;
    }
    const Surface8& frame = shown_.Frame();
    scaler_.Prepare(FitFrame(scaling_, size.width(), size.height(), frame.Width(), frame.Height(), PixelRatio()),
                    frame.Width(), frame.Height());
    const QRect picture = scaler_.PictureArea();
    scaler_.Convert(frame, lookup_, area & picture, image, stride, origin);
    // The borders: above and below the picture, then beside it.
    const QRect inside = area & picture;
    // With no picture in the area there are no edges to cut strips from, so all of it is border.
    if (inside.isEmpty()) {
        FillPixels(area, kBlack, image, stride, origin);
        return;
    }
    // For an 800 x 600 area and a 640 x 480 picture at (80, 60): rows 0 to 59, rows 540 to 599,
    // then columns 0 to 79 and 720 to 799 of rows 60 to 539. The strips don't overlap.
    const QRect parts[] = {
        QRect(QPoint(area.left(), area.top()), QPoint(area.right(), inside.top() - 1)),
        QRect(QPoint(area.left(), inside.bottom() + 1), QPoint(area.right(), area.bottom())),
        QRect(QPoint(area.left(), inside.top()), QPoint(inside.left() - 1, inside.bottom())),
        QRect(QPoint(inside.right() + 1, inside.top()), QPoint(area.right(), inside.bottom())),
    };
    // Where the picture reaches the area's edge, the strip ends before it begins and is skipped.
    for (const QRect& part : parts)
        if (part.isValid()) FillPixels(part, kBlack, image, stride, origin);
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

void GameWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (QImage* target = DirectTarget(painter)) {
        // The window system's own picture of the window: the frame goes
        // straight into it, only where the paint asks for it.
        const QTransform toDevice = painter.deviceTransform();
        // The window may be only a part of the target image, so its place there is found through
        // the transform.
        const QRect window = toDevice.mapRect(QRectF(rect())).toAlignedRect();
        const QRect visible = window & target->rect();
        auto* image = reinterpret_cast<uint32_t*>(target->bits());
        const ptrdiff_t stride = target->bytesPerLine() / 4;
        for (const QRect& part : event->region()) {
            // Rounded outwards to cover partly touched pixels, then clipped, because PaintArea
            // writes without bounds checks of its own.
            const QRect area = toDevice.mapRect(QRectF(part)).toAlignedRect() & visible;
            if (!area.isEmpty())
                PaintArea(area.translated(-window.topLeft()), window.size(), image, stride, window.topLeft());
        }
        return;
    }
    // Any other target gets a whole picture of the window, drawn as usual.
    const QSize size = DeviceSize();
    if (fallback_.size() != size) fallback_ = QImage(size, QImage::Format_RGB32);
    // Lets drawImage show the picture at window size: 1200 pixels at a ratio of 1.5 cover 800.
    fallback_.setDevicePixelRatio(devicePixelRatioF());
    PaintArea(QRect(QPoint(0, 0), size), size, reinterpret_cast<uint32_t*>(fallback_.bits()),
              fallback_.bytesPerLine() / 4, QPoint(0, 0));
    painter.drawImage(QPointF(0, 0), fallback_);
}

void GameWindow::ForwardKey(QKeyEvent* event, bool pressed) {
    if (sink_) sink_->KeyEvent(event->nativeScanCode(), event->key(), pressed, event->isAutoRepeat());
    // Accepted even without a sink, so the key doesn't travel on to a parent widget.
    event->accept();
}

void GameWindow::keyPressEvent(QKeyEvent* event) { ForwardKey(event, true); }
void GameWindow::keyReleaseEvent(QKeyEvent* event) { ForwardKey(event, false); }

void GameWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!grabbed_) return;
    // The step is the distance from the middle, where the last warp left the pointer: at (405,
    // 298) in an 800 x 600 window it is (5, -2).
    const QPoint step = event->position().toPoint() - QPoint(width() / 2, height() / 2);
    if (step.isNull()) return;  // the warp back to the middle
    if (sink_) sink_->MouseMotion(step.x(), step.y());
    WarpToCentre();
}

void GameWindow::ForwardButton(QMouseEvent* event, bool pressed) {
    // Buttons outside the four below stay at -1 and are swallowed without being reported.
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
    // With a handler set, the grab is left as it is, since the window stays open.
    if (closeHandler_) {
        event->ignore();
        closeHandler_();
        return;
    }
    SetPointerGrabbed(false);
    event->accept();
}

}  // namespace platform
