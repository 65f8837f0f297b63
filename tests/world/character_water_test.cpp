/*
 * Lets characters sink below the water line at y 800 and checks what death leaves behind: the
 * splash, the lost points, the wait and the removal. One more test follows the label above a
 * falling character. Deaths are noticed in an update, so the loops step one tick at a time and
 * stop on the very frame of death, where ReadTicks still gives its moment.
 */
#include "tests/world/character_fixture.h"
#include "world/effect.h"
#include "world/update_world.h"

namespace {

using CharacterWaterTest = CharacterTest;

bool SplashAt(int x, int y, const cProperties* type) {
    for (cList* node = gLists.effect; node; node = node->Next()) {
        auto* e = static_cast<cEffect*>(node);
        // Type, sequence and exact position must all match, so a splash placed at the character's
        // own height instead of the water line would not be found.
        if (e->type == type && e->loopFirst == type->GetSequence("SPLASH").first && e->x == x && e->y == y)
            return true;
    }
    return false;
}

TEST_F(CharacterWaterTest, FallingBelowTheWaterDrownsWithASplash) {
    auto* c = Hero<cScoringCharacter>(300, kWater + 5);
    int frames = 0;
    while (!c->dead && frames++ < 500) Frames(c, 1);
    ASSERT_TRUE(c->dead);
    EXPECT_LT(c->y, kWater);
    EXPECT_TRUE(SplashAt(300, kWater, hero));
    EXPECT_EQ(c->deaths, 1);
    EXPECT_EQ(c->armour, 0);
    EXPECT_EQ(c->circleShapes, nullptr);
    EXPECT_EQ(c->respawnAt, ReadTicks() + 189);
    EXPECT_EQ(c->scores, (std::vector<std::pair<int, cGameObject*>>{{-200, nullptr}}));
}

TEST_F(CharacterWaterTest, ExactlyOnTheWaterLineIsDry) {
    Ledge(300, kWater);
    cCharacter* c = Hero(300, kWater);
    Frames(c, 5);
    EXPECT_FALSE(c->dead);
    EXPECT_EQ(c->y, kWater);
}

TEST_F(CharacterWaterTest, StunnedAndFlyingCharactersDrownToo) {
    struct Case {
        const char* state;
        void (*arrange)(cCharacter*);
    } cases[] = {
        {"stunned", [](cCharacter* c) { c->Hurt(100); }},
        {"flying", [](cCharacter* c) {
             c->JetpackOn();
             c->FlyDown();
         }},
    };
    for (const Case& k : cases) {
        Ledge(300, kWater + 100);
        cCharacter* c = Hero(300, kWater + 100);
        // Invulnerability has to run out first for Hurt to stun the character.
        PastInvulnerability(c);
        k.arrange(c);
        // The 500 ticks without platforms let both pass the ledge 100 pixels above the water.
        // Flying down at 80 a second takes about 80 frames, well within the fuel, so the jetpack
        // is still on at the water.
        c->Knock(cFixed(-64), 0, cFixed(), 500);  // off the ledge
        int frames = 0;
        while (!c->dead && frames++ < 500) Frames(c, 1);
        EXPECT_TRUE(c->dead) << k.state;
        DeleteAllObjects();
    }
}

TEST_F(CharacterWaterTest, ADeadCharacterStaysInvisibleOnTheWaterFor189TicksThenGoes) {
    cCharacter* c = Hero(300, kWater - 1);
    UpdateList(gLists.player);
    ASSERT_TRUE(c->dead);
    const int32_t diedAt = ReadTicks();
    while (ReadTicks() < diedAt + 188) {
        Ticks(1);
        UpdateList(gLists.player);
        // UpdateList may remove the character, so its place in the list is confirmed before its
        // fields are read. After the last update below, c must not be used again.
        ASSERT_EQ(gLists.player, c);
        EXPECT_EQ(c->image, nullptr);
        EXPECT_EQ(c->y, kWater);
        EXPECT_EQ(c->speedY, cFixed());
        EXPECT_EQ(c->accelerationY, cFixed());
    }
    c->Hurt(100);  // nothing reacts while dead
    c->Knock(cFixed(0), 35, cFixed(), 0);
    EXPECT_EQ(c->pushes, nullptr);
    Ticks(1);
    UpdateList(gLists.player);
    EXPECT_EQ(gLists.player, nullptr) << "a character that is not a player is removed";
}

TEST_F(CharacterWaterTest, TheLabelFollowsTheCharacterUntilItsTimeIsOver) {
    cCharacter* c = Hero(300, 1000);
    c->ShowLabel("HELLO", 20);
    EXPECT_EQ(Label(c), "HELLO");
    EXPECT_EQ(c->label->x, 300);
    EXPECT_EQ(c->label->y, 1055);
    c->speedX = cFixed();
    // With no ledge the character falls about 11 pixels in these 19 ticks, which shows the label
    // moving along; the twentieth tick clears the text.
    Frames(c, 19);
    EXPECT_EQ(Label(c), "HELLO");
    EXPECT_EQ(c->label->y, c->y + 55);
    EXPECT_LT(c->y, 1000) << "falling, and the label with it";
    Frames(c, 1);
    EXPECT_EQ(Label(c), "");
}

}  // namespace
