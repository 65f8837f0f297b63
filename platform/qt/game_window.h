#pragma once
// The window the game is shown in. It keeps the last frame it was given and
// paints it, enlarged as its scaling says and centred on black, converting
// the palette indices straight into the pixels the window system shows; a
// new frame repaints only what changed. It hands the person's keys, pointer
// motion, buttons and focus loss to an InputSink.

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "platform/qt/frame_scaler.h"
#include "platform/qt/input_sink.h"
#include "platform/qt/shown_frame.h"
#include "platform/surface8.h"

namespace platform {

class GameWindow : public QWidget {
public:
    explicit GameWindow(QWidget* parent = nullptr);

    // Where input goes; null drops it. Not owned.
    void SetInputSink(InputSink* sink) { sink_ = sink; }
    // Called when the person closes the window; while one is set the window
    // stays open and the handler decides (play posts Escape and ends
    // cleanly). Without one the window closes as usual.
    void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // What the close box does; the same as the window manager's close.
    void RequestClose();

    // Grabs and hides the pointer, which is then kept in the middle of the
    // window so that every motion arrives as a relative step. Grabbing fails
    // (false) while the window is not the active one. Losing the focus
    // releases the grab.
    bool SetPointerGrabbed(bool grabbed);
    bool PointerGrabbed() const { return grabbed_; }

    // How frames are enlarged; one-to-one unless the display says
    // otherwise (the editor's view always shows frames one-to-one).
    void SetScaling(Scaling scaling);
    Scaling GetScaling() const { return scaling_; }
    // One-to-one shows each frame pixel as zoom x zoom window pixels: the
    // editor's view enlarged by a whole factor, sharp.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }

    // Takes the frame over and schedules the paint of what differs from the
    // last one; a new lookup repaints it all. Never paints at once, never
    // waits.
    void ShowFrame(const Surface8& frame, const std::array<uint32_t, 256>& lookup);
    // What the window shows, rendered anew, in device pixels.
    QImage Picture();
    // Where the frame lies at the window's present size, in device pixels.
    FrameLayout Layout() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a game key

private:
    void ForwardKey(QKeyEvent* event, bool pressed);
    void ForwardButton(QMouseEvent* event, bool pressed);
    void WarpToCentre();
    QSize DeviceSize() const;
    // Device pixels per frame pixel at one-to-one.
    double PixelRatio() const { return devicePixelRatioF() * zoom_; }
    // Writes the picture's part of area (device pixels of a window of that
    // size) into an image whose rows are stride pixels long and in which
    // the window's pixel (0, 0) lies at origin; black around the picture.
    void PaintArea(const QRect& area, const QSize& size, uint32_t* image, ptrdiff_t stride, QPoint origin);

    InputSink* sink_ = nullptr;
    std::function<void()> closeHandler_;
    bool grabbed_ = false;
    Scaling scaling_ = Scaling::OneToOne;
    int zoom_ = 1;
    ShownFrame shown_;
    std::array<uint32_t, 256> lookup_{};
    FrameScaler scaler_;
    // Where the picture is made when the painter's target cannot take the
    // frame's pixels directly.
    QImage fallback_;
};

}  // namespace platform
