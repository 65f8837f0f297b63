#pragma once
// A character's weapon slots. Each slot is a list of inventory entries whose
// front entry is the one that fires; an entry knows what it creates when
// fired, how long the character must wait before the next shot, how many
// shots it has left and which icon the score panel shows for it. New entries
// go to the front, so a weapon collected on top of another is used first and
// the older one comes back when the new one runs out.

#include <cstdint>

#include "core/fixed.h"
#include "core/list.h"

class cCharacter;
class cImage;

// Delays in ticks and counts of the entries.
inline constexpr int32_t kBulletDelay = 31;
inline constexpr int32_t kSpreadDelay = 63;
inline constexpr int32_t kSpreadCount = 5;
inline constexpr int32_t kRocketDelay = 63;
inline constexpr int32_t kRocketCount = 3;
inline constexpr int32_t kMineDelay = 126;
inline constexpr int32_t kMineCount = 5;
inline constexpr int32_t kThumperDelay = 126;
inline constexpr int32_t kThumperCount = 3;
// A spread shot's side bullets leave this far (in 1/256 of a turn) to either
// side of the firing angle.
inline constexpr int32_t kSpreadAngle = 25;
// The count of an entry that never runs out.
inline constexpr int32_t kUnlimited = -1;

class cInventory : public cList {
public:
    // Inserted at the front of the slot whose head is given: the new entry
    // becomes the active one at once. Delay 0, unlimited, no icon.
    explicit cInventory(cList** slot);
    // Leaves its slot.
    ~cInventory() override = default;
    // Fires the entry: spots is one of the shooter's firing spot lists (may
    // be empty), (x, y) the shooter's position, angle the direction (0 right,
    // 64 up, 128 left, -64 down). Nothing in the base.
    virtual void Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner);

    int32_t delay = 0;             // ticks until the owner's next shot
    const cImage* icon = nullptr;  // shown on the score panel, or none
    int32_t count = kUnlimited;    // shots left

protected:
    // count - 1; an entry with nothing left deletes itself. The caller must
    // not touch the entry afterwards.
    void UseOne();
};

// The point a weapon leaves from: the first spot of the list, measured
// downward from (x, y) like image rows; (x, y) itself with no spot.
void FirePoint(cList* spots, int x, int y, int& fireX, int& fireY);

// First slot, never used up: one bullet per shot.
class cInventoryBullet : public cInventory {
public:
    explicit cInventoryBullet(cList** slot);
    void Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) override;
};

// First slot: three bullets per shot, at angle, angle - 25 and angle + 25.
class cInventorySpread : public cInventory {
public:
    explicit cInventorySpread(cList** slot);
    void Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) override;
};

// First slot: one rocket per shot.
class cInventoryRocket : public cInventory {
public:
    explicit cInventoryRocket(cList** slot);
    void Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) override;
};

// Second slot: one timed mine per shot.
class cInventoryMine : public cInventory {
public:
    explicit cInventoryMine(cList** slot);
    void Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) override;
};

// Second slot: one thumper per shot; a thumper belongs to nobody.
class cInventoryThumper : public cInventory {
public:
    explicit cInventoryThumper(cList** slot);
    void Shoot(cList* spots, int x, int y, cFixed angle, cCharacter* owner) override;
};
