#pragma once
// The controllers: each player is steered by one, a keyboard set, the mouse
// or a joystick. Once per frame the player hands its character to Control;
// the controller reads its device, asks the character for the little it
// needs to know (dead, stunned, captured, on the ground, ducked, climbing,
// flying, where it is) and calls the character's command operations.
//
// The decisions go through cSteering, so that they can be watched and
// driven without a whole character; Control wraps the real character in
// one on the stack.

#include <array>
#include <cstdint>

#include "input/devices.h"
#include "objects/displayable.h"
#include "platform/input.h"

class cCharacter;

// The character's command operations, one each.
enum class eSteeringCommand : uint8_t {
    FaceLeft,
    FaceRight,
    WalkLeft,
    WalkRight,
    StopWalking,
    StopMoving,
    Jump,
    Duck,
    StandUp,
    DuckFaceLeft,
    DuckFaceRight,
    AirFaceLeft,
    AirFaceRight,
    AirLeft,
    AirRight,
    JetpackOn,
    JetpackOff,
    JetFaceLeft,
    JetFaceRight,
    JetLeft,
    JetRight,
    FlyUp,
    FlyDown,
    Hover,
    ClimbUp,
    ClimbDown,
    ClimbFaceLeft,
    ClimbFaceRight,
    ClimbLeft,
    ClimbRight,
    Fire,
    FireUp,
    FireDown,
};

// What a controller may know of its character, as of now.
struct cCharacterView {
    bool dead = false;
    bool stunned = false;  // the game time in ticks is before its stunned-until time
    bool captured = false;
    bool onGround = false;
    bool ducked = false;
    bool climbing = false;
    bool jetpackOn = false;
    int x = 0;
    int y = 0;
};

// The character as a controller sees it. A command can change the state
// (a jetpack switched on, a shot that ends ducking), so the state is looked
// at again whenever a decision needs it.
class cSteering {
public:
    virtual ~cSteering() = default;
    virtual cCharacterView Look() const = 0;
    virtual void Give(eSteeringCommand command) = 0;
};

// A real character behind cSteering.
class cCharacterSteering : public cSteering {
public:
    explicit cCharacterSteering(cCharacter& character) : character_(character) {}
    cCharacterView Look() const override;
    void Give(eSteeringCommand command) override;

private:
    cCharacter& character_;
};

// Where the character stands, as far as movement is concerned.
enum class eMovementState { Ground, Ducked, Jetpack, Climbing, Air };
eMovementState MovementStateOf(const cCharacterView& k);

class cController : public cDisplayable {
public:
    // Appended to the controller list, which the play field draws after the
    // game objects; no image.
    cController();
    ~cController() override = default;
    virtual void Reset();
    virtual void Control(cCharacter* character);
    // Whether the device this controller reads is missing, which the
    // player's side panel tells.
    virtual bool LacksDevice() const { return false; }
};

// A key is down while its byte in the shared key state has bit 7 set.
class cKeyboard : public cController {
public:
    // set 0..2: copies the set's five key codes, then Reset.
    explicit cKeyboard(int set);
    // Forgets the Up key's double press and pending press.
    void Reset() override;
    void Control(cCharacter* character) override;
    void Steer(cSteering& k);

    int32_t up = 0;
    int32_t down = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t fire = 0;

private:
    bool Down(int32_t key) const;
};

// The pointer offsets never go further than this from the character.
inline constexpr int kMousePointerRange = 150;
// Beyond this many counts sideways the character turns; beyond the walk
// range (with the primary button) it walks, climbs or flies sideways.
inline constexpr int kMouseTurnRange = 20;
inline constexpr int kMouseWalkRange = 100;
// The pointer image stays within this many pixels of the character.
inline constexpr int kPointerReach = 50;
inline constexpr int kPointerLift = 20;

class cMouse : public cController {
public:
    // Shows the in-game pointer, then Reset.
    cMouse();
    // Offsets, click time and jetpack request to 0.
    void Reset() override;
    void Control(cCharacter* character) override;
    void Steer(cSteering& k);

    int32_t offsetX = 0;  // counts, -150..150
    int32_t offsetY = 0;  // counts, -150..150, downward
    uint32_t lastClickTime = 0;
    int32_t jetpackRequest = 0;
    // Whether lastClickTime holds a click that may still be doubled: a first
    // click soon after the device's clock starts must not pair with a time
    // of 0.
    bool clickPending = false;

private:
    void MovePointer(int kx, int ky);
};

class cJoystick : public cController {
public:
    // slot 0..3: points the three buttons into this object's state record.
    // The slot's device is the input devices' (ReadJoysticks), so that a
    // pad plugged in during the game steers at once.
    explicit cJoystick(int slot);
    void Control(cCharacter* character) override;
    bool LacksDevice() const override { return !hasDevice; }
    // Steers by the slot's reading of this frame; without a device that is
    // a stick at rest and no button, which stops the character.
    void Steer(cSteering& k);

    const int slot;
    const uint8_t* fireButton = nullptr;
    const uint8_t* jetpackButton = nullptr;
    const uint8_t* mineButton = nullptr;
    // Whether the slot's device was there in this frame's reading.
    bool hasDevice = false;
    platform::JoystickState state;

private:
    bool Held(const uint8_t* button) const { return button && (*button & 0x80); }
};

// The controller of a participant: 0..2 the keyboard sets, 3 the mouse,
// 4..7 the joystick slots; none for any other number. Owned by the caller
// (the player), which deletes it.
cController* CreateController(int participant);
