#pragma once
// What the people ask of the game in one step, for every participant at
// once: the only way input enters the world. At the top of each step the
// play loop takes one record from its source (the machine's own devices, a
// replay, another machine) and the controllers steer from it alone, so
// the world cannot tell where a record came from.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/byte_codec.h"

inline constexpr int kMostParticipants = 8;

// A participant's buttons, one bit each. Keyboard sets and joysticks:
inline constexpr uint8_t kInputLeft = 1 << 0;
inline constexpr uint8_t kInputRight = 1 << 1;
inline constexpr uint8_t kInputUp = 1 << 2;
inline constexpr uint8_t kInputDown = 1 << 3;
inline constexpr uint8_t kInputFire = 1 << 4;
// Keyboard: Up pressed twice in quick succession, in this step. Joystick:
// the Jetpack button held.
inline constexpr uint8_t kInputJetpack = 1 << 5;
// Joystick: the Mine button held.
inline constexpr uint8_t kInputMine = 1 << 6;
// The mouse:
inline constexpr uint8_t kInputPrimary = 1 << 0;      // the button that walks (left, unless reversed)
inline constexpr uint8_t kInputSecondary = 1 << 1;    // the button that fires
inline constexpr uint8_t kInputDoubleClick = 1 << 2;  // the primary button clicked twice, in this step
// Every bit a participant's buttons may hold.
inline constexpr uint8_t kInputButtons = 0x7F;

// Commands to the whole game, each for the one step it was given in.
inline constexpr uint8_t kCommandPause = 1 << 0;   // pauses, or resumes a paused game
inline constexpr uint8_t kCommandResume = 1 << 1;  // resumes a paused game
inline constexpr uint8_t kCommandEscape = 1 << 2;  // ends the game
inline constexpr uint8_t kCommands = 0x07;

// Presses of the same key or button at most this many steps apart (300 ms)
// make a double press.
inline constexpr int kDoublePressSteps = 18;

// The mouse's pointer offset is held within 150 counts either way, so a
// step's motion beyond twice that changes nothing more; it is held there.
inline constexpr int kMostMouseMotion = 300;

struct cParticipantInput {
    uint8_t buttons = 0;
    int16_t dx = 0;  // the mouse's motion in this step, in counts
    int16_t dy = 0;  // downward
    // A joystick slot without a pad in this step (none was plugged in, or
    // it was pulled out): nothing held, and its panel says so.
    bool noDevice = false;
    bool operator==(const cParticipantInput&) const = default;
};

struct cInputRecord {
    std::array<cParticipantInput, kMostParticipants> participants{};
    uint8_t commands = 0;
    bool operator==(const cInputRecord&) const = default;
};

// The record of the step the world is running.
extern cInputRecord gStepInput;
void ResetStepInput();

// One participant in a byte or a few: the buttons, with bit 7 set when a
// byte of what else there is follows (bit 0: sideways motion, bit 1:
// downward motion, each a zigzagged varint after it; bit 2: no device). A
// resting mouse, a keyboard set and a joystick take one byte, a mouse
// moving along one axis three, along both at most six, a missing pad two.
inline constexpr size_t kMostParticipantBytes = 6;
void EncodeParticipantInput(const cParticipantInput& input, cByteWriter& out);
// Fails for bits no participant has, an empty byte of what else there is,
// motion that is zero or beyond kMostMouseMotion, or a missing device with
// buttons held or motion: every input has exactly one form.
bool DecodeParticipantInput(cByteReader& in, cParticipantInput& input);

// A whole record for the participants in the mask (bit n: participant n):
// the commands byte, then each of them in turn.
void EncodeInputRecord(const cInputRecord& record, uint8_t participants, cByteWriter& out);
bool DecodeInputRecord(cByteReader& in, uint8_t participants, cInputRecord& record);
