/*
 * Makes, moves and ends bubbles. FreeBubbleTick creates a free one when it is due; Update then
 * keeps a fixed order: stop if the armour is gone, move, stay above the water, drift, catch a
 * player, carry the held one and test the height. Take captures a character and the destructor
 * releases it. The play field's scroll position serves as the water line, so heights are measured
 * from it.
 */
#include "world/bubble.h"

#include "core/random.h"
#include "display/surfaces.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "world/character.h"
#include "world/effect.h"
#include "world/game_assets.h"

cBubbleSpawner gBubbleSpawner;

namespace {

// A bubble bursts this far below the top edge of the visible play field.
constexpr int kBurstBelowTop = 100;
constexpr int kVisibleHeight = 480;
constexpr int kCatchRadius = 5;
constexpr int32_t kFullArmour = 100;

int WaterLevel() { return gSurfaces.playField ? gSurfaces.playField->ScrollPosition() : 0; }

void MarkBox(cDisplayable& o) {
    if (o.surface) o.surface->MarkDirty(o.left, o.top, o.right, o.bottom);
}

// Moves a displayable, marking where it was and where it is now.
void MoveMarked(cDisplayable& o, int toX, int toY) {
    MarkBox(o);
    o.SetPosition(toX, toY);
    MarkBox(o);
}

}  // namespace

cBubble::cBubble(cFixed risingSpeed, cCharacter* character)
    : cGameObject(gAssets.bubbles.PickUniform()), nextDrift(ReadTicks()) {
    new cCircle(&catchShape_, 0, 0, kCatchRadius);
    InsertFirst(&gLists.bubble);
    PlayNamedSequence("MOVING", 1);
    const int startX = kq::rand() % kBubbleStartColumns;
    SetPosition(startX, WaterLevel());
    MarkBox(*this);
    speedY = risingSpeed > cFixed() ? risingSpeed : cFixed(40 + kq::rand() % 30);
    Take(character);
    armour = kFullArmour;
    // Read from held, not from the argument, because Take may refuse the character.
    carriesEntrant = held ? 1 : 0;
    // Take puts the character at the bubble's centre; this first update is what lifts it to riding
    // height.
    Update();
}

cBubble::~cBubble() {
    new cEffect(x, y, type, "EXPLODE", 0);
    if (held) {
        cCharacter* character = held;
        // Cleared first, so Release never runs while the bubble still holds the character.
        held = nullptr;
        character->Release();
    }
    cList::DeleteAll(catchShape_);
}

void cBubble::Take(cCharacter* character) {
    if (held || !character || character->capturedBy || character->dead) return;
    held = character;
    character->Capture(this);
    MarkBox(*this);
    MoveMarked(*character, x, y);
}

void cBubble::Wear(int armourPower) {
    if (carriesEntrant) return;
    armour -= armourPower;
}

int cBubble::Update() {
    if (armour < 1) return 0;
    // Whether the move below was held at a side margin: a frame without
    // movement must not count an earlier hold again.
    clamped = 0;
    if (!cGameObject::Update()) return 0;
    const int water = WaterLevel();
    if (y < water) SetPosition(x, water);
    if (clamped) speedX = -speedX / 2;

    const int32_t now = ReadTicks();
    if (now >= nextDrift) {
        // The third argument is an even number from -10 to 8; the next drift follows 63 to 251
        // ticks later.
        AddPush(cFixed(1), cFixed(), cFixed((kq::rand() % 10) * 2 - 10));
        nextDrift = now + 63 + kq::rand() % 189;
    }

    if (!held) {
        cMovable* touched = FindCircleHit(catchShape_, gLists.player, nullptr, nullptr, false);
        if (touched) Take(static_cast<cCharacter*>(touched));
    }
    if (held) MoveMarked(*held, x, y - kBubbleRideHeight);

    // With the water at 1000, a y of 1380 lives on and 1381 ends the bubble.
    return y <= water + kVisibleHeight - kBurstBelowTop ? 1 : 0;
}

void ResetBubbleSpawner() { gBubbleSpawner.nextFreeBubble = ReadTicks(); }

void FreeBubbleTick() {
    const int32_t now = ReadTicks();
    // The pool must be checked here, before the constructor picks a definition from it.
    if (now < gBubbleSpawner.nextFreeBubble || gAssets.bubbles.count == 0) return;
    new cBubble(cFixed(), nullptr);
    gBubbleSpawner.nextFreeBubble = now + 1260 + kq::rand() % 3780;
}
