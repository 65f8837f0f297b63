#pragma once
// Everything a game is made of besides its input: the level, the seed of
// the random generator, where the view starts, who takes part with which
// kind of controller, and the options that change the world. A game is a
// function of its setup and its steps' input records, nothing else.

#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_codec.h"

// The controller that steers a participant. A participant's slot fixes the
// kind (slots 0 to 2 the keyboard sets, 3 the mouse, 4 to 7 the joysticks);
// None is a participant that stands still, such as a joystick player whose
// pad was not there when the game began.
enum class eControllerKind : uint8_t { None = 0, Keyboard = 1, Mouse = 2, Joystick = 3 };
eControllerKind ControllerKindOfSlot(int slot);

struct cParticipantSetup {
    int slot = 0;  // 0..7, the participant's place in each input record
    eControllerKind kind = eControllerKind::None;
    std::string name;  // at most 15 bytes
    bool operator==(const cParticipantSetup&) const = default;
};

// The options that change the world, one bit each.
inline constexpr uint8_t kOptionNoArmor = 1 << 0;
inline constexpr uint8_t kOptionLowDetail = 1 << 1;   // no trails, flying parts or drips
inline constexpr uint8_t kOptionNoParallax = 1 << 2;  // one layer: the background objects wake with the play field
inline constexpr uint8_t kOptionRisingWater = 1 << 3;  // the view, and the water with it, rises by itself
inline constexpr uint8_t kKnownOptions = 0x0F;

inline constexpr int kMostStartScroll = 19520;
inline constexpr size_t kMostLevelBytes = 16u << 20;
inline constexpr size_t kMostNameBytes = 15;

struct cGameSetup {
    std::string level;        // the bytes of a level file
    uint32_t seed = 0;
    int32_t startScroll = 0;  // the play field's scroll position at step 0
    uint8_t options = 0;
    std::vector<cParticipantSetup> participants;  // in slot order, at most eight
    bool operator==(const cGameSetup&) const = default;

    // Bit n set for the participant in slot n.
    uint8_t ParticipantMask() const;
};

// The record as the setup's participants can give it: nothing for a slot
// nobody plays in or whose player has no controller, only the buttons its
// controller has, motion only from the mouse and held to its bounds, a
// missing device only for a joystick, which then holds nothing. What
// the world sees is the same whatever a source handed in, and is what a
// replay writes.
struct cInputRecord;
cInputRecord FitInputToSetup(const cGameSetup& setup, const cInputRecord& record);

void EncodeGameSetup(const cGameSetup& setup, cByteWriter& out);
// False with what is wrong in why: the bytes end early, an option this
// version does not know, more than eight participants, slots out of order,
// a controller that does not fit its slot, a name or level too long.
bool DecodeGameSetup(cByteReader& in, cGameSetup& setup, const char** why);
