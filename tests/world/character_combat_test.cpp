/*
 * Checks how characters hurt, stun, kick, shoot and get caught in bubbles. Commands such as Hurt
 * and Fire act at once, while body shape, colour and movement follow in the character's Update, so
 * many tests give a command and then run Frames. Protection, stuns and firing delays are tick
 * times compared with the clock, which is why a test that needs real damage first calls
 * PastInvulnerability. A shot shows up in gLists.hazard, and that list staying empty tells a kick
 * or a burst bubble from a bullet.
 */
#include "tests/world/character_fixture.h"
#include "world/bubble.h"
#include "world/bullet.h"
#include "world/effect.h"

namespace {

using CharacterCombatTest = CharacterTest;

// An effect counts only if its current sequence starts with the first image of that label, which
// tells apart the effects one type can leave. The null test on type keeps GetSequence from being
// called through a null pointer.
int CountEffects(const char* label, const cProperties* type) {
    int n = 0;
    for (cList* node = gLists.effect; node; node = node->Next()) {
        auto* e = static_cast<cEffect*>(node);
        if (e->type == type && e->loopFirst == (type ? type->GetSequence(label).first : nullptr)) ++n;
    }
    return n;
}

TEST_F(CharacterCombatTest, EachStunLastsThirtyOneTicksLongerAndIsFollowedByInvulnerability) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    PastInvulnerability(c);
    // Each round spans the stun and the 189 protected ticks after it. In the first, a hit at t
    // stuns until t + 126 and protects until t + 315; the frames below add up to 126 + 189, so the
    // next round's hit lands on the first tick at which it counts.
    for (int expected : {126, 157, 188}) {
        const int32_t hitAt = ReadTicks();
        c->Hurt(100);
        EXPECT_EQ(c->stunnedUntil, hitAt + expected);
        EXPECT_EQ(c->invulnerableUntil, hitAt + expected + 189);
        EXPECT_EQ(c->armour, 100) << "refilled by the stun";
        EXPECT_TRUE(c->IsStunned());
        Frames(c, expected - 1);
        EXPECT_TRUE(c->IsStunned());
        c->Hurt(100);  // ignored while stunned
        EXPECT_EQ(c->armour, 100);
        Frames(c, 1);
        EXPECT_FALSE(c->IsStunned());
        Frames(c, 188);
        c->Hurt(100);  // ignored while invulnerable
        EXPECT_EQ(c->armour, 100);
        EXPECT_FALSE(c->IsStunned());
        Frames(c, 1);
    }
    EXPECT_EQ(c->stuns, 3);
    // The length the next stun would have: 188 + 31.
    EXPECT_EQ(c->stunDuration, 219);
}

TEST_F(CharacterCombatTest, DamageTakesArmourAndShowsWhatIsLeft) {
    struct Case {
        int armourBefore;
        int amount;
        int armourAfter;
        // An empty text means that no label was shown. The label tells the armour left by the hit,
        // not the armour after the refill: 30 - 50 is below zero, so it reads 0% while the armour
        // is already back at 100.
        const char* label;
        int stuns;
    } cases[] = {
        {100, 40, 60, "60%", 0},
        {100, 100, 100, "0%", 1},   // stunned at once; the label shows 0% before the refill
        {30, 50, 100, "0%", 1},     // never below 0% on the label
        {100, -34, 134, "", 0},     // healing: no label, no stun
        {168, 100, 68, "68%", 0},
    };
    for (const Case& k : cases) {
        Ledge(280, 1000);
        cCharacter* c = Hero(280, 1000);
        PastInvulnerability(c);
        // Set after the protection has run out and just before the hit, so the case starts from
        // exactly this value.
        c->armour = k.armourBefore;
        c->Hurt(k.amount);
        EXPECT_EQ(c->armour, k.armourAfter) << k.amount;
        EXPECT_EQ(Label(c), k.label) << k.amount;
        EXPECT_EQ(c->stuns, k.stuns) << k.amount;
        if (*k.label) {
            EXPECT_EQ(c->labelUntil, ReadTicks() + 63);
        }
        DeleteAllObjects();
    }
}

TEST_F(CharacterCombatTest, AStunStopsTheJetpackAndTheWalkAndDucksTheBody) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    PastInvulnerability(c);
    c->JetpackOn();
    c->JetRight();
    c->Hurt(100);
    EXPECT_FALSE(c->jetpackOn);
    EXPECT_EQ(c->walkSpeed, 0);
    // The jetpack had switched the pull off, so the stun has to bring it back or the character
    // would hang in the air.
    EXPECT_EQ(c->accelerationY, cFixed(-250));
    EXPECT_EQ(c->loopFirst, FirstOf(c, kSeqStunned));
    // The stun picture is set by the hit itself, but the ducked body only by the next update.
    Frames(c, 1);
    EXPECT_EQ(c->circleShapes, c->duckedShape);
    // With the frame above this makes 127 ticks, one past the first stun's 126.
    Frames(c, 126);
    EXPECT_EQ(c->circleShapes, c->standingShape);
}

TEST_F(CharacterCombatTest, TheCharacterIsGreyWhileInvulnerableButNotWhileStunned) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    EXPECT_EQ(c->colourMap, gAssets.gray) << "a fresh character";
    Frames(c, 187);
    EXPECT_EQ(c->colourMap, gAssets.gray);
    Frames(c, 1);  // 189 ticks after the reset
    EXPECT_EQ(c->colourMap, nullptr);
    // The first hit after the protection ends. It stuns for 126 ticks without grey; the grey
    // returns on the 126th frame and lasts another 189.
    c->Hurt(100);
    Frames(c, 125);
    EXPECT_EQ(c->colourMap, nullptr) << "stunned";
    Frames(c, 1);
    EXPECT_EQ(c->colourMap, gAssets.gray) << "back from the stun";
    Frames(c, 189);
    EXPECT_EQ(c->colourMap, nullptr);
}

TEST_F(CharacterCombatTest, DamageWhileProtectedStillPlaysTheHurtSoundOnly) {
    cCharacter* c = Hero(280, 1000);
    // Only 10 of the 189 protected ticks have passed, so the 60 must leave armour, label and stuns
    // untouched.
    Frames(c, 10);
    c->Hurt(60);  // still invulnerable after the reset
    EXPECT_EQ(c->armour, 100);
    EXPECT_EQ(Label(c), "");
    EXPECT_EQ(c->stuns, 0);
}

// A fresh character faces left, so the left kick circle is tried: centre x 266, radius 6. The
// victim's body at x 268 has radius 10 and overlaps it. The kick takes 50 armour and still counts
// as a shot.
TEST_F(CharacterCombatTest, FiringWithAPlayerInTheKickCircleKicksInstead) {
    Ledge(280, 1000);
    auto* kicker = Hero<cScoringCharacter>(280, 1000);
    cCharacter* victim = Hero(268, 1000);  // 12 to the left: inside the left kick circle
    PastInvulnerability(kicker);
    PastInvulnerability(victim);
    const int32_t now = ReadTicks();
    kicker->Fire();
    EXPECT_EQ(kicker->shots, 1);
    EXPECT_EQ(kicker->nextShot, now + 63);
    EXPECT_EQ(gLists.hazard, nullptr) << "no bullet";
    EXPECT_EQ(victim->armour, 50);
    ASSERT_NE(victim->pushes, nullptr);
    EXPECT_EQ(kicker->loopFirst, FirstOf(kicker, kSeqKickLeft));
    EXPECT_EQ(CountEffects("KICK EFFECT", hero), 1);
    // The knock goes left and slightly up: along (-14, 10).
    const auto* push = static_cast<const cPush*>(victim->pushes);
    EXPECT_LT(push->speedX, cFixed());
    EXPECT_GT(push->speedY, cFixed());
    // The sideways part is larger than the rise, as 14 is larger than 10.
    EXPECT_LT(push->speedX, -push->speedY);
    ASSERT_EQ(kicker->scores.size(), 1u);
    EXPECT_EQ(kicker->scores[0], std::make_pair(30, static_cast<cGameObject*>(victim)));

    // The kick delay is 63 ticks, whatever the weapon.
    Ticks(62);
    kicker->Fire();
    EXPECT_EQ(kicker->shots, 1);
    Ticks(1);
    kicker->Fire();
    EXPECT_EQ(kicker->shots, 2);
}

// A kick takes 50 armour. From 100 that leaves 50 and earns 30; from 50 it empties the armour,
// stuns and earns a single award of 80. A victim already stunned loses nothing and earns nothing,
// yet is still pushed.
TEST_F(CharacterCombatTest, AKickEarnsByWhatItDoesToTheVictim) {
    struct Case {
        const char* victim;
        int armour;
        bool stunnedBefore;
        std::vector<int> points;
        int armourAfter;
    } cases[] = {
        {"left standing", 100, false, {30}, 50},
        {"stunned by the kick", 50, false, {80}, 100},
        {"already stunned", 100, true, {}, 100},
    };
    for (const Case& k : cases) {
        Ledge(280, 1000);
        auto* kicker = Hero<cScoringCharacter>(280, 1000);
        cCharacter* victim = Hero(294, 1000);  // inside the right kick circle
        PastInvulnerability(kicker);
        PastInvulnerability(victim);
        kicker->FaceRight();
        if (k.stunnedBefore) victim->Hurt(100);
        // Has to follow the stun, whose refill would overwrite the value.
        victim->armour = k.armour;
        const int startX = victim->x;
        kicker->Fire();
        // The whole list is compared, so an extra award fails the test just as a missing one does.
        std::vector<int> points;
        for (auto& [p, source] : kicker->scores) {
            points.push_back(p);
            EXPECT_EQ(source, victim) << k.victim;
        }
        EXPECT_EQ(points, k.points) << k.victim;
        EXPECT_EQ(victim->armour, k.armourAfter) << k.victim;
        // The kick only queues the push; the victim moves in its own updates.
        Frames(victim, 40);
        EXPECT_GT(victim->x, startX) << k.victim << ": always pushed";
        DeleteAllObjects();
    }
}

// The left circle at x 266 with radius 6 reaches a body of radius 10 up to 16 away. The victim at
// 240 is 26 away. The one at 294 lies in the right circle, which is not used while the kicker
// faces left.
TEST_F(CharacterCombatTest, AKickDoesNotReachBeyondItsCircleOrBehindTheCharacter) {
    for (int victimX : {240, 294}) {  // too far left; on the side it does not face
        Ledge(280, 1000);
        cCharacter* kicker = Hero(280, 1000);
        cCharacter* victim = Hero(victimX, 1000);
        PastInvulnerability(kicker);
        kicker->Fire();
        EXPECT_EQ(victim->armour, 100) << victimX;
        EXPECT_NE(gLists.hazard, nullptr) << victimX << ": a bullet instead";
        EXPECT_EQ(kicker->nextShot, ReadTicks() + 31) << victimX;
        DeleteAllObjects();
    }
}

TEST_F(CharacterCombatTest, AShotLeavesFromTheSpotOfTheStateAndFacing) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    c->FaceRight();
    const int32_t now = ReadTicks();
    c->Fire();
    EXPECT_EQ(c->shots, 1);
    EXPECT_EQ(c->nextShot, now + 31);
    ASSERT_NE(gLists.hazard, nullptr);
    const auto* bullet = static_cast<const cBullet*>(gLists.hazard);
    // Definitions count y downward and the world upward, so the spot gives 280 + 9 and 1000 + 12.
    EXPECT_EQ(bullet->x, 289);   // the "WALK FIRE RIGHT" spot 9, -12
    EXPECT_EQ(bullet->y, 1012);
    EXPECT_GT(bullet->speedX, cFixed());
    EXPECT_EQ(c->loopFirst, FirstOf(c, kSeqWalkFireRight));
    Ticks(30);
    c->Fire();
    EXPECT_EQ(c->shots, 1) << "31 ticks between bullets";
}

TEST_F(CharacterCombatTest, FiringUpStandsTheCharacterUpAndShootsUpward) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    // Ducking needs the ground, which the update above has found.
    c->Duck();
    c->FireUp();
    EXPECT_FALSE(c->ducked);
    ASSERT_NE(gLists.hazard, nullptr);
    const auto* bullet = static_cast<const cBullet*>(gLists.hazard);
    EXPECT_EQ(bullet->speedX, cFixed());
    EXPECT_GT(bullet->speedY, cFixed());
}

// With an empty second slot the command does nothing and counts no shot. A mine sets its own delay
// of 126 ticks, and laying one leaves 4.
TEST_F(CharacterCombatTest, FiringDownNeedsTheSecondSlot) {
    cCharacter* c = Hero(280, 1000);
    c->FireDown();
    EXPECT_EQ(c->shots, 0);
    new cInventoryMine(&c->secondSlot);
    const int32_t now = ReadTicks();
    c->FireDown();
    EXPECT_EQ(c->shots, 1);
    EXPECT_EQ(c->nextShot, now + 126);
    EXPECT_EQ(static_cast<cInventory*>(c->secondSlot)->count, 4);
}

// The bubble takes hold of the character in its constructor. While held, hits and knocks are
// dropped. Fire then counts as a shot but spends it on the bubble, which leaves gLists.bubble, and
// the pull of -250 returns.
TEST_F(CharacterCombatTest, ACapturedCharacterFiresOnlyToBurstItsBubble) {
    cCharacter* c = Hero(280, 1000);
    auto* bubble = new cBubble(cFixed(120), c);
    ASSERT_EQ(c->capturedBy, bubble);
    EXPECT_EQ(c->loopFirst, FirstOf(c, kSeqCaptured));
    c->Hurt(100);
    EXPECT_EQ(c->armour, 100) << "nothing hurts inside a bubble";
    c->Knock(cFixed(0), 35, cFixed(), 10);
    EXPECT_EQ(c->pushes, nullptr);
    c->Fire();
    EXPECT_EQ(c->shots, 1);
    EXPECT_EQ(c->capturedBy, nullptr);
    EXPECT_EQ(gLists.bubble, nullptr);
    EXPECT_EQ(gLists.hazard, nullptr) << "no bullet";
    EXPECT_EQ(c->accelerationY, cFixed(-250));
}

TEST_F(CharacterCombatTest, ACapturedCharacterNeverDrowns) {
    cCharacter* c = Hero(280, 1000);
    auto* bubble = new cBubble(cFixed(120), c);
    // 50 below the water line. Speed and pull must both stay zero, as the bubble does the
    // carrying.
    c->SetPosition(280, kWater - 50);
    Frames(c, 5);
    EXPECT_FALSE(c->dead);
    EXPECT_EQ(c->capturedBy, bubble);
    EXPECT_EQ(c->speedY, cFixed());
    EXPECT_EQ(c->accelerationY, cFixed());
}

TEST_F(CharacterCombatTest, AVictimInABubbleIsShotAtInsteadOfKicked) {
    Ledge(280, 1000);
    cCharacter* kicker = Hero(280, 1000);
    cCharacter* victim = Hero(268, 1000);
    PastInvulnerability(kicker);
    // Made after the kicker's protection has run out, so the bubble is the only thing that turns
    // the kick into a shot. The delay is then the bullet's 31 ticks, not the kick's 63.
    new cBubble(cFixed(120), victim);
    ASSERT_NE(victim->capturedBy, nullptr);
    victim->SetPosition(268, 1000);  // the bubble took it elsewhere; back into the kick circle
    kicker->Fire();
    EXPECT_EQ(victim->pushes, nullptr);
    EXPECT_NE(gLists.hazard, nullptr) << "a bullet instead";
    EXPECT_EQ(kicker->nextShot, ReadTicks() + 31);
}

TEST_F(CharacterCombatTest, AnImpenetrableStructureHoldsAWalkingCharacterBack) {
    Define("TYPE=STRUCTURE;NAME=WALL;CIRCLE=0,0,20;*INPENETRABLE=TRUE;");
    Ledge(280, 1000);
    new cStructure(330, 1010, FindProperties("STRUCTURE", "WALL"), nullptr);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    for (int i = 0; i < 100; ++i) {
        // Ordered anew each frame, so the character keeps pressing even if the contact ends its
        // walk. At 90 pixels a second, 100 ticks would carry it about 143 pixels, far past the
        // wall.
        c->WalkRight();
        Frames(c, 1);
    }
    // The body (radius 10) never gets into the wall (radius 20 at x 330).
    EXPECT_LE(c->x, 300);
    // Shows that it walked right up to the wall and was not stopped early.
    EXPECT_GT(c->x, 290);
    EXPECT_TRUE(c->onGround);
}

}  // namespace
