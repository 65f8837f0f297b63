#pragma once
// The input devices the controllers read: the keyboard shared by all
// keyboard sets with its double-press bookkeeping, the mouse of one run of
// play, and the joystick slots with the devices found for them at start.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/input.h"

inline constexpr int kKeyCount = 256;
inline constexpr int kKeyEventBuffer = 32;
// Two presses of a key at most this far apart make a double press.
inline constexpr uint32_t kDoublePressMilliseconds = 300;

using cJoystickIdentity = std::array<uint8_t, 16>;

struct cInputDevices {
    // The keyboard device, from the start of the program to its end.
    platform::Keyboard* keyboard = nullptr;
    // The mouse device, during one run of play only.
    platform::Mouse* mouse = nullptr;

    // Bit 7 set while the key is down, as of the last reading.
    std::array<uint8_t, kKeyCount> keyState{};
    // Set when a key was pressed twice within 300 ms; cleared by its user.
    std::array<int32_t, kKeyCount> doublePress{};
    // The time of the last press that did not complete a double press; 0
    // after a double press.
    std::array<uint32_t, kKeyCount> pressTime{};
    // Whether pressTime holds a press that may still be doubled. A first
    // press soon after the clock's start must not pair with a time of 0.
    std::array<bool, kKeyCount> pressPending{};

    // The attached device each joystick slot uses this run, if any.
    std::array<std::optional<cJoystickIdentity>, 4> joystickIdentity{};
    // Whether a slot's device was found but could not be opened, which is
    // told once in a run.
    std::array<bool, 4> openFailureTold{};
};
extern cInputDevices gInput;

// Program start, once the settings were loaded and the main window exists:
// takes the keyboard device, clears the keyboard tables and finds the
// joysticks. A machine without a keyboard is a fatal error.
void StartInput();
// Program end: lets the keyboard go and forgets the joysticks.
void EndInput();

// Play: the mouse device is created and acquired when a run starts, is
// acquired again in every frame (it is lost when the window loses the
// focus) and is let go when the run ends.
void CreateMouseDevice();
void AcquireMouseDevice();
void ReleaseMouseDevice();

// Takes the keyboard snapshot and its buffered presses into the tables. A
// failed read is retried once after acquiring the keyboard; when that fails
// too, the tables are cleared (every key reads up) and false is returned.
bool ReadKeyboard();
void ClearKeyboardTables();
// Forgets the double press and the pending press of one key.
void ForgetKeyPresses(int key);

// Gives each joystick slot its device: a device used before finds its slot
// by name; a new one takes the first slot without a device, with the
// default buttons. Two devices of the same name take a slot each, where
// going by the name alone would leave the second one without: that way both
// of their players can play.
void FindJoysticks();

void ResetInputDevices();
