#pragma once
// What a key is called where a person picks one: the name printed on the
// key of a standard PC keyboard (US layout), as Linux desktops show it:
// "Left", "Right Ctrl", "Space", "Z", "Keypad 5", "Page Up".

#include <cstdint>
#include <vector>

namespace platform {

// The name of a key code (PC scan code, 128 added for the extended keys);
// none for a code no PC keyboard sends.
const char* KeyName(uint8_t code);

// Every key code the desktop's keys can produce, ascending, each once.
std::vector<uint8_t> KnownKeyCodes();

}  // namespace platform
