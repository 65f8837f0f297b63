#pragma once
// The machine's own devices, read once at the top of every step into the
// step's input record: the keys of the keyboard sets, the mouse and the
// joysticks of the participants who play at this machine. Which key,
// button or stick direction means what is the settings' business and ends
// here: the record holds only what the person asked for.

#include <array>
#include <cstdint>
#include <vector>

#include "input/devices.h"
#include "services/game_setup.h"
#include "services/input_record.h"
#include "services/settings.h"

struct cLocalInput {
    uint8_t participants = 0;  // bit n: slot n plays at this machine
    // Per joystick slot: the platform's handle while it is open, or -1.
    std::array<int, kJoystickSlots> joystick{-1, -1, -1, -1};
    std::array<cJoystickIdentity, kJoystickSlots> identity{};
    // The last click of the mouse's primary button that may still be doubled.
    int32_t clickStep = 0;
    bool clickPending = false;
};
extern cLocalInput gLocalInput;

// The participants the settings select, each with the controller of its
// slot and its name.
std::vector<cParticipantSetup> SelectedParticipants();
// Begins a game at this machine: the participants the settings select,
// each with its controller. A joystick player's pad is opened here; one
// whose pad is not attached plays with none and stands still, and one
// whose pad is attached but will not open is told once in a run with the
// warning "Joystick %d (%s) cannot be opened; its player will stand still.".
std::vector<cParticipantSetup> BeginLocalInput();
// Closes the pads again.
void EndLocalInput();
// Reads every device of the participants once, as the input of this step.
// A device that cannot be read gives nothing held and no motion.
void ReadLocalInput(int32_t step, cInputRecord& record);
// Whether a key is down in the last snapshot of the keyboard.
bool KeyHeld(int key);
void ResetLocalInput();
