#pragma once
// What the game window hands on of the person's input. The window knows
// nothing of key codes or devices; the input side knows nothing of windows.

#include <cstdint>

namespace platform {

class InputSink {
public:
    virtual ~InputSink() = default;
    // nativeScanCode is the X11 key code of the event (Qt's nativeScanCode),
    // qtKey its Qt::Key; autorepeated events are passed with autoRepeat set.
    virtual void KeyEvent(uint32_t nativeScanCode, int qtKey, bool pressed, bool autoRepeat) = 0;
    // Relative pointer motion while the pointer is grabbed.
    virtual void MouseMotion(int dx, int dy) = 0;
    // button 0 left, 1 right, 2 middle, 3 the first extra button.
    virtual void MouseButton(int button, bool pressed) = 0;
    // The window lost the keyboard focus: devices count as unacquired.
    virtual void FocusLost() = 0;
};

}  // namespace platform
