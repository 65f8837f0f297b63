// The controllers steering a real character: what they read of it and the
// command operations they call.

#include "world/controller.h"
#include "services/game_clock.h"
#include "world/character.h"

cCharacterView cCharacterSteering::Look() const {
    const cCharacter& k = character_;
    cCharacterView view;
    view.dead = k.dead != 0;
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

void cCharacterSteering::Give(eCommand command) {
    cCharacter& k = character_;
    switch (command) {
        case eCommand::FaceLeft: k.FaceLeft(); break;
        case eCommand::FaceRight: k.FaceRight(); break;
        case eCommand::WalkLeft: k.WalkLeft(); break;
        case eCommand::WalkRight: k.WalkRight(); break;
        case eCommand::StopWalking: k.StopWalking(); break;
        case eCommand::StopMoving: k.StopMoving(); break;
        case eCommand::Jump: k.Jump(); break;
        case eCommand::Duck: k.Duck(); break;
        case eCommand::StandUp: k.StandUp(); break;
        case eCommand::DuckFaceLeft: k.DuckFaceLeft(); break;
        case eCommand::DuckFaceRight: k.DuckFaceRight(); break;
        case eCommand::AirFaceLeft: k.AirFaceLeft(); break;
        case eCommand::AirFaceRight: k.AirFaceRight(); break;
        case eCommand::AirLeft: k.AirLeft(); break;
        case eCommand::AirRight: k.AirRight(); break;
        case eCommand::JetpackOn: k.JetpackOn(); break;
        case eCommand::JetpackOff: k.JetpackOff(); break;
        case eCommand::JetFaceLeft: k.JetFaceLeft(); break;
        case eCommand::JetFaceRight: k.JetFaceRight(); break;
        case eCommand::JetLeft: k.JetLeft(); break;
        case eCommand::JetRight: k.JetRight(); break;
        case eCommand::FlyUp: k.FlyUp(); break;
        case eCommand::FlyDown: k.FlyDown(); break;
        case eCommand::Hover: k.Hover(); break;
        case eCommand::ClimbUp: k.ClimbUp(); break;
        case eCommand::ClimbDown: k.ClimbDown(); break;
        case eCommand::ClimbFaceLeft: k.ClimbFaceLeft(); break;
        case eCommand::ClimbFaceRight: k.ClimbFaceRight(); break;
        case eCommand::ClimbLeft: k.ClimbLeft(); break;
        case eCommand::ClimbRight: k.ClimbRight(); break;
        case eCommand::Fire: k.Fire(); break;
        case eCommand::FireUp: k.FireUp(); break;
        case eCommand::FireDown: k.FireDown(); break;
    }
}

void cKeyboard::Control(cCharacter* character) {
    if (!character) return;
    cCharacterSteering k(*character);
    Steer(k, StepInput());
}

void cMouse::Control(cCharacter* character) {
    if (!character) return;
    cCharacterSteering k(*character);
    Steer(k, StepInput());
}

void cJoystick::Control(cCharacter* character) {
    if (!character) return;
    cCharacterSteering k(*character);
    Steer(k, StepInput());
}
