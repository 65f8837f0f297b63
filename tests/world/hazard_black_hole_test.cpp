/*
 * Checks a hazard that lies dormant until its armour is gone or it runs into an impenetrable
 * structure, and then pulls loose objects toward itself. The tests call Update directly and read
 * its result: 1 keeps the hole, 0 ends it. A pull shows up as a cPush in the pushes list of each
 * object it reaches. For most hazards the removed flag means the end; here it wakes the hole, and
 * the tests set it to skip the shooting.
 */
#include "world/black_hole.h"

#include "tests/world/weapon_fixture.h"

namespace {

// A black hole resting on a ledge at 1000, and loose things beside it.
class BlackHoleTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        AddBitmap("VOID", 4, 4);
        Define("TYPE=BLACK HOLE;NAME=HOLE;RADIUS=6;LINE=-4,0,4,0;*ARMOR=3;*INFLUENCED_BY_BLACK_HOLE=YES;"
               "LABEL=ACTIVE;IMAGE=VOID;"
               "TYPE=BLACK HOLE;NAME=WANDERER;RADIUS=6;*INFLUENCED_BY_INPENETRABLE=YES;LABEL=ACTIVE;IMAGE=VOID;"
               "TYPE=STRUCTURE;NAME=WALL;RADIUS=10;*INPENETRABLE=YES;"
               "TYPE=BULLET;NAME=PIN;*ARMOR_POWER=1;"
               "TYPE=BONUS;NAME=LOOSE;RADIUS=1;*INFLUENCED_BY_BLACK_HOLE=YES;"
               "TYPE=BONUS;NAME=FIXED;RADIUS=1;");
        Ledge(1000);
        hole = new cBlackHole(280, 1000, Def("BLACK HOLE", "HOLE"));
    }
    // The same type can go into any list, which lets a test tell an exemption by list from one by
    // type. These objects are never updated, so their pushes add up and do not run out.
    cGameObject* Loose(cList** list, int lx, int ly, const char* name = "LOOSE") {
        auto* o = new cGameObject(Def("BONUS", name));
        o->InsertLast(list);
        o->SetPosition(lx, ly);
        return o;
    }
    // Shoots at the black hole with a weapon of armour power 1.
    void Hit() {
        cWeapon* pin = new cWeapon(100, 1200, Def("BULLET", "PIN"), "MOVING");
        // The hit is delivered by hand, so the weapon's place far from the hole does not matter.
        hole->HitBy(cFixed(0), pin);
        delete pin;
    }

    cBlackHole* hole = nullptr;
};

TEST_F(BlackHoleTest, IgnoresHitsUntilItsArmourIsGone) {
    cGameObject* bonus = Loose(&gLists.bonus, 380, 1000);
    for (int hit = 1; hit <= 3; ++hit) {
        Hit();
        Ticks(1);
        EXPECT_EQ(hole->Update(), 1);
        // Armour 3 against a power of 1 lasts for two hits; the third uses it up and the next
        // update wakes the hole and pulls at once.
        EXPECT_EQ(hole->active, hit == 3 ? 1 : 0) << hit;
        EXPECT_EQ(bonus->pushes != nullptr, hit == 3) << hit;
    }
    Ticks(1);
    EXPECT_EQ(hole->Update(), 1);  // being dead does not end it
    ASSERT_NE(hole->image, nullptr);
    EXPECT_EQ(hole->image->label, "ACTIVE");
}

TEST_F(BlackHoleTest, PullsAllButPlayersTowardItself) {
    cGameObject* hazard = Loose(&gLists.hazard, 380, 1000);  // to the right
    cGameObject* bonus = Loose(&gLists.bonus, 180, 1000);    // to the left
    cGameObject* part = Loose(&gLists.parts, 280, 1100);     // above
    // This one has the influenced type too, so what spares it is being in the player list. The
    // FIXED bonus is the opposite case: a list that is pulled, but a type without the property.
    cGameObject* player = Loose(&gLists.player, 280, 1100);
    cGameObject* fixed = Loose(&gLists.bonus, 380, 1000, "FIXED");
    hole->removed = 1;
    Ticks(1);
    hole->Update();
    struct Case {
        cGameObject* object;
        // The pull is 500 along the line to the hole: negative x for an object to its right,
        // negative y for one above it.
        int ax, ay;
    } cases[] = {{hazard, -500, 0}, {bonus, 500, 0}, {part, 0, -500}};
    for (const Case& c : cases) {
        ASSERT_EQ(Count(c.object->pushes), 1);
        const auto* push = static_cast<const cPush*>(c.object->pushes);
        EXPECT_EQ(push->accelerationX, cFixed(c.ax));
        EXPECT_EQ(push->accelerationY, cFixed(c.ay));
        EXPECT_EQ(push->speedX, cFixed());
        EXPECT_EQ(push->speedY, cFixed());
        // Raw 51 of 256 is about 0.2 seconds, slightly more than the 12 ticks between two pulls,
        // so the pull on an object does not lapse in between.
        EXPECT_EQ(push->remaining, cFixed::FromRaw(51));
    }
    EXPECT_EQ(player->pushes, nullptr);
    EXPECT_EQ(fixed->pushes, nullptr);
    // HOLE has the influenced property itself, so this shows that it is left out on purpose and
    // not for lack of it.
    EXPECT_EQ(hole->pushes, nullptr);  // never pulls itself
}

TEST_F(BlackHoleTest, PullsEvery12Ticks) {
    cGameObject* bonus = Loose(&gLists.bonus, 380, 1000);
    hole->removed = 1;
    Ticks(1);
    hole->Update();
    Ticks(11);
    hole->Update();
    EXPECT_EQ(Count(bonus->pushes), 1);
    Ticks(1);
    hole->Update();
    EXPECT_EQ(Count(bonus->pushes), 2);
}

TEST_F(BlackHoleTest, ADormantBlackHolePullsNothing) {
    cGameObject* bonus = Loose(&gLists.bonus, 380, 1000);
    for (int i = 0; i < 5; ++i) {
        Ticks(12);
        EXPECT_EQ(hole->Update(), 1);
    }
    EXPECT_EQ(bonus->pushes, nullptr);
    // Its foot line runs through its centre, so it rests with y on the ledge itself.
    EXPECT_EQ(hole->y, 1000);  // it rests on its ledge
}

TEST_F(BlackHoleTest, RunningIntoAnImpenetrableStructureWakesItAndHoldsItBack) {
    CreateObject(330, 1100, Def("STRUCTURE", "WALL"), false);
    auto* wanderer = new cBlackHole(300, 1100, Def("BLACK HOLE", "WANDERER"));
    // The radii 6 and 10 touch at a distance of 16. The first tick brings it to 310, which is 20
    // away; the second would bring it to 320, so it hits there.
    wanderer->speedX = cFixed(630);  // 10 pixels a tick toward the wall
    // Without gravity it stays level with the wall.
    wanderer->accelerationY = cFixed();
    int x = wanderer->x;
    for (int i = 0; i < 3 && !wanderer->active; ++i) {
        // Keeps the position from before the update, the one a blocked move must return to.
        x = wanderer->x;
        Ticks(1);
        wanderer->Update();
    }
    EXPECT_EQ(wanderer->active, 1);
    EXPECT_EQ(wanderer->x, x);  // put back where it was
    EXPECT_LT(wanderer->speedX, cFixed());  // and bouncing off
}

TEST_F(BlackHoleTest, ItDrowns) {
    auto* sinking = new cBlackHole(100, 810, Def("BLACK HOLE", "WANDERER"));
    // Being awake does not hold it up: it still falls the few pixels to the water at 800.
    sinking->removed = 1;
    int kept = 1;
    for (int i = 0; i < 60 && kept; ++i) {
        Ticks(1);
        kept = sinking->Update();
    }
    EXPECT_EQ(kept, 0);
    EXPECT_LT(sinking->y, 800);
    // Update only reports the end, so the test deletes the hole itself.
    delete sinking;
}

}  // namespace
