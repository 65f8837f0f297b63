#pragma once
// The display of the desktop: frames shown in a GameWindow, 1:1 in a window
// or enlarged by the largest whole factor on the whole screen.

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

    // Shows frames in this window instead of one of its own (for instance a
    // view inside the editor's main window). Not owned; null goes back to a
    // window of its own.
    void UseWindow(GameWindow* window);
    // The window frames go to; made at the first opening when none was given.
    GameWindow* Window() const { return window_; }
    // Between frames Present waits until a display frame has passed, so a
    // loop that presents as fast as it can shows every frame without
    // spinning. Tests and benchmarks turn this off.
    void SetFramePacing(bool on) { pacing_ = on; }

    // False without a QApplication, or, for the full screen, when the
    // screen is smaller than the frame.
    bool OpenWindow(int width, int height) override;
    bool OpenFullScreen(int width, int height) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool IsFullScreen() const { return fullScreen_; }
    void SetPalette(const Palette& palette) override;
    // Converts the frame into the window's picture, paints it, lets the
    // window's events run (input arrives through them), then paces.
    void Present(const Surface8& frame) override;
    void PresentAgain() override;

    // Palette index to the window's 32-bit colour.
    const std::array<uint32_t, 256>& Lookup() const { return lookup_; }

private:
    bool EnsureWindow();
    void Pace();

    std::unique_ptr<GameWindow> own_;
    GameWindow* window_ = nullptr;
    bool open_ = false;
    bool fullScreen_ = false;
    bool pacing_ = true;
    std::array<uint32_t, 256> lookup_{};
    std::chrono::steady_clock::time_point lastPresent_{};
};

// What a present should aim at when the screen's refresh rate is not known.
constexpr std::chrono::microseconds kFrameInterval{16667};

}  // namespace platform
