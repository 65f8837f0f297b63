#include "world/controller.h"

#include <algorithm>

#include "defs/properties.h"
#include "display/surfaces.h"
#include "input/devices.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "world/game_assets.h"

namespace {

constexpr uint8_t kDownBit = 0x80;

// What the keys or the stick ask for this frame.
struct cDirections {
    bool left = false, right = false, up = false, down = false, fire = false;
};

// Keyboard and joystick share the movement table; only a stick pulled down
// while flying flies down, where the keyboard's Down switches the jetpack
// off. In each state a line of tests gives at most one command.
void MoveByState(cSteering& k, const cDirections& d, bool flyDown) {
    using C = eSteeringCommand;
    switch (MovementStateOf(k.Look())) {
        case eMovementState::Ground:
            k.Give(d.left ? C::WalkLeft : d.right ? C::WalkRight : C::StopWalking);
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
            if (!f.down) k.Give(C::StandUp);
            if (f.left)
                k.Give(C::DuckFaceLeft);
            else if (f.right)
                k.Give(C::DuckFaceRight);
            break;
        case eMovementState::Jetpack:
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
    if (up)
        k.Give(eSteeringCommand::FireUp);
    else if (down && sideways)
        k.Give(eSteeringCommand::FireDown);
    else
        k.Give(eSteeringCommand::Fire);
}

bool Stopped(const cCharacterView& v) { return v.dead || v.stunned; }

int Clamped(int value) { return std::clamp(value, -kMousePointerRange, kMousePointerRange); }

}  // namespace

eMovementState MovementStateOf(const cCharacterView& k) {
    if (k.onGround && !k.climbing) return k.ducked ? eMovementState::Ducked : eMovementState::Ground;
    if (k.ducked) return eMovementState::Ducked;
    if (k.jetpackOn) return eMovementState::Jetpack;
    if (k.climbing) return eMovementState::Climbing;
    return eMovementState::Air;
}

// --- base --------------------------------------------------------------------

cController::cController() : cDisplayable(nullptr) { InsertLast(&gLists.controller); }

void cController::Reset() {}

void cController::Control(cCharacter*) {}

// --- keyboard ----------------------------------------------------------------

cKeyboard::cKeyboard(int set) {
    if (set >= 0 && set < kKeySets) {
        const cKeySet& keys = gSettings.keySets[set];
        up = keys.up;
        down = keys.down;
        left = keys.left;
        right = keys.right;
        fire = keys.fire;
    }
    cKeyboard::Reset();
}

void cKeyboard::Reset() { ForgetKeyPresses(up); }

bool cKeyboard::Down(int32_t key) const {
    return key >= 0 && key < kKeyCount && (gInput.keyState[key] & kDownBit) != 0;
}

void cKeyboard::Steer(cSteering& k) {
    // A failed reading leaves every key up, which lets the character stand.
    ReadKeyboard();
    if (Stopped(k.Look())) {
        Reset();
        return;
    }
    cDirections d{Down(left), Down(right), Down(up), Down(down), Down(fire)};
    if (d.fire) FireByDirection(k, d.up, d.down, d.left || d.right);
    if (k.Look().captured) {
        Reset();
        return;
    }
    if (up >= 0 && up < kKeyCount && gInput.doublePress[up]) {
        k.Give(eSteeringCommand::JetpackOn);
        gInput.doublePress[up] = 0;
    }
    MoveByState(k, d, false);
}

// --- mouse -------------------------------------------------------------------

cMouse::cMouse() {
    const cImage* pointer = gAssets.icons[kInGamePointer].get();
    if (pointer && pointer->bitmap) SetImage(pointer);
    cMouse::Reset();
}

void cMouse::Reset() {
    offsetX = 0;
    offsetY = 0;
    lastClickTime = 0;
    jetpackRequest = 0;
    clickPending = false;
}

void cMouse::MovePointer(int kx, int ky) {
    const int px = kx + offsetX * kPointerReach / kMousePointerRange;
    const int py = ky - offsetY * kPointerReach / kMousePointerRange + kPointerLift;
    if (px == x && py == y) return;
    if (image && surface) surface->MarkDirty(left, top, right, bottom);
    SetPosition(px, py);
    if (image && surface) surface->MarkDirty(left, top, right, bottom);
}

void cMouse::Steer(cSteering& k) {
    platform::Mouse* mouse = gInput.mouse;
    if (!mouse) return;
    platform::MouseState reading;
    if (!mouse->ReadState(reading)) {
        mouse->Acquire();
        if (!mouse->ReadState(reading)) return;
    }
    offsetX = Clamped(platform::SaturatingAdd(offsetX, reading.dx));
    offsetY = Clamped(platform::SaturatingAdd(offsetY, reading.dy));
    const int primaryButton = gSettings.mouseReverse ? 1 : 0;
    const int secondaryButton = 1 - primaryButton;
    const bool primary = (reading.buttons[primaryButton] & kDownBit) != 0;
    const bool secondary = (reading.buttons[secondaryButton] & kDownBit) != 0;

    platform::MouseButtonEvent events[kKeyEventBuffer];
    int count = mouse->ReadEvents(events, kKeyEventBuffer);
    if (count < 0) {
        mouse->Acquire();
        count = mouse->ReadEvents(events, kKeyEventBuffer);
        if (count < 0) {
            lastClickTime = 0;
            jetpackRequest = 0;
            clickPending = false;
            return;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (events[i].button != primaryButton || !events[i].pressed) continue;
        const uint32_t t = events[i].milliseconds;
        if (clickPending && t - lastClickTime <= kDoublePressMilliseconds) {
            lastClickTime = 0;
            clickPending = false;
            jetpackRequest = 1;
        } else {
            lastClickTime = t;
            clickPending = true;
        }
    }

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
    MovePointer(view.x, view.y);
    if (Stopped(view)) return;
    if (secondary) {
        if (f.up && ox >= -kMouseWalkRange && ox <= kMouseWalkRange)
            k.Give(eSteeringCommand::FireUp);
        else if (f.down && ox >= -kMouseTurnRange && ox <= kMouseTurnRange)
            k.Give(eSteeringCommand::FireDown);
        else
            k.Give(eSteeringCommand::Fire);
    }
    if (k.Look().captured) return;
    if (jetpackRequest) {
        k.Give(eSteeringCommand::JetpackOn);
        jetpackRequest = 0;
    }
    MoveMouseByState(k, f);
}

// --- joystick ----------------------------------------------------------------

namespace {

const uint8_t* ButtonByte(const platform::JoystickState& state, int offset) {
    if (offset < kFirstButtonOffset || offset > kLastButtonOffset) return nullptr;
    return &state.buttons[static_cast<size_t>(offset - kFirstButtonOffset)];
}

}  // namespace

cJoystick::cJoystick(int joystickSlot) : slot(joystickSlot) {
    if (slot < 0 || slot >= kJoystickSlots) return;
    const cJoystickSlot& buttons = gSettings.joystickSlots[slot];
    fireButton = ButtonByte(state, buttons.fire);
    jetpackButton = ButtonByte(state, buttons.jetpack);
    mineButton = ButtonByte(state, buttons.mine);
}

void cJoystick::Steer(cSteering& k) {
    const bool known = slot >= 0 && slot < kJoystickSlots;
    const cJoystickReading reading = known ? gInput.joystickPort[slot].reading : cJoystickReading{};
    hasDevice = reading.connected;
    state = reading.state;
    cDirections d;
    d.left = state.x < 0;
    d.right = state.x > 0;
    d.up = state.y < 0;
    d.down = state.y > 0;
    d.fire = Held(fireButton);
    if (Stopped(k.Look())) return;
    if (Held(mineButton))
        k.Give(eSteeringCommand::FireDown);
    else if (d.fire)
        FireByDirection(k, d.up, d.down, d.left || d.right);
    if (k.Look().captured) return;
    k.Give(Held(jetpackButton) ? eSteeringCommand::JetpackOn : eSteeringCommand::JetpackOff);
    MoveByState(k, d, true);
}

// --- factory -----------------------------------------------------------------

cController* CreateController(int participant) {
    if (participant >= 0 && participant < kKeySets) return new cKeyboard(participant);
    if (participant == kKeySets) return new cMouse();
    if (participant > kKeySets && participant < kKeySets + 1 + kJoystickSlots)
        return new cJoystick(participant - kKeySets - 1);
    return nullptr;
}
