#pragma once
// Pads shake when their player is hurt: a short rumble for a hit, a long
// one for a stun or for drowning. It is output only: the rumble watches the
// players after each world update and tells the pads, and nothing of it
// goes back into the game.

#include <array>
#include <cstdint>

class cPlayer;

inline constexpr int kHitRumbleStrength = 50;  // percent
inline constexpr uint32_t kHitRumbleMilliseconds = 150;
inline constexpr int kStunRumbleStrength = 100;
inline constexpr uint32_t kStunRumbleMilliseconds = 600;

// What the rumble saw of the player on each joystick slot at the last look.
struct cRumbleWatch {
    const cPlayer* player = nullptr;  // compared only, never followed
    int32_t armour = 0;
    int32_t stuns = 0;
    int32_t deaths = 0;
};

struct cRumble {
    std::array<cRumbleWatch, 4> watch{};
};
extern cRumble gRumble;

// At the start of a game: nobody has been hurt yet.
void StartRumble();
// After each world update: rumbles the pad of every joystick player who
// lost armour (short), or was stunned or drowned (long), since the last
// look, where the slot's "Rumble" setting is on.
void RumbleForHurts();
// At the end of play: stops the motors.
void StopRumble();
