/*
 * Turns one participant's input for a step into commands for its character. Control fetches the
 * record through StepInput and hands it to Steer, which deals with stopped characters, shots,
 * capture and the jetpack in that order, and leaves movement to a table chosen by the character's
 * state. Keyboard and joystick reduce their buttons to the same directions, while the mouse adds
 * up offsets that last from step to step and derives its flags from them. Shots come before the
 * capture test, so a captured character can still fire but not move.
 */
#include "world/controller.h"

#include <algorithm>

#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/game_setup.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/game_assets.h"

namespace {

// What the keys or the stick ask for in this step.
struct cDirections {
    bool left = false, right = false, up = false, down = false, fire = false;
};

// Keyboard and joystick share the movement table; only a stick pulled down
// while flying flies down, where the keyboard's Down switches the jetpack
// off. In each state a line of tests gives at most one command.
void MoveByState(cSteering& k, const cDirections& d, bool flyDown) {
    using C = eSteeringCommand;
    // The state is read once, after any jetpack command of this step, and the chosen case then
    // runs to its end even if its own commands change the state.
    switch (MovementStateOf(k.Look())) {
        case eMovementState::Ground:
            // Left wins when both sides are held. With neither held the stop command is given, so
            // releasing a key ends the walk.
            k.Give(d.left ? C::WalkLeft : d.right ? C::WalkRight : C::StopWalking);
            // Up together with Fire is an upward shot, already given by the caller, so it must not
            // also make the character jump.
            if (d.up && !d.fire)
                k.Give(C::Jump);
            else if (d.down)
                k.Give(C::Duck);
            break;
        case eMovementState::Ducked:
            if (!d.down) k.Give(C::StandUp);
            if (d.left)
                k.Give(C::DuckFaceLeft);
            else if (d.right)
                k.Give(C::DuckFaceRight);
            break;
        case eMovementState::Jetpack:
            k.Give(d.up ? C::FlyUp : d.down ? (flyDown ? C::FlyDown : C::JetpackOff) : C::Hover);
            k.Give(d.left ? C::JetLeft : d.right ? C::JetRight : C::StopMoving);
            break;
        case eMovementState::Climbing:
            k.Give(d.up ? C::ClimbUp : d.down ? C::ClimbDown : C::Hover);
            k.Give(d.left ? C::ClimbLeft : d.right ? C::ClimbRight : C::StopMoving);
            break;
        case eMovementState::Air:
            k.Give(d.left ? C::AirLeft : d.right ? C::AirRight : C::StopMoving);
            break;
    }
}

// The mouse's flags: a small offset only turns, the walking range with the
// primary button moves.
struct cMouseFlags {
    bool left = false, right = false, up = false, down = false;
    bool goLeft = false, goRight = false, goUp = false, goDown = false;
};

// Turning and moving are separate commands here. An offset of 60 to the right only faces right;
// 120 with the primary button held faces right and then walks right. The walking range lies beyond
// the turning range, so a go flag to a side always comes with the turn flag to that side.
void MoveMouseByState(cSteering& k, const cMouseFlags& f) {
    using C = eSteeringCommand;
    switch (MovementStateOf(k.Look())) {
        case eMovementState::Ground:
            if (f.left)
                k.Give(C::FaceLeft);
            else if (f.right)
                k.Give(C::FaceRight);
            k.Give(f.goLeft ? C::WalkLeft : f.goRight ? C::WalkRight : C::StopWalking);
            if (f.goUp)
                k.Give(C::Jump);
            else if (f.down)
                k.Give(C::Duck);
            break;
        case eMovementState::Ducked:
            // The pointer's height alone holds the duck, with no button needed; raising it back to
            // the walk range or above stands the character up.
            if (!f.down) k.Give(C::StandUp);
            if (f.left)
                k.Give(C::DuckFaceLeft);
            else if (f.right)
                k.Give(C::DuckFaceRight);
            break;
        case eMovementState::Jetpack:
            // Flying up needs the primary button, but a low pointer switches the jetpack off
            // without it. Climbing down, in contrast, needs the button.
            k.Give(f.goUp ? C::FlyUp : f.down ? C::JetpackOff : C::Hover);
            if (f.left)
                k.Give(C::JetFaceLeft);
            else if (f.right)
                k.Give(C::JetFaceRight);
            k.Give(f.goLeft ? C::JetLeft : f.goRight ? C::JetRight : C::StopMoving);
            break;
        case eMovementState::Climbing:
            k.Give(f.goUp ? C::ClimbUp : f.goDown ? C::ClimbDown : C::Hover);
            if (f.left)
                k.Give(C::ClimbFaceLeft);
            else if (f.right)
                k.Give(C::ClimbFaceRight);
            k.Give(f.goLeft ? C::ClimbLeft : f.goRight ? C::ClimbRight : C::StopMoving);
            break;
        case eMovementState::Air:
            if (f.left)
                k.Give(C::AirFaceLeft);
            else if (f.right)
                k.Give(C::AirFaceRight);
            k.Give(f.goLeft ? C::AirLeft : f.goRight ? C::AirRight : C::StopMoving);
            break;
    }
}

// Fire with a direction: up fires upward, down with a side lays a mine.
void FireByDirection(cSteering& k, bool up, bool down, bool sideways) {
    // Up wins over down, and down without a side is a plain shot.
    if (up)
        k.Give(eSteeringCommand::FireUp);
    else if (down && sideways)
        k.Give(eSteeringCommand::FireDown);
    else
        k.Give(eSteeringCommand::Fire);
}

// What a controller without a participant steers from.
const cParticipantInput kNoInput{};

// Capture is left out on purpose of this test, since it stops movement but not shots; each Steer
// tests it after firing.
bool Stopped(const cCharacterView& v) { return v.dead || v.stunned; }

int Clamped(int value) { return std::clamp(value, -kMousePointerRange, kMousePointerRange); }

}  // namespace

// The order of the tests decides when several flags are set. A character on the ground with its
// jetpack on counts as Ground unless it is climbing, ducking wins over jetpack and climbing, and
// the jetpack wins over climbing.
eMovementState MovementStateOf(const cCharacterView& k) {
    if (k.onGround && !k.climbing) return k.ducked ? eMovementState::Ducked : eMovementState::Ground;
    if (k.ducked) return eMovementState::Ducked;
    if (k.jetpackOn) return eMovementState::Jetpack;
    if (k.climbing) return eMovementState::Climbing;
    return eMovementState::Air;
}

// --- base --------------------------------------------------------------------

cController::cController(int participant) : cDisplayable(nullptr), slot(participant) { InsertLast(&gLists.controller); }

void cController::Reset() {}

void cController::Control(cCharacter*) {}

const cParticipantInput& cController::StepInput() const {
    // A slot outside the record, such as the default -1, reads as no input. Both results have
    // static storage, so the returned reference stays valid.
    return slot >= 0 && slot < kMostParticipants ? gStepInput.participants[static_cast<size_t>(slot)] : kNoInput;
}

namespace {

bool Held(const cParticipantInput& input, uint8_t bit) { return (input.buttons & bit) != 0; }

cDirections DirectionsOf(const cParticipantInput& input) {
    // The values are matched by position, so their order must follow the fields of cDirections.
    return {Held(input, kInputLeft), Held(input, kInputRight), Held(input, kInputUp), Held(input, kInputDown),
            Held(input, kInputFire)};
}

}  // namespace

// --- keyboard ----------------------------------------------------------------

void cKeyboard::Steer(cSteering& k, const cParticipantInput& input) {
    if (Stopped(k.Look())) {
        Reset();
        return;
    }
    const cDirections d = DirectionsOf(input);
    if (d.fire) FireByDirection(k, d.up, d.down, d.left || d.right);
    // Looks again because the shot above may have changed the character.
    if (k.Look().captured) {
        Reset();
        return;
    }
    // Up pressed twice: the double press belongs to the step it came in,
    // so one that the character could not take is gone.
    if (Held(input, kInputJetpack)) k.Give(eSteeringCommand::JetpackOn);
    MoveByState(k, d, false);
}

// --- mouse -------------------------------------------------------------------

cMouse::cMouse(int participant) : cController(participant) {
    const cImage* pointer = gAssets.icons[kInGamePointer].get();
    if (pointer && pointer->bitmap) SetImage(pointer);
    cMouse::Reset();
}

void cMouse::Reset() {
    offsetX = 0;
    offsetY = 0;
    jetpackRequest = 0;
}

void cMouse::MovePointer(int kx, int ky) {
    // Scales counts to pixels in whole numbers: an offset of 150 gives 150 * 50 / 150 = 50 pixels,
    // and one of 2 gives 0.
    const int px = kx + offsetX * kPointerReach / kMousePointerRange;
    // The offset counts downward while y grows upward, hence the minus. With the lift, offsets of
    // 150 and -150 put the pointer at ky - 30 and ky + 70.
    const int py = ky - offsetY * kPointerReach / kMousePointerRange + kPointerLift;
    if (px == x && py == y) return;
    // The rectangle is marked both before and after the move, so that the old place is redrawn as
    // well as the new one.
    if (image && surface) surface->MarkDirty(left, top, right, bottom);
    SetPosition(px, py);
    if (image && surface) surface->MarkDirty(left, top, right, bottom);
}

void cMouse::Steer(cSteering& k, const cParticipantInput& input) {
    // Movement past the limit is dropped, not saved up: 140 + 30 becomes 150, and a following -10
    // gives 140 at once.
    offsetX = Clamped(offsetX + input.dx);
    offsetY = Clamped(offsetY + input.dy);
    const bool primary = Held(input, kInputPrimary);
    const bool secondary = Held(input, kInputSecondary);
    if (Held(input, kInputDoubleClick)) jetpackRequest = 1;

    const int ox = offsetX, oy = offsetY;
    cMouseFlags f;
    f.left = ox < -kMouseTurnRange;
    f.right = ox > kMouseTurnRange;
    f.up = oy < -kMouseWalkRange;
    f.down = oy > kMouseWalkRange;
    f.goLeft = ox < -kMouseWalkRange && primary;
    f.goRight = ox > kMouseWalkRange && primary;
    f.goUp = f.up && primary;
    f.goDown = f.down && primary;

    const cCharacterView view = k.Look();
    // Comes before the stopped test, so the pointer keeps following a dead or stunned character.
    MovePointer(view.x, view.y);
    if (Stopped(view)) return;
    if (secondary) {
        // The upward shot allows 100 counts to either side, the downward one only 20. At 50
        // sideways, a pointer 120 up fires up, but one 120 down fires plainly.
        if (f.up && ox >= -kMouseWalkRange && ox <= kMouseWalkRange)
            k.Give(eSteeringCommand::FireUp);
        else if (f.down && ox >= -kMouseTurnRange && ox <= kMouseTurnRange)
            k.Give(eSteeringCommand::FireDown);
        else
            k.Give(eSteeringCommand::Fire);
    }
    // Returning here leaves a jetpack request pending for a later step.
    if (k.Look().captured) return;
    if (jetpackRequest) {
        k.Give(eSteeringCommand::JetpackOn);
        jetpackRequest = 0;
    }
    MoveMouseByState(k, f);
}

// --- joystick ----------------------------------------------------------------

int cJoystick::JoystickSlot() const { return slot - kKeySets - 1; }

void cJoystick::Steer(cSteering& k, const cParticipantInput& input) {
    // Set before the stopped test, so that LacksDevice is up to date for a dead or stunned
    // character too.
    hasDevice = !input.noDevice;
    const cDirections d = DirectionsOf(input);
    if (Stopped(k.Look())) return;
    // The mine button takes precedence over Fire, so a step gives at most one shot command.
    if (Held(input, kInputMine))
        k.Give(eSteeringCommand::FireDown);
    else if (d.fire)
        FireByDirection(k, d.up, d.down, d.left || d.right);
    if (k.Look().captured) return;
    // The jetpack flies only while its button is held.
    k.Give(Held(input, kInputJetpack) ? eSteeringCommand::JetpackOn : eSteeringCommand::JetpackOff);
    MoveByState(k, d, true);
}

// --- factory -----------------------------------------------------------------

cController* CreateController(int participant) {
    switch (ControllerKindOfSlot(participant)) {
        case eControllerKind::Keyboard: return new cKeyboard(participant);
        case eControllerKind::Mouse: return new cMouse(participant);
        case eControllerKind::Joystick: return new cJoystick(participant);
        case eControllerKind::None: break;
    }
    // Callers must be ready for null, the answer for a number without a controller.
    return nullptr;
}
