#pragma once
// The display of the desktop. Window mode shows frames 1:1 in the view set
// for it (the editor's level view inside its main window) or, without one,
// in a window of the display's own, twice as large when the screen has
// room; full-screen play always uses the display's own top-level window,
// which the picture fills from top to bottom unless integer scaling is on.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "platform/qt/game_window.h"

namespace platform {

class QtDisplay : public Display {
public:
    QtDisplay();
    ~QtDisplay() override;

    // The display's own top-level window, made at the first call (a
    // QApplication must exist by then).
    GameWindow& OwnWindow();
    // Window-mode frames go to this view from the next opening on; not
    // owned. Null goes back to the display's own window.
    void SetView(GameWindow* view);
    // The window frames go to while the display is open; null when closed.
    GameWindow* ActiveWindow() const { return open_ ? active_ : nullptr; }
    // WaitForNextFrame keeps the pace of a common 60 Hz screen. Tests and
    // benchmarks turn this off.
    void SetFramePacing(bool on) { pacing_ = on; }

    // False without a QApplication, or, for the full screen, when the
    // screen is smaller than the frame.
    bool OpenWindow(int width, int height) override;
    bool OpenFullScreen(int width, int height) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool IsFullScreen() const { return fullScreen_; }
    void SetPalette(const Palette& palette) override;
    // Hands the frame to the window, which schedules the paint of what
    // changed.
    void Present(const Surface8& frame) override;
    void PresentAgain() override {}
    void WaitForNextFrame() override;
    // Takes effect at once on an open full screen.
    void SetIntegerScaling(bool on) override;
    bool IntegerScaling() const { return integerScaling_; }

    // Palette index to the window's 32-bit colour.
    const std::array<uint32_t, 256>& Lookup() const { return lookup_; }

private:
    bool HasApplication() const;
    Scaling FullScreenScaling() const { return integerScaling_ ? Scaling::WholeFactor : Scaling::Fill; }

    std::unique_ptr<GameWindow> own_;
    GameWindow* view_ = nullptr;
    GameWindow* active_ = nullptr;
    bool open_ = false;
    bool fullScreen_ = false;
    bool pacing_ = true;
    bool integerScaling_ = false;
    std::array<uint32_t, 256> lookup_{};
    std::chrono::steady_clock::time_point lastFrame_{};
};

// How many times the frame's size a window of the display's own is: twice
// when the room on the screen takes that, else once.
int WindowFactor(const QSize& room, int frameWidth, int frameHeight);

// What the pace aims at when the screen's refresh rate is not known.
constexpr std::chrono::microseconds kFrameInterval{16667};

}  // namespace platform
