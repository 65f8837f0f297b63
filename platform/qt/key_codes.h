#pragma once
// The keys of the desktop in the game's terms. The game names a key by its
// PC scan code, with 128 added for the extended keys (right Ctrl 157, the
// arrows 200/203/205/208), since those are the values the key settings
// store. The desktop names it by an X11 key code (the Linux input code plus
// 8) and by a Qt::Key, and offers the second alone on platforms that have
// no native codes (offscreen, some Wayland set-ups).

#include <cstdint>

namespace platform {

// The key code of an X11 key code, 0 when the key has none.
uint8_t KeyCodeOfNative(uint32_t x11KeyCode);

// The key code of a Qt::Key, for events without a native code. Keys that
// exist twice (Ctrl, Shift, Alt) give the left one; 0 when unknown.
uint8_t KeyCodeOfQtKey(int qtKey);

// The key code of an event: by the native code when it has one that maps,
// else by the Qt::Key.
uint8_t KeyCodeOfEvent(uint32_t x11KeyCode, int qtKey);

// The desktop's virtual key number of an event (Pause 19, Escape 27, F12
// 123, 'A'..'Z' 65..90, '0'..'9' 48..57...), 0 when it has none.
int VirtualKeyOfEvent(uint32_t x11KeyCode, int qtKey);

}  // namespace platform
