#pragma once
// A stand-in for the character a controller steers: it shows a state that
// the test sets, records the commands in the order given, and follows the
// few commands that change what the controller looks at next (the jetpack,
// ducking), as the character does.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "input/devices.h"
#include "input/local_input.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "tests/support/game_test.h"
#include "world/controller.h"

class RecordingSteering : public cSteering {
public:
    cCharacterView Look() const override { return view; }
    void Give(eSteeringCommand command) override {
        commands.push_back(command);
        switch (command) {
            case eSteeringCommand::JetpackOn:
                if (fuel) view.jetpackOn = true;
                break;
            case eSteeringCommand::JetpackOff: view.jetpackOn = false; break;
            case eSteeringCommand::Duck:
                if (view.onGround) view.ducked = true;
                break;
            case eSteeringCommand::StandUp:
            case eSteeringCommand::FireUp: view.ducked = false; break;
            default: break;
        }
    }

    cCharacterView view;
    bool fuel = true;
    std::vector<eSteeringCommand> commands;
};

// The states of the movement table, as a character shows them.
inline cCharacterView OnGround() {
    cCharacterView v;
    v.onGround = true;
    return v;
}
inline cCharacterView Ducked() {
    cCharacterView v = OnGround();
    v.ducked = true;
    return v;
}
inline cCharacterView Flying() {
    cCharacterView v;
    v.jetpackOn = true;
    return v;
}
inline cCharacterView Climbing() {
    cCharacterView v;
    v.climbing = true;
    return v;
}
inline cCharacterView InTheAir() { return cCharacterView{}; }

using Commands = std::vector<eSteeringCommand>;

// Readable failures: the commands by name.
inline std::string Describe(const Commands& commands) {
    static constexpr const char* kNames[] = {
        "FaceLeft",      "FaceRight",     "WalkLeft",     "WalkRight",      "StopWalking",   "StopMoving",
        "Jump",          "Duck",          "StandUp",      "DuckFaceLeft",   "DuckFaceRight", "AirFaceLeft",
        "AirFaceRight",  "AirLeft",       "AirRight",     "JetpackOn",      "JetpackOff",    "JetFaceLeft",
        "JetFaceRight",  "JetLeft",       "JetRight",     "FlyUp",          "FlyDown",       "Hover",
        "ClimbUp",       "ClimbDown",     "ClimbFaceLeft", "ClimbFaceRight", "ClimbLeft",    "ClimbRight",
        "Fire",          "FireUp",        "FireDown"};
    std::string text;
    for (eSteeringCommand c : commands) {
        if (!text.empty()) text += ' ';
        text += kNames[static_cast<int>(c)];
    }
    return "[" + text + "]";
}

// A test on the headless machine: the devices are read into the step's
// record as the play loop reads them, and a controller steers from its
// participant's part of it.
class ControllerTest : public GameTest {
protected:
    void TearDown() override {
        cList::DeleteAll(gLists.controller);
        EndLocalInput();
        ReleaseMouseDevice();
        EndInput();
        GameTest::TearDown();
    }
    // Begins a game of these participants at this machine, reading the
    // keyboard, the mouse and the pads found.
    void Begin(std::initializer_list<int> slots) {
        gSettings.playerSelected.fill(false);
        for (int slot : slots) gSettings.playerSelected[slot] = true;
        StartInput();
        CreateMouseDevice();
        BeginLocalInput();
    }
    // The devices read at the top of the next step.
    cInputRecord Read() {
        cInputRecord record;
        ReadLocalInput(++step, record);
        return record;
    }
    // Steps go by in which the devices are not looked at.
    void Skip(int steps) { step += steps; }

    int32_t step = 1000;
};
