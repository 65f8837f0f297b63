#pragma once
// The input devices the controllers read: the keyboard shared by all
// keyboard sets with its double-press bookkeeping, the mouse of one run of
// play, and the joystick slots with the devices they use, which follow the
// pads as they are plugged in and pulled out.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/input.h"

inline constexpr int kKeyCount = 256;
inline constexpr int kKeyEventBuffer = 32;

using cJoystickIdentity = std::array<uint8_t, 16>;

// What a joystick slot reads in a frame. A slot without a device reads as
// a stick at rest with no button held, so that its player stands still.
struct cJoystickReading {
    bool connected = false;
    platform::JoystickState state;
};

struct cJoystickPort {
    int handle = -1;  // the platform's, while a device is open
    std::optional<cJoystickIdentity> opened;  // the device the handle was asked for
    cJoystickReading reading;
};

struct cInputDevices {
    // The keyboard device, from the start of the program to its end.
    platform::Keyboard* keyboard = nullptr;
    // The mouse device, during one run of play only.
    platform::Mouse* mouse = nullptr;

    // Bit 7 set while the key is down, as of the last reading.
    std::array<uint8_t, kKeyCount> keyState{};
    // Set when a key was pressed twice within kDoublePressSteps steps;
    // cleared by its user.
    std::array<int32_t, kKeyCount> doublePress{};
    // The step of the last press that did not complete a double press; 0
    // after a double press. Presses are timed by the step they are read
    // in, not by the device's clock, so that a double press means the same
    // in every game however its frames fall.
    std::array<int32_t, kKeyCount> pressStep{};
    // Whether pressStep holds a press that may still be doubled.
    std::array<bool, kKeyCount> pressPending{};

    // The attached device each joystick slot uses, if any.
    std::array<std::optional<cJoystickIdentity>, 4> joystickIdentity{};
    // The device each slot has open and what it read in this frame.
    std::array<cJoystickPort, 4> joystickPort{};
    // The joysticks' plugging number as last seen (platform::Joysticks).
    uint32_t joystickPlugging = 0;
    // The pads' menu buttons (platform::PadMenuButton) held at the last
    // reading, and those pressed since they were last taken.
    uint8_t padMenuHeld = 0;
    uint8_t padMenuPressed = 0;
    // Whether a slot's device was found but could not be opened, which is
    // told once in a run.
    std::array<bool, 4> openFailureTold{};
};
extern cInputDevices gInput;

// Program start, once the settings were loaded and the main window exists:
// takes the keyboard device, clears the keyboard tables and finds the
// joysticks. A machine without a keyboard is a fatal error.
void StartInput();
// Program end: lets the keyboard go, closes the joysticks and forgets them.
void EndInput();

// Play: the mouse device is created and acquired when a run starts, is
// acquired again in every frame (it is lost when the window loses the
// focus) and is let go when the run ends.
void CreateMouseDevice();
void AcquireMouseDevice();
void ReleaseMouseDevice();

// Takes the keyboard snapshot and its buffered presses, as presses of this
// step, into the tables. A failed read is retried once after acquiring the
// keyboard; when that fails too, the tables are cleared (every key reads
// up) and false is returned.
bool ReadKeyboard(int32_t step);
// Whether a press of this step makes a double press with the pending one;
// books it either way.
bool BookPress(int32_t step, int32_t& pendingStep, bool& pending);
void ClearKeyboardTables();
// Forgets the double press and the pending press of one key.
void ForgetKeyPresses(int key);

// Gives each joystick slot its device, at program start: a device used
// before finds its slot by name; a new one takes the first slot without a
// device, with the default buttons. Two devices of the same name take a
// slot each, where going by the name alone would leave the second one
// without: that way both of their players can play.
void FindJoysticks();

// Reads every joystick slot once, into gInput.joystickPort: done once a
// frame of play (and by the menus), before anything looks at a joystick.
// First follows the plugging: a device pulled out leaves its slot, which
// keeps its name and buttons; a device plugged in finds its slot by name,
// else takes the first slot without a device whose participant plays,
// else the first slot without a device. Then it opens what the slots are
// to use and reads them; a slot without a device reads at rest. The menu
// buttons pressed on any slot's pad add up in gInput.padMenuPressed.
void ReadJoysticks();
// The menu buttons pressed on the pads since the last call.
uint8_t TakePadMenuPresses();
// Closes the slots' devices (they open again at the next reading).
void CloseJoysticks();

void ResetInputDevices();
