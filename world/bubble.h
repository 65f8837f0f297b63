#pragma once
// Bubbles rise out of the water. A player enters the game, and comes back
// after drowning, held in one; free bubbles come up now and then and catch
// any player they touch who is free and alive. A held character is carried
// until the bubble bursts: shot by the held character itself, worn down by
// weapons (free bubbles only), or 100 pixels below the top of the view.

#include <cstdint>

#include "core/fixed.h"
#include "core/shapes.h"
#include "world/game_object.h"

class cCharacter;

class cBubble : public cGameObject {
public:
    // A bubble of a random definition of the bubble pool, at the front of
    // the bubble list, on the water line at a random x of the left 480
    // columns, rising at risingSpeed (0 or less: a random 40 to 69 pixels
    // per second). A character given here is taken at once when it can be,
    // and then the bubble cannot be hurt (it carries an entrant). Runs its
    // update once before it returns.
    cBubble(cFixed risingSpeed, cCharacter* character);
    // Bursts: an "EXPLODE" effect at the bubble, and the held character, if
    // any, is released.
    ~cBubble() override;
    int Update() override;

    // Holds the character, when the bubble holds none yet and the character
    // exists and is neither captured nor dead; it is then carried along.
    void Take(cCharacter* character);
    // What a weapon's hit does: it takes armourPower from the armour, unless
    // the bubble carries an entrant. At an armour below 1 the bubble bursts
    // at its next update.
    void Wear(int armourPower);

    int32_t carriesEntrant = 0;
    cObjectRef<cCharacter> held;  // not owned
    int32_t nextDrift;
    int32_t armour = 100;

private:
    // The small circle at the bubble's centre that catches players.
    cList* catchShape_ = nullptr;  // one cCircle
};

// How far above the bubble's centre a held character rides.
inline constexpr int kBubbleRideHeight = 22;
// Bubbles start within this many columns from the left edge.
inline constexpr int kBubbleStartColumns = 480;

// The spawner of free bubbles: one now and then, 20 to 80 seconds apart.
struct cBubbleSpawner {
    int32_t nextFreeBubble = 0;  // ticks
};
extern cBubbleSpawner gBubbleSpawner;
// The next free bubble is due at the current game time.
void ResetBubbleSpawner();
// Called first in every world update: makes a free bubble when one is due
// and the bubble pool holds a definition.
void FreeBubbleTick();
