#pragma once
// The window the game is shown in. It holds the picture of the last frame
// at the window's own size (the 640 x 480 frame enlarged by a whole factor,
// centred on black) and hands the person's keys, pointer motion, buttons and
// focus loss to an InputSink.

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "platform/qt/input_sink.h"
#include "platform/surface8.h"

namespace platform {

// Where a frame lies on a screen: enlarged by factor, its top-left corner at
// (x, y). width and height are the enlarged size.
struct FrameLayout {
    int factor = 1;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// The largest whole factor at which the frame fits the screen (at least 1,
// so a screen smaller than the frame shows its middle), centred; leftovers
// of an odd difference go to the right and bottom.
FrameLayout FitWholeFactor(int screenWidth, int screenHeight, int frameWidth, int frameHeight);

// Writes the frame through the colour lookup into picture, enlarged and
// placed as layout says, each frame pixel a factor x factor block (nearest
// neighbour). Only the frame's area is written, clipped to the picture; the
// picture must be Format_RGB32. Allocates nothing.
void ConvertFrame(const Surface8& frame, const std::array<uint32_t, 256>& lookup, const FrameLayout& layout,
                  QImage& picture);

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

    // Converts the frame into the picture at the window's present size; the
    // picture is made anew only when that size changed. Then paints.
    void ShowFrame(const Surface8& frame, const std::array<uint32_t, 256>& lookup);
    // The picture painted last, in device pixels.
    const QImage& Picture() const { return picture_; }
    const FrameLayout& Layout() const { return layout_; }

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

    InputSink* sink_ = nullptr;
    std::function<void()> closeHandler_;
    bool grabbed_ = false;
    QImage picture_;
    FrameLayout layout_;
};

}  // namespace platform
