#pragma once
// Pick-ups lying in the level. A bonus falls onto a platform and waits for a
// player to touch it, gives that player a weapon, jetpack fuel or armour and
// goes with a "PICKUP" flash; a shot bursts it with an "EXPLODE" effect and
// it gives nothing. Bonuses live in the bonus list, newest first.

#include <cstdint>

#include "world/game_object.h"

class cCharacter;
class cProperties;

// Jetpack fuel (ticks of flight) and armour (percent) a bonus adds; neither
// has an upper limit.
inline constexpr int32_t kJetpackBonusFuel = 315;
inline constexpr int32_t kHealthBonusArmour = 34;
// How long the armour label of a health bonus shows, in ticks.
inline constexpr int32_t kHealthLabelTicks = 63;

class cBonus : public cGameObject {
public:
    // Of the definition of type "BONUS" with that name (a missing one ends
    // the program), at the front of the bonus list, playing "MOVING" looped,
    // at (x, y).
    cBonus(int x, int y, const char* name);
    // Falls and rests on platforms; bursts when a weapon marked it removed;
    // gives itself to the nearest player touching it; drowns below the
    // water line.
    int Update() override;
    // What the bonus gives; nothing in the base.
    virtual void Give(cCharacter* player);
};

// 5 mines at the front of the second slot.
class cBonusMine : public cBonus {
public:
    cBonusMine(int x, int y);
    void Give(cCharacter* player) override;
};

// 5 spread shots at the front of the first slot.
class cBonusSpread : public cBonus {
public:
    cBonusSpread(int x, int y);
    void Give(cCharacter* player) override;
};

// 315 ticks of jetpack fuel.
class cBonusJetpack : public cBonus {
public:
    cBonusJetpack(int x, int y);
    void Give(cCharacter* player) override;
};

// 3 rockets at the front of the first slot.
class cBonusRocket : public cBonus {
public:
    cBonusRocket(int x, int y);
    void Give(cCharacter* player) override;
};

// 3 thumpers at the front of the second slot.
class cBonusThumper : public cBonus {
public:
    cBonusThumper(int x, int y);
    void Give(cCharacter* player) override;
};

// 34 armour, and the new armour shown over the player.
class cBonusHealth : public cBonus {
public:
    cBonusHealth(int x, int y);
    void Give(cCharacter* player) override;
};

// The creator of the "BONUS" type: the class chosen by the definition's name
// ("MINE", "SPREAD", "JETPACK", "ROCKET", "THUMPER", letter case ignored;
// anything else is health). Each class uses its own definition of that name,
// not the one passed in.
cGameObject* CreateBonus(int x, int y, cProperties* definition);
