// The controllers steering a real character: what they read of it and the
// command operations they call.

#include "world/controller.h"
#include "services/game_clock.h"
#include "world/character.h"

// Copies the character's state by value, so a view is stale as soon as a command has changed the
// character; callers look again after giving one.
cCharacterView cCharacterSteering::Look() const {
    const cCharacter& k = character_;
    cCharacterView view;
    view.dead = k.dead != 0;
    // The end tick itself is already free: with stunnedUntil at 500, tick 499 is stunned and tick
    // 500 is not.
    view.stunned = ReadTicks() < k.stunnedUntil;
    view.captured = static_cast<bool>(k.capturedBy);
    view.onGround = k.onGround != 0;
    view.ducked = k.ducked != 0;
    view.climbing = k.climbing != 0;
    view.jetpackOn = k.jetpackOn != 0;
    view.x = k.x;
    view.y = k.y;
    return view;
}

// Passes each command straight to the operation of the same name without testing the character's
// state. Choosing a command that fits the state is up to the caller, which does so through
// MovementStateOf. A value without a case does nothing.
void cCharacterSteering::Give(eSteeringCommand command) {
    cCharacter& k = character_;
    switch (command) {
        case eSteeringCommand::FaceLeft: k.FaceLeft(); break;
        case eSteeringCommand::FaceRight: k.FaceRight(); break;
        case eSteeringCommand::WalkLeft: k.WalkLeft(); break;
        case eSteeringCommand::WalkRight: k.WalkRight(); break;
        case eSteeringCommand::StopWalking: k.StopWalking(); break;
        case eSteeringCommand::StopMoving: k.StopMoving(); break;
        case eSteeringCommand::Jump: k.Jump(); break;
        case eSteeringCommand::Duck: k.Duck(); break;
        case eSteeringCommand::StandUp: k.StandUp(); break;
        case eSteeringCommand::DuckFaceLeft: k.DuckFaceLeft(); break;
        case eSteeringCommand::DuckFaceRight: k.DuckFaceRight(); break;
        case eSteeringCommand::AirFaceLeft: k.AirFaceLeft(); break;
        case eSteeringCommand::AirFaceRight: k.AirFaceRight(); break;
        case eSteeringCommand::AirLeft: k.AirLeft(); break;
        case eSteeringCommand::AirRight: k.AirRight(); break;
        case eSteeringCommand::JetpackOn: k.JetpackOn(); break;
        case eSteeringCommand::JetpackOff: k.JetpackOff(); break;
        case eSteeringCommand::JetFaceLeft: k.JetFaceLeft(); break;
        case eSteeringCommand::JetFaceRight: k.JetFaceRight(); break;
        case eSteeringCommand::JetLeft: k.JetLeft(); break;
        case eSteeringCommand::JetRight: k.JetRight(); break;
        case eSteeringCommand::FlyUp: k.FlyUp(); break;
        case eSteeringCommand::FlyDown: k.FlyDown(); break;
        case eSteeringCommand::Hover: k.Hover(); break;
        case eSteeringCommand::ClimbUp: k.ClimbUp(); break;
        case eSteeringCommand::ClimbDown: k.ClimbDown(); break;
        case eSteeringCommand::ClimbFaceLeft: k.ClimbFaceLeft(); break;
        case eSteeringCommand::ClimbFaceRight: k.ClimbFaceRight(); break;
        case eSteeringCommand::ClimbLeft: k.ClimbLeft(); break;
        case eSteeringCommand::ClimbRight: k.ClimbRight(); break;
        case eSteeringCommand::Fire: k.Fire(); break;
        case eSteeringCommand::FireUp: k.FireUp(); break;
        case eSteeringCommand::FireDown: k.FireDown(); break;
    }
}

// The null test comes first because the wrapper holds a reference. The wrapper lives only for this
// call, so it never outlasts the character.
void cKeyboard::Control(cCharacter* character) {
    if (!character) return;
    cCharacterSteering k(*character);
    Steer(k, StepInput());
}

// Without a character the step's pointer movement is not added to the offsets, and a double click
// in it is not remembered.
void cMouse::Control(cCharacter* character) {
    if (!character) return;
    cCharacterSteering k(*character);
    Steer(k, StepInput());
}

// Without a character Steer does not run, so hasDevice, and with it LacksDevice, keeps the answer
// of the last step that had one.
void cJoystick::Control(cCharacter* character) {
    if (!character) return;
    cCharacterSteering k(*character);
    Steer(k, StepInput());
}
