#include "platform/qt/qt_input.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/qt/key_codes.h"

namespace platform {

namespace {

constexpr uint8_t kDown = 0x80;

}  // namespace

// --- keyboard -------------------------------------------------------------

// The keyboard is shared with the desktop, so acquiring it always succeeds;
// what it brings back is a clean start.
bool QtKeyboard::Acquire() {
    acquired_ = true;
    return true;
}

void QtKeyboard::Unacquire() {
    acquired_ = false;
    events_.clear();
}

bool QtKeyboard::ReadState(std::array<uint8_t, 256>& state) {
    if (!acquired_) return false;
    state = state_;
    return true;
}

int QtKeyboard::ReadEvents(KeyEvent* out, int max) {
    if (!acquired_) return -1;
    return TakeEvents(events_, out, max);
}

// The snapshot follows the window's keys even while not acquired, so that a
// key held when the game acquires the keyboard reads as down; only acquired
// keyboards buffer events.
void QtKeyboard::Key(uint8_t code, bool pressed) {
    if (code == 0) return;
    state_[code] = pressed ? kDown : 0;
    if (acquired_ && events_.size() < kDeviceBufferSize) events_.push_back({code, pressed, clock_.Milliseconds()});
}

// Releases after the focus went elsewhere never arrive, so every key counts
// as up from here.
void QtKeyboard::FocusLost() {
    state_.fill(0);
    Unacquire();
}

// --- mouse ----------------------------------------------------------------

bool QtMouse::Acquire() {
    if (acquired_) return true;
    acquired_ = grabPointer ? grabPointer() : true;
    if (acquired_ && released_) {
        released_ = false;
        if (runStarts) runStarts();
    }
    return acquired_;
}

void QtMouse::Unacquire() {
    if (acquired_ && releasePointer) releasePointer();
    released_ = true;
    Release();
}

void QtMouse::Release() {
    acquired_ = false;
    dx_ = dy_ = 0;
    events_.clear();
}

void QtMouse::Motion(int dx, int dy) {
    if (!acquired_) return;
    // A paused game does not read the mouse; the motion meanwhile adds up.
    dx_ = SaturatingAdd(dx_, dx);
    dy_ = SaturatingAdd(dy_, dy);
}

void QtMouse::Button(int button, bool pressed) {
    if (button < 0 || button >= static_cast<int>(buttons_.size())) return;
    buttons_[button] = pressed ? kDown : 0;
    if (acquired_ && events_.size() < kDeviceBufferSize)
        events_.push_back({button, pressed, clock_.Milliseconds()});
}

void QtMouse::FocusLost() {
    buttons_.fill(0);
    // The window may still hold the pointer; it must come back to the desktop.
    if (acquired_ && releasePointer) releasePointer();
    Release();
}

// --- window messages ------------------------------------------------------

bool QtMessageQueue::Take(WindowMessage& message) {
    // The play loop is the message pump while it runs: the window's keys,
    // pointer motion and paints arrive here.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (gMachine.music && gMachine.music->TakeEndNotice()) Post({WindowMessage::Kind::MusicEnd, 0});
    if (queue_.empty()) return false;
    message = queue_.front();
    queue_.pop_front();
    return true;
}

void QtMessageQueue::Idle(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint32_t>(milliseconds, 10)));
}

void QtMessageQueue::Post(const WindowMessage& message) {
    if (queue_.size() >= kMessageQueueSize) queue_.pop_front();
    queue_.push_back(message);
}

// --- the window's events ----------------------------------------------------

void QtInput::KeyEvent(uint32_t nativeScanCode, int qtKey, bool pressed, bool autoRepeat) {
    // A held key is one press however long it is held: the desktop's
    // repeats would otherwise read as quick double presses.
    if (autoRepeat) return;
    keyboard_.Key(KeyCodeOfEvent(nativeScanCode, qtKey), pressed);
    if (pressed) {
        const int virtualKey = VirtualKeyOfEvent(nativeScanCode, qtKey);
        if (virtualKey) messages_.Post({WindowMessage::Kind::KeyDown, virtualKey});
    }
}

void QtInput::MouseMotion(int dx, int dy) { mouse_.Motion(dx, dy); }

void QtInput::MouseButton(int button, bool pressed) { mouse_.Button(button, pressed); }

void QtInput::FocusLost() {
    keyboard_.FocusLost();
    mouse_.FocusLost();
}

}  // namespace platform
