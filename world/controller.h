#pragma once
// The controllers: each player is steered by one, a keyboard set, the mouse
// or a joystick. Once per step the player hands its character to Control;
// the controller takes its participant's part of the step's input record,
// asks the character for the little it needs to know (dead, stunned,
// captured, on the ground, ducked, climbing, flying, where it is) and calls
// the character's command operations. No controller reads a device: the
// play loop has read them into the record.
//
// The decisions go through cSteering, so that they can be watched and
// driven without a whole character; Control wraps the real character in
// one on the stack.

#include <array>
#include <cstdint>

#include "objects/displayable.h"
#include "services/input_record.h"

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
    // game objects; no image. slot is the participant's place in the
    // step's input record.
    explicit cController(int slot = -1);
    ~cController() override = default;
    virtual void Reset();
    // Steers from the participant's part of the step's input record.
    virtual void Control(cCharacter* character);
    // Whether the device this controller steers by was missing in the
    // last step's record, which the player's side panel tells.
    virtual bool LacksDevice() const { return false; }

    int slot;

protected:
    const cParticipantInput& StepInput() const;
};

// The keys of a keyboard set: held directions, Fire, and Up pressed twice.
class cKeyboard : public cController {
public:
    explicit cKeyboard(int slot) : cController(slot) {}
    void Control(cCharacter* character) override;
    void Steer(cSteering& k, const cParticipantInput& input);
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
    explicit cMouse(int slot);
    // Offsets and jetpack request to 0.
    void Reset() override;
    void Control(cCharacter* character) override;
    void Steer(cSteering& k, const cParticipantInput& input);

    int32_t offsetX = 0;  // counts, -150..150
    int32_t offsetY = 0;  // counts, -150..150, downward
    // Set by a double click and kept until the character can take it.
    int32_t jetpackRequest = 0;

private:
    void MovePointer(int kx, int ky);
};

// A joystick's stick directions and its Fire, Jetpack and Mine buttons.
class cJoystick : public cController {
public:
    explicit cJoystick(int slot) : cController(slot) {}
    void Control(cCharacter* character) override;
    bool LacksDevice() const override { return !hasDevice; }
    // Steers by the record; a slot without a pad reads as a stick at rest
    // with no button, which stops the character.
    void Steer(cSteering& k, const cParticipantInput& input);
    // The joystick slot (0..3) of the participant.
    int JoystickSlot() const;

    // Whether the slot's pad was there in the last step's record.
    bool hasDevice = false;
};

// The controller of a participant: 0..2 the keyboard sets, 3 the mouse,
// 4..7 the joystick slots; none for any other number. Owned by the caller
// (the player), which deletes it.
cController* CreateController(int participant);
