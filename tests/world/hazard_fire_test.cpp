/*
 * Checks hay that catches fire and the fire that takes its place. The hay tests step the hazard
 * list one tick at a time and then look objects up by type, because the update deletes the hay and
 * puts a new object in the list. The damage tests call the fire's own update, so that the ticks
 * between two searches for victims can be counted exactly.
 */
#include "world/hurting.h"

#include <vector>

#include "tests/world/weapon_fixture.h"
#include "world/bullet.h"
#include "world/game_assets.h"
#include "world/inflamable.h"

namespace {

// Hay that burns, and the fire it becomes: a circle of 20 at its centre
// and one of 5 to its right.
class FireTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        AddBitmap("BLAZE", 4, 4);
        Define("TYPE=INFLAMABLE;NAME=HAY;RADIUS=6;LINE=-3,6,3,6;*ARMOR=50;LABEL=ON FIRE;IMAGE=BLAZE;"
               "TYPE=HURTING;NAME=FLAMES;RADIUS=20;CIRCLE=50,0,5;*ARMOR_POWER=5;"
               "LABEL=MOVING;IMAGE=FX;LABEL=SPLASH;IMAGE=FX;"
               "TYPE=BULLET;NAME=SPARK;");
        // With no name given the pool takes the HURTING type as a whole, and FLAMES is its one
        // member here, so burning hay can turn into nothing else.
        gAssets.hurting.BuildForTypeAndName("HURTING", nullptr);
    }
    void TearDown() override {
        gAssets.hurting.Free();
        WeaponTest::TearDown();
    }
    void Run(int updates) {
        for (int i = 0; i < updates; ++i) {
            Ticks(1);
            Update(gLists.hazard);
        }
    }
    // Returns the first match in the list, or null. Tests use it instead of a kept pointer once an
    // update may have deleted the object.
    static cGameObject* OfType(const cProperties* type) {
        for (cList* node = gLists.hazard; node; node = node->Next())
            if (static_cast<cGameObject*>(node)->type == type) return static_cast<cGameObject*>(node);
        return nullptr;
    }
};

TEST_F(FireTest, HayHitWhileFallingBurnsOnAndBecomesAFireWhereItComesToRest) {
    Ledge(1000);
    auto* hay = new cInflamable(250, 1100, Def("INFLAMABLE", "HAY"));
    Run(10);
    ASSERT_EQ(hay->landed, 0);
    cWeapon* spark = new cWeapon(100, 1200, Def("BULLET", "SPARK"), "MOVING");  // no armour power at all
    hay->HitBy(cFixed(0), spark);
    delete spark;
    // Any hit is enough, whatever its power: the spark takes nothing from an armour of 50. For
    // hay, removed means burning, and the next update keeps it in the list.
    EXPECT_EQ(hay->removed, 1);
    Run(1);
    ASSERT_EQ(OfType(Def("INFLAMABLE", "HAY")), hay);
    ASSERT_NE(hay->image, nullptr);
    EXPECT_EQ(hay->image->label, "ON FIRE");
    Run(200);
    EXPECT_EQ(OfType(Def("INFLAMABLE", "HAY")), nullptr);
    const cGameObject* fire = OfType(Def("HURTING", "FLAMES"));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->x, 250);
    // The fire starts at the centre of the resting hay, whose bottom line is 6 below it: 1000 + 6.
    EXPECT_EQ(fire->y, 1006);
}

TEST_F(FireTest, HayThatWasNeverHitJustLiesThere) {
    Ledge(1000);
    auto* hay = new cInflamable(250, 1100, Def("INFLAMABLE", "HAY"));
    Run(200);
    EXPECT_EQ(OfType(Def("INFLAMABLE", "HAY")), hay);
    EXPECT_EQ(hay->y, 1006);
    EXPECT_EQ(OfType(Def("HURTING", "FLAMES")), nullptr);
}

TEST_F(FireTest, AFireHurtsEverythingInAnyOfItsCirclesEvery12Ticks) {
    auto* fire = new cHurting(280, 1000, Def("HURTING", "FLAMES"));
    cTarget* inside = Player(290, 1000);
    // The small circle's centre is at 280 + 50 = 330, so this player is 4 from it but 50 from the
    // main one.
    cTarget* inSmallCircle = Player(330, 1004);
    cTarget* outside = Player(400, 1000);
    Ticks(1);
    fire->Update();
    EXPECT_EQ(inside->armour, 95);
    EXPECT_EQ(inSmallCircle->armour, 95);
    EXPECT_EQ(outside->armour, 100);
    // The first search came at tick 1, so tick 12 is still one short of the interval and tick 13
    // is the next search.
    Ticks(11);
    fire->Update();
    EXPECT_EQ(inside->armour, 95);
    Ticks(1);
    fire->Update();
    EXPECT_EQ(inside->armour, 90);
    EXPECT_EQ(inSmallCircle->armour, 90);
    EXPECT_EQ(outside->armour, 100);
}

// The shipped fire's three overlapping circles: however many players stand
// in it, each loses the fire's armour power once per search.
TEST_F(FireTest, EveryoneInSeveralCirclesIsHurtOncePerSearch) {
    Define("TYPE=HURTING;NAME=BONFIRE;CIRCLE=-9,-12,10;CIRCLE=9,-12,10;CIRCLE=0,-26,10;*ARMOR_POWER=4;"
           "LABEL=MOVING;IMAGE=FX;");
    auto* fire = new cHurting(280, 1000, Def("HURTING", "BONFIRE"));
    for (int crowd : {1, 2, 3}) {
        SCOPED_TRACE(crowd);
        std::vector<cTarget*> standing;
        // The lower circles have their centres at (271, 1012) and (289, 1012). A player at (280,
        // 1015) is about 9.5 from both, inside their radius of 10, and would lose 8 if each circle
        // hurt separately.
        for (int i = 0; i < crowd; ++i) standing.push_back(Player(276 + 4 * i, 1015));
        for (int search = 1; search <= 2; ++search) {
            Ticks(kHurtingInterval);
            fire->Update();
            for (cTarget* player : standing) EXPECT_EQ(player->armour, 100 - 4 * search);
        }
        // The next crowd must start with full armour, while the same fire burns on.
        for (cTarget* player : standing) delete player;
    }
}

TEST_F(FireTest, NothingCanHitAFireAndItHangsWhereItIs) {
    auto* fire = new cHurting(280, 1000, Def("HURTING", "FLAMES"));
    // A bullet finds no shape to hit, although FLAMES names a radius and a circle.
    EXPECT_EQ(fire->circleShapes, nullptr);
    new cBullet(240, 1000, cFixed(0), nullptr);
    Run(60);
    ASSERT_EQ(OfType(Def("HURTING", "FLAMES")), fire);
    EXPECT_EQ(fire->armour, 1);
    EXPECT_EQ(fire->x, 280);
    EXPECT_EQ(fire->y, 1000);
}

TEST_F(FireTest, AFireEndsInTheWater) {
    auto* fire = new cHurting(280, 1000, Def("HURTING", "FLAMES"));  // box 998 .. 1002
    Run(1);
    SetScroll(cFixed(1001));  // still in view, but below the water line
    ASSERT_EQ(OfType(Def("HURTING", "FLAMES")), fire);
    Run(1);
    EXPECT_EQ(OfType(Def("HURTING", "FLAMES")), nullptr);
    EXPECT_EQ(Effects(Def("HURTING", "FLAMES"), "SPLASH"), 1);
}

}  // namespace
