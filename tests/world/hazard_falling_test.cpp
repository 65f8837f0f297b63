/*
 * Checks three loose hazards that share falling, landing and hurting but differ in what sets them
 * off: one hurts whatever it falls on, and the other two are harmless at rest and hurt once they
 * move. Run advances the clock and the whole hazard list together, as the game does, while HitBy
 * is called directly with a weapon made for the purpose. The end of a hazard is told by its
 * absence from gLists.hazard and by the SPLASH or EXPLODE effect it leaves.
 */
#include "world/falling.h"

#include "tests/world/weapon_fixture.h"
#include "world/pushable.h"
#include "world/rolling.h"

namespace {

// Loose hazards with a foot line at the bottom of their circle; the water
// is at 800.
class LooseHazardTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // Every type gets both endings, so a test can tell which one was chosen and not just that
        // there was one.
        const std::string looks = "LABEL=SPLASH;IMAGE=FX;LABEL=EXPLODE;IMAGE=FX;";
        Define("TYPE=FALLING;NAME=ROCK;RADIUS=4;LINE=-3,4,3,4;*ARMOR_POWER=30;" + looks +
               "TYPE=ROLLING;NAME=BALL;RADIUS=8;LINE=-2,8,2,8;*ARMOR_POWER=20;" + looks +
               "TYPE=PUSHABLE FALLING;NAME=BARREL;RADIUS=8;LINE=-2,8,2,8;*ARMOR_POWER=20;" + looks +
               "TYPE=BULLET;NAME=SHOVE;*INSTANT_PUSH_SPEED=1;"
               "TYPE=BULLET;NAME=PLAIN;*ARMOR_POWER=50;");
    }
    // Compares addresses without following them, so it can be asked about an object that has
    // already ended.
    static bool InHazards(const cGameObject* o) {
        for (cList* node = gLists.hazard; node; node = node->Next())
            if (node == o) return true;
        return false;
    }
    // Runs the world's update of the hazards, a tick apart.
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) {
            Ticks(1);
            Update(gLists.hazard);
        }
    }
    // A weapon that only serves as the attacker of a hit.
    cWeapon* Attacker(const char* name) { return new cWeapon(100, 1200, Def("BULLET", name), "MOVING"); }
};

TEST_F(LooseHazardTest, AFallingThingFallsAndComesToRestOnAPlatform) {
    Ledge(1000);
    auto* rock = new cFalling(280, 1100, Def("FALLING", "ROCK"));
    Run(10);
    EXPECT_LT(rock->y, 1100);
    Run(100);
    ASSERT_TRUE(InHazards(rock));
    // The foot line lies 4 below the centre, so the rock stops with its centre at 1000 + 4.
    EXPECT_EQ(rock->y, 1004);
    EXPECT_EQ(rock->landed, 1);
}

TEST_F(LooseHazardTest, AFallingThingHurtsTheFirstThingItHitsAndIsGone) {
    cTarget* below = Player(280, 1000);
    auto* rock = new cFalling(280, 1060, Def("FALLING", "ROCK"));
    Run(100);
    EXPECT_FALSE(InHazards(rock));
    // The player starts with 100 and loses the rock's armour power of 30, once.
    EXPECT_EQ(below->armour, 70);
    EXPECT_EQ(Effects(Def("FALLING", "ROCK"), "EXPLODE"), 1);
}

TEST_F(LooseHazardTest, FallingIntoTheWaterSplashesWithoutExplosion) {
    auto* rock = new cFalling(280, 810, Def("FALLING", "ROCK"));
    Run(60);
    EXPECT_FALSE(InHazards(rock));
    EXPECT_EQ(Effects(Def("FALLING", "ROCK"), "SPLASH"), 1);
    // The water ends it by another path than a hit, and the two must not both leave an effect.
    EXPECT_EQ(Effects(Def("FALLING", "ROCK"), "EXPLODE"), 0);
}

TEST_F(LooseHazardTest, ARollingThingLyingStillHurtsNobodyUntilItIsPushed) {
    Ledge(1000);
    // The player is close enough to be hurt from the start, so it is the ball's lack of speed that
    // protects him.
    cTarget* beside = Player(292, 1010);
    auto* ball = new cRolling(280, 1008, Def("ROLLING", "BALL"));
    Run(30);
    ASSERT_TRUE(InHazards(ball));
    EXPECT_EQ(beside->armour, 100);

    cWeapon* plain = Attacker("PLAIN");
    // PLAIN has an armour power of 50, so this also shows that the ball does not wear down under
    // fire.
    ball->HitBy(cFixed(0), plain);  // no push in it: nothing happens
    EXPECT_EQ(ball->speedX, cFixed());
    cWeapon* shove = Attacker("SHOVE");
    ball->HitBy(cFixed(0), shove);
    EXPECT_EQ(ball->speedX, cFixed(50));
    delete plain;
    delete shove;
    // One tick at a speed of 50 is less than a pixel: starting to move is what makes the contact
    // count.
    Run(1);
    EXPECT_FALSE(InHazards(ball));
    EXPECT_EQ(beside->armour, 80);
}

TEST_F(LooseHazardTest, ARollingThingTurnsAsIfItRolledOnItsRim) {
    struct Case {
        int speed;
        // Raw values hold 256 to a unit and a turn has 256 units. At speed 100 the rim of radius
        // 8, about 50 pixels round, turns twice, or 512 units; 131200 / 256 is 512.5. Moving left
        // reverses the sign.
        int32_t angleRaw;  // the drawing angle after one second
    } cases[] = {{100, -131200}, {-16, 20992}, {0, 0}};
    for (const Case& c : cases) {
        auto* ball = new cRolling(280, 1200, Def("ROLLING", "BALL"));  // in the air, nothing near
        ball->speedX = cFixed(c.speed);
        Ticks(63);
        EXPECT_EQ(ball->Update(), 1);
        EXPECT_EQ((-ball->angle).Raw(), c.angleRaw) << c.speed;
        delete ball;
    }
}

TEST_F(LooseHazardTest, APushableThingIsShovedByEveryHitAndDoesNotTurn) {
    auto* barrel = new cPushable(280, 1200, Def("PUSHABLE FALLING", "BARREL"));
    cWeapon* knocker = Attacker("KNOCKER");  // push power 20
    // Angle 64 points straight up, so the whole push goes into speedY and none into speedX.
    barrel->HitBy(cFixed(64), knocker);
    EXPECT_EQ(barrel->speedX, cFixed());
    EXPECT_EQ(barrel->speedY, cFixed(100));
    // Hits cost it no armour, so it can be shoved again and again.
    EXPECT_EQ(barrel->armour, 1);
    delete knocker;
    // At this speed a rolling thing would have turned by now.
    barrel->speedX = cFixed(100);
    Ticks(10);
    barrel->Update();
    EXPECT_EQ(barrel->angle, cFixed());
}

TEST_F(LooseHazardTest, APushableThingLyingStillHurtsNobodyUntilItMoves) {
    Ledge(1000);
    cTarget* beside = Player(292, 1010);
    auto* barrel = new cPushable(280, 1008, Def("PUSHABLE FALLING", "BARREL"));
    Run(30);
    ASSERT_TRUE(InHazards(barrel));
    EXPECT_EQ(beside->armour, 100);
    // Set by hand, so it is the motion that makes it dangerous, not the hit that usually causes
    // it.
    barrel->speedX = cFixed(11);  // slower than 10 friction would stop it at once
    Run(1);
    EXPECT_FALSE(InHazards(barrel));
    EXPECT_EQ(beside->armour, 80);
}

}  // namespace
