/*
 * Gives keys their printed names and lists the codes the desktop's keys can produce. KeyName looks
 * only at the table here, while KnownKeyCodes looks only at the mapping behind KeyCodeOfNative,
 * and nothing ties the two together. A key newly added to that mapping is therefore listed at
 * once, but has no name until a row is added here.
 */
#include "platform/qt/key_names.h"

#include <array>
#include <utility>

#include "platform/qt/key_codes.h"

namespace platform {

namespace {

// An extended key is its plain partner plus 0x80: left Ctrl is 0x1D, so right Ctrl is 0x9D (29 +
// 128 = 157). The rows may stand in any order, but if a code appeared twice, the first row would
// win.
constexpr std::pair<uint8_t, const char*> kNames[] = {
    // The main block, row by row.
    {0x01, "Escape"},
    {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"},
    {0x07, "6"}, {0x08, "7"}, {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"},
    {0x0C, "-"}, {0x0D, "="}, {0x0E, "Backspace"}, {0x0F, "Tab"},
    {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"},
    {0x15, "Y"}, {0x16, "U"}, {0x17, "I"}, {0x18, "O"}, {0x19, "P"},
    {0x1A, "["}, {0x1B, "]"}, {0x1C, "Enter"}, {0x1D, "Left Ctrl"},
    {0x1E, "A"}, {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"},
    {0x23, "H"}, {0x24, "J"}, {0x25, "K"}, {0x26, "L"},
    {0x27, ";"}, {0x28, "'"}, {0x29, "`"}, {0x2A, "Left Shift"}, {0x2B, "\\"},
    {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"},
    {0x31, "N"}, {0x32, "M"},
    {0x33, ","}, {0x34, "."}, {0x35, "/"}, {0x36, "Right Shift"},
    {0x37, "Keypad *"}, {0x38, "Left Alt"}, {0x39, "Space"}, {0x3A, "Caps Lock"},
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"},
    {0x40, "F6"}, {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"},
    {0x45, "Num Lock"}, {0x46, "Scroll Lock"},
    // The keypad.
    {0x47, "Keypad 7"}, {0x48, "Keypad 8"}, {0x49, "Keypad 9"}, {0x4A, "Keypad -"},
    {0x4B, "Keypad 4"}, {0x4C, "Keypad 5"}, {0x4D, "Keypad 6"}, {0x4E, "Keypad +"},
    {0x4F, "Keypad 1"}, {0x50, "Keypad 2"}, {0x51, "Keypad 3"},
    {0x52, "Keypad 0"}, {0x53, "Keypad ."},
    // The extra key of 102-key keyboards, between left Shift and Z.
    {0x56, "< >"},
    {0x57, "F11"}, {0x58, "F12"},
    {0x64, "F13"}, {0x65, "F14"}, {0x66, "F15"},
    // Japanese and Brazilian keyboards.
    {0x70, "Katakana"}, {0x73, "Ro"}, {0x79, "Henkan"}, {0x7B, "Muhenkan"},
    {0x7D, "Yen"}, {0x7E, "Keypad . (Brazil)"},
    // The extended keys.
    {0x8D, "Keypad ="},
    {0x90, "Previous Track"}, {0x99, "Next Track"},
    {0x9C, "Keypad Enter"}, {0x9D, "Right Ctrl"},
    {0xA0, "Mute"}, {0xA1, "Calculator"}, {0xA2, "Play/Pause"}, {0xA4, "Stop Media"},
    {0xAE, "Volume Down"}, {0xB0, "Volume Up"}, {0xB2, "Web Home"},
    {0xB3, "Keypad ,"}, {0xB5, "Keypad /"}, {0xB7, "Print Screen"}, {0xB8, "Right Alt"},
    {0xC5, "Pause"}, {0xC7, "Home"}, {0xC8, "Up"}, {0xC9, "Page Up"},
    {0xCB, "Left"}, {0xCD, "Right"}, {0xCF, "End"}, {0xD0, "Down"}, {0xD1, "Page Down"},
    {0xD2, "Insert"}, {0xD3, "Delete"},
    {0xDB, "Left Super"}, {0xDC, "Right Super"}, {0xDD, "Menu"},
    {0xDE, "Power"}, {0xDF, "Sleep"}, {0xE3, "Wake Up"},
    {0xE5, "Web Search"}, {0xE6, "Web Favourites"}, {0xE7, "Web Refresh"}, {0xE8, "Web Stop"},
    {0xE9, "Web Forward"}, {0xEA, "Web Back"}, {0xEB, "My Computer"}, {0xEC, "Mail"},
    {0xED, "Media Select"},
};

// X11 key codes run from 8 to 255.
constexpr uint32_t kX11KeyCodes = 256;

}  // namespace

// Walks the table until the code matches. The result points at a string literal, so the caller
// must not free it and may keep it.
const char* KeyName(uint8_t code) {
    for (const auto& [key, name] : kNames)
        if (key == code) return name;
    // Code 0, which stands for no key, also ends here, so callers have to check for null before
    // they print.
    return nullptr;
}

// Marking codes in a table instead of collecting them directly gives both promises of the header:
// two native codes with the same key code set one flag, and the walk by index is ascending.
std::vector<uint8_t> KnownKeyCodes() {
    std::array<bool, 256> known{};
    // Native codes without a key return 0 and set known[0]. The uint8_t result cannot index past
    // the 256 flags.
    for (uint32_t native = 0; native < kX11KeyCodes; ++native) known[KeyCodeOfNative(native)] = true;
    std::vector<uint8_t> codes;
    // Starting at 1 leaves out the "no key" flag. The counter is an int because a uint8_t would
    // wrap from 255 to 0 and the loop would not end.
    for (int code = 1; code < 256; ++code)
        if (known[code]) codes.push_back(static_cast<uint8_t>(code));
    return codes;
}

}  // namespace platform
