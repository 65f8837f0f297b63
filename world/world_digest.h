#pragma once
// A digest of the world's state: what two runs of the same game must agree
// on step by step. It takes in what play decides, never what only shows:
// each object's type, position, speeds, timers and animation state, the
// players' armour, scores and counters, the random generator, the camera
// and the clock; not addresses, pictures on the screen or sounds heard.
// Kept in parts, so that a difference can be named.

#include <array>
#include <cstdint>
#include <string>

#include "services/input_record.h"

struct cWorldDigest {
    int32_t clock = 0;       // game milliseconds
    uint32_t generator = 0;  // the random generator's state
    int32_t camera = 0;      // the play field's scroll position, raw
    uint32_t objects = 0;    // every object in play but the players; of those waiting, the next to wake
    uint8_t players = 0;     // bit n: the player of slot n is in the world
    std::array<uint32_t, kMostParticipants> player{};  // each one's state; 0 when absent
    bool operator==(const cWorldDigest&) const = default;
};

cWorldDigest DigestWorld();
// What differs between two digests, in words ("the generator, player 2"),
// players named by their slot counted from 1; "" when they are equal.
std::string DescribeDigestDifference(const cWorldDigest& recorded, const cWorldDigest& replayed);
