#include "platform/qt/key_codes.h"

#include <QtCore/qnamespace.h>

#include <array>
#include <utility>

namespace platform {

namespace {

// X11 key codes are Linux input codes plus 8.
constexpr uint32_t kX11Offset = 8;

// Linux input codes beyond the first 88, which equal the scan codes of the
// PC keyboard: the extended keys and a few of the national and media keys.
constexpr std::pair<uint16_t, uint8_t> kExtendedInputCodes[] = {
    {89, 0x73},   // Japanese Ro
    {90, 0x70},   // Katakana
    {92, 0x79},   // Henkan (convert)
    {94, 0x7B},   // Muhenkan (no convert)
    {95, 0xB3},   // keypad Japanese comma
    {96, 0x9C},   // keypad Enter
    {97, 0x9D},   // right Ctrl
    {98, 0xB5},   // keypad /
    {99, 0xB7},   // Print Screen / SysRq
    {100, 0xB8},  // right Alt
    {102, 0xC7},  // Home
    {103, 0xC8},  // up arrow
    {104, 0xC9},  // Page Up
    {105, 0xCB},  // left arrow
    {106, 0xCD},  // right arrow
    {107, 0xCF},  // End
    {108, 0xD0},  // down arrow
    {109, 0xD1},  // Page Down
    {110, 0xD2},  // Insert
    {111, 0xD3},  // Delete
    {113, 0xA0},  // mute
    {114, 0xAE},  // volume down
    {115, 0xB0},  // volume up
    {116, 0xDE},  // power
    {117, 0x8D},  // keypad =
    {119, 0xC5},  // Pause
    {121, 0xB3},  // keypad comma
    {124, 0x7D},  // Yen
    {125, 0xDB},  // left Windows key
    {126, 0xDC},  // right Windows key
    {127, 0xDD},  // menu key
    {142, 0xDF},  // sleep
    {143, 0xE3},  // wake
    {163, 0x99},  // next track
    {164, 0xA2},  // play/pause
    {165, 0x90},  // previous track
    {166, 0xA4},  // stop
    {183, 0x64},  // F13
    {184, 0x65},  // F14
    {185, 0x66},  // F15
};

// Keys by their Qt name, for events without a native code. Letters and
// digits are placed by the US layout.
constexpr std::pair<int, uint8_t> kQtKeys[] = {
    {Qt::Key_Escape, 1},        {Qt::Key_1, 2},           {Qt::Key_2, 3},
    {Qt::Key_3, 4},             {Qt::Key_4, 5},           {Qt::Key_5, 6},
    {Qt::Key_6, 7},             {Qt::Key_7, 8},           {Qt::Key_8, 9},
    {Qt::Key_9, 10},            {Qt::Key_0, 11},          {Qt::Key_Minus, 12},
    {Qt::Key_Equal, 13},        {Qt::Key_Backspace, 14},  {Qt::Key_Tab, 15},
    {Qt::Key_Backtab, 15},      {Qt::Key_Q, 16},          {Qt::Key_W, 17},
    {Qt::Key_E, 18},            {Qt::Key_R, 19},          {Qt::Key_T, 20},
    {Qt::Key_Y, 21},            {Qt::Key_U, 22},          {Qt::Key_I, 23},
    {Qt::Key_O, 24},            {Qt::Key_P, 25},          {Qt::Key_BracketLeft, 26},
    {Qt::Key_BracketRight, 27}, {Qt::Key_Return, 28},     {Qt::Key_Control, 29},
    {Qt::Key_A, 30},            {Qt::Key_S, 31},          {Qt::Key_D, 32},
    {Qt::Key_F, 33},            {Qt::Key_G, 34},          {Qt::Key_H, 35},
    {Qt::Key_J, 36},            {Qt::Key_K, 37},          {Qt::Key_L, 38},
    {Qt::Key_Semicolon, 39},    {Qt::Key_Apostrophe, 40}, {Qt::Key_QuoteLeft, 41},
    {Qt::Key_Shift, 42},        {Qt::Key_Backslash, 43},  {Qt::Key_Z, 44},
    {Qt::Key_X, 45},            {Qt::Key_C, 46},          {Qt::Key_V, 47},
    {Qt::Key_B, 48},            {Qt::Key_N, 49},          {Qt::Key_M, 50},
    {Qt::Key_Comma, 51},        {Qt::Key_Period, 52},     {Qt::Key_Slash, 53},
    {Qt::Key_Asterisk, 55},     {Qt::Key_Alt, 56},        {Qt::Key_Space, 57},
    {Qt::Key_CapsLock, 58},     {Qt::Key_F1, 59},         {Qt::Key_F2, 60},
    {Qt::Key_F3, 61},           {Qt::Key_F4, 62},         {Qt::Key_F5, 63},
    {Qt::Key_F6, 64},           {Qt::Key_F7, 65},         {Qt::Key_F8, 66},
    {Qt::Key_F9, 67},           {Qt::Key_F10, 68},        {Qt::Key_NumLock, 69},
    {Qt::Key_ScrollLock, 70},   {Qt::Key_Plus, 78},       {Qt::Key_F11, 87},
    {Qt::Key_F12, 88},          {Qt::Key_F13, 0x64},      {Qt::Key_F14, 0x65},
    {Qt::Key_F15, 0x66},        {Qt::Key_Enter, 0x9C},    {Qt::Key_Print, 0xB7},
    {Qt::Key_SysReq, 0xB7},     {Qt::Key_AltGr, 0xB8},    {Qt::Key_Pause, 0xC5},
    {Qt::Key_Home, 0xC7},       {Qt::Key_Up, 0xC8},       {Qt::Key_PageUp, 0xC9},
    {Qt::Key_Left, 0xCB},       {Qt::Key_Right, 0xCD},    {Qt::Key_End, 0xCF},
    {Qt::Key_Down, 0xD0},       {Qt::Key_PageDown, 0xD1}, {Qt::Key_Insert, 0xD2},
    {Qt::Key_Delete, 0xD3},     {Qt::Key_Meta, 0xDB},     {Qt::Key_Menu, 0xDD},
    // The shifted symbols of the US layout name the key they are on.
    {Qt::Key_Exclam, 2},        {Qt::Key_At, 3},          {Qt::Key_NumberSign, 4},
    {Qt::Key_Dollar, 5},        {Qt::Key_Percent, 6},     {Qt::Key_AsciiCircum, 7},
    {Qt::Key_Ampersand, 8},     {Qt::Key_ParenLeft, 10},  {Qt::Key_ParenRight, 11},
    {Qt::Key_Underscore, 12},   {Qt::Key_BraceLeft, 26},  {Qt::Key_BraceRight, 27},
    {Qt::Key_Colon, 39},        {Qt::Key_QuoteDbl, 40},   {Qt::Key_AsciiTilde, 41},
    {Qt::Key_Bar, 43},          {Qt::Key_Less, 51},       {Qt::Key_Greater, 52},
    {Qt::Key_Question, 53},
};

// Desktop virtual key numbers of the keys that are not letters or digits.
constexpr std::pair<int, int> kVirtualKeys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},   {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},      {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},       {Qt::Key_Left, 37},      {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_Print, 44},     {Qt::Key_SysReq, 44},   {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},     {Qt::Key_Meta, 91},      {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Clear, 12},
};

// Desktop virtual key numbers of the punctuation and keypad keys, by where
// they are: what they carry depends on the layout (and on Shift), the
// number does not.
constexpr std::pair<uint8_t, int> kVirtualKeysByPosition[] = {
    {12, 189},  {13, 187},  {26, 219},  {27, 221},  {39, 186},  {40, 222},  // - = [ ] ; '
    {41, 192},  {43, 220},  {51, 188},  {52, 190},  {53, 191},  {86, 226},  // ` \ , . / and the key beside left Shift
    {55, 106},  {74, 109},  {78, 107},  {83, 110},  {0xB5, 111},            // keypad * - + . /
    {0xDC, 92},                                                             // right Windows key
};

// The keypad's digit keys, by position: 0 to 9.
constexpr uint8_t kKeypadDigits[] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};

// Letters and digits by key position, for layouts whose keys carry other
// characters: the desktop still numbers them by their Latin letter.
constexpr char kPositionCharacters[] =
    "\0\0"
    "1234567890\0\0\0\0"   // 2..15
    "QWERTYUIOP\0\0\0\0"   // 16..29
    "ASDFGHJKL\0\0\0\0\0"  // 30..43
    "ZXCVBNM";             // 44..50

}  // namespace

uint8_t KeyCodeOfNative(uint32_t x11KeyCode) {
    if (x11KeyCode <= kX11Offset) return 0;
    const uint32_t input = x11KeyCode - kX11Offset;
    if (input <= 83 || (input >= 86 && input <= 88)) return static_cast<uint8_t>(input);
    for (const auto& [code, key] : kExtendedInputCodes)
        if (code == input) return key;
    return 0;
}

uint8_t KeyCodeOfQtKey(int qtKey) {
    for (const auto& [name, key] : kQtKeys)
        if (name == qtKey) return key;
    return 0;
}

uint8_t KeyCodeOfEvent(uint32_t x11KeyCode, int qtKey) {
    const uint8_t key = KeyCodeOfNative(x11KeyCode);
    return key ? key : KeyCodeOfQtKey(qtKey);
}

int VirtualKeyOfEvent(uint32_t x11KeyCode, int qtKey) {
    const uint8_t key = KeyCodeOfEvent(x11KeyCode, qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // With Num Lock the keypad gives digits, which have numbers of their own.
        for (int digit = 0; digit < 10; ++digit)
            if (key == kKeypadDigits[digit] && KeyCodeOfNative(x11KeyCode) == key) return 96 + digit;
        return qtKey;  // Qt numbers these by their ASCII code, as the desktop does
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    if (key < sizeof kPositionCharacters - 1 && kPositionCharacters[key]) return kPositionCharacters[key];
    for (const auto& [name, virtualKey] : kVirtualKeys)
        if (name == qtKey) return virtualKey;
    for (const auto& [position, virtualKey] : kVirtualKeysByPosition)
        if (position == key) return virtualKey;
    return 0;
}

}  // namespace platform
