#pragma once
// The keyboard, mouse and window messages of the game window. The window
// hands its events to QtInput (an InputSink); the game reads them through
// the Keyboard, Mouse and MessageQueue seams, as it would read devices.
//
// Like the devices they stand for, keyboard and mouse deliver nothing while
// they are not acquired: after the window lost the focus every read fails
// until the game acquires them again. Event stamps come from the clock the
// game itself reads, so that they compare with its own readings.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/qt/input_sink.h"

namespace platform {

// Buffered events a device keeps between reads; later ones are dropped
// until the game reads (the snapshot stays right meanwhile).
inline constexpr size_t kDeviceBufferSize = 32;
// Window messages kept for the play loop; the oldest go first.
inline constexpr size_t kMessageQueueSize = 32;

class QtKeyboard : public Keyboard {
public:
    explicit QtKeyboard(Clock& clock) : clock_(clock) {}
    bool Acquire() override;
    void Unacquire() override;
    bool ReadState(std::array<uint8_t, 256>& state) override;
    int ReadEvents(KeyEvent* out, int max) override;

    bool IsAcquired() const { return acquired_; }
    void Key(uint8_t code, bool pressed);
    void FocusLost();

private:
    Clock& clock_;
    bool acquired_ = false;
    std::array<uint8_t, 256> state_{};
    std::deque<KeyEvent> events_;
};

class QtMouse : public BufferedMouse {
public:
    explicit QtMouse(Clock& clock) : clock_(clock) {}
    bool Acquire() override;
    void Unacquire() override;

    bool IsAcquired() const { return acquired_; }
    void Motion(int dx, int dy);
    void Button(int button, bool pressed);
    void FocusLost();

    // Set by the window: grabs the pointer and hides it, true when the
    // window could (it has the focus). Unset, acquiring always succeeds.
    std::function<bool()> grabPointer;
    // Set by the window: shows the pointer and lets it go.
    std::function<void()> releasePointer;
    // Called when the mouse is acquired for the first time after the game
    // let it go (Unacquire), which is where a run of play begins; not after
    // a focus loss within the run.
    std::function<void()> runStarts;

private:
    void Release();

    Clock& clock_;
    bool released_ = true;  // by the game, not by a focus loss
};

// Key-down messages (with desktop virtual key numbers) and the end of the
// music, which it learns from gMachine.music when the play loop asks.
class QtMessageQueue : public MessageQueue {
public:
    // Hands the window system's pending events to their windows first.
    bool Take(WindowMessage& message) override;
    // Sleeps for that long, 10 ms at most: the loop has nothing to do but
    // take messages.
    void Idle(uint32_t milliseconds) override;
    // For the window's own messages (a repaint, for instance).
    void Post(const WindowMessage& message);
    void Clear() { queue_.clear(); }

private:
    std::deque<WindowMessage> queue_;
};

class QtInput : public InputSink {
public:
    // Keys pressed between runs of play were meant for the editor, or are
    // a second Escape that ended the last run; the play loop must not see
    // them, so the messages are cleared when a run starts.
    explicit QtInput(Clock& clock) : keyboard_(clock), mouse_(clock) {
        mouse_.runStarts = [this] { messages_.Clear(); };
    }
    QtInput(const QtInput&) = delete;
    QtInput& operator=(const QtInput&) = delete;

    void KeyEvent(uint32_t nativeScanCode, int qtKey, bool pressed, bool autoRepeat) override;
    void MouseMotion(int dx, int dy) override;
    void MouseButton(int button, bool pressed) override;
    void FocusLost() override;

    QtKeyboard& keyboard() { return keyboard_; }
    QtMouse& mouse() { return mouse_; }
    QtMessageQueue& messageQueue() { return messages_; }

private:
    QtKeyboard keyboard_;
    QtMouse mouse_;
    QtMessageQueue messages_;
};

}  // namespace platform
