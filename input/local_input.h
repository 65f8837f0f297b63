#pragma once
// The machine's own devices, read once at the top of every step into the
// step's input record: the keys of the keyboard sets, the mouse and the
// joysticks of the participants who play at this machine. Which key,
// button or stick direction means what is the settings' business and ends
// here: the record holds only what the person asked for.

#include <cstdint>
#include <vector>

#include "input/devices.h"
#include "services/game_setup.h"
#include "services/input_record.h"
#include "services/settings.h"

struct cLocalInput {
    uint8_t participants = 0;  // bit n: slot n plays at this machine
    // The last click of the mouse's primary button that may still be doubled.
    int32_t clickStep = 0;
    bool clickPending = false;
};
extern cLocalInput gLocalInput;

// The participants the settings select, each with the controller of its
// slot and its name.
std::vector<cParticipantSetup> SelectedParticipants();
// Begins a game at this machine: the participants the settings select,
// each with its controller. A joystick player plays with its slot's pad
// whenever there is one (ReadJoysticks follows the pads as they come and
// go); what the pads' menu buttons were pressed for before is forgotten.
std::vector<cParticipantSetup> BeginLocalInput();
void EndLocalInput();
// Reads every device of the participants once, as the input of this step:
// the keyboard, the mouse, and the joystick slots (ReadJoysticks), each
// playing slot's reading taken into the record, a slot without a pad as
// missing. A device that cannot be read gives nothing held and no motion.
void ReadLocalInput(int32_t step, cInputRecord& record);
// Whether a key is down in the last snapshot of the keyboard.
bool KeyHeld(int key);
void ResetLocalInput();
