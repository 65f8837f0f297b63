/*
 * Checks how a catapult pushes what it touches: how strongly, in which direction, which objects,
 * how often, and when it rests or ends. A test places a catapult and loose objects around (280,
 * 100), calls the catapult's Update itself and reads speedY and the pushes list of the objects.
 * The loose objects are not updated, so their pushes pile up and their number tells how often the
 * catapult fired.
 */
#include "world/catapult.h"

#include <string>

#include "tests/world/world_fixture.h"

namespace {

// Catapults whose circle reaches 200 pixels, so the push falls off inside
// the touch; loose objects of radius 1 in the lists a catapult pushes.
class CatapultTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddBitmap("ON", 4, 4);
        AddBitmap("OFF", 4, 4);
        // UP names no range or acceleration and so runs on the defaults, which the first test
        // shows to be 150 pixels and 250. TOPUP has no acceleration, which leaves the speed as its
        // one effect. HEAVY differs from LOOSE just in lacking the flag that lets catapults move
        // it.
        Define("TYPE=CATAPULT;NAME=UP;RADIUS=200;*MAX_SPEED=100;"
               "TYPE=CATAPULT;NAME=TOPUP;RADIUS=200;*MAX_SPEED=100;*MAX_ACCELERATION=0;*LIMIT_SPEED=YES;"
               "TYPE=CATAPULT;NAME=RIGHT;RADIUS=200;*ANGLE=0;*RANGE=100;*MAX_ACCELERATION=300;"
               "TYPE=CATAPULT;NAME=PULSE;RADIUS=200;LABEL=ACTIVE;IMAGE=ON;DELAY=0.5;LABEL=INACTIVE;IMAGE=OFF;DELAY=0.5;"
               "TYPE=BONUS;NAME=LOOSE;RADIUS=1;*INFLUENCED_BY_CATAPULT=YES;"
               "TYPE=BONUS;NAME=HEAVY;RADIUS=1;");
    }
    cCatapult* Catapult(const char* name, int cy = 100) {
        return new cCatapult(280, cy, FindProperties("CATAPULT", name));
    }
    // The object is of a bonus type whatever list it goes on, so any difference between lists
    // comes from the list and not from the definition.
    cGameObject* Loose(cList** list, int lx, int ly, const char* name = "LOOSE") {
        auto* o = new cGameObject(FindProperties("BONUS", name));
        o->InsertLast(list);
        o->SetPosition(lx, ly);
        return o;
    }
    // An EXPECT is used because the ASSERT macros work only in functions that return nothing.
    static const cPush* OnlyPush(const cGameObject& o) {
        EXPECT_EQ(Count(o.pushes), 1);
        return static_cast<const cPush*>(o.pushes);
    }
};

TEST_F(CatapultTest, ThePushFallsOffWithDistance) {
    // Both values shrink in a straight line to zero at the range of 150 and are cut to whole
    // pixels. At 100 a third is left: 250 / 3 gives 83 and 100 / 3 gives 33. At 149 the
    // acceleration is 1.67, cut to 1, and the speed 0.67, cut to 0. At 180 the object is still
    // inside the circle of 200 but beyond the range.
    struct Case {
        int distance;
        int acceleration;  // pixels/s², 0 for no push at all
        int speed;
    } cases[] = {
        {0, 250, 100}, {75, 125, 50}, {100, 83, 33}, {149, 1, 0}, {150, 0, 0}, {180, 0, 0},
    };
    for (const Case& c : cases) {
        cCatapult* catapult = Catapult("UP");
        cGameObject* o = Loose(&gLists.hazard, 280, 100 + c.distance);
        catapult->Update();
        if (c.acceleration) {
            const cPush* push = OnlyPush(*o);
            EXPECT_EQ(push->accelerationY, cFixed(c.acceleration)) << c.distance;
            EXPECT_EQ(push->accelerationX, cFixed()) << c.distance;
            EXPECT_EQ(push->remaining, cFixed::FromRaw(51)) << c.distance;
        } else {
            EXPECT_EQ(o->pushes, nullptr) << c.distance;
        }
        EXPECT_EQ(o->speedY, cFixed(c.speed)) << c.distance;
        delete o;
        delete catapult;
    }
}

// The three pushed objects lie right of, above and left of the centre, each 50 away, half the
// range of 100, so each gets half of 300. All are pushed to the right: the angle sets the
// direction, not the side on which the object lies. The other two sit at the centre, where the
// push is strongest, so distance cannot be what spares them.
TEST_F(CatapultTest, PushesPlayersHazardsAndBonusesAlongItsAngle) {
    cCatapult* catapult = Catapult("RIGHT");
    cGameObject* player = Loose(&gLists.player, 330, 100);  // half the range away
    cGameObject* hazard = Loose(&gLists.hazard, 280, 150);
    cGameObject* bonus = Loose(&gLists.bonus, 230, 100);
    cGameObject* part = Loose(&gLists.parts, 280, 100);  // debris is not pushed
    cGameObject* heavy = Loose(&gLists.bonus, 280, 100, "HEAVY");
    catapult->Update();
    for (cGameObject* o : {player, hazard, bonus}) {
        const cPush* push = OnlyPush(*o);
        EXPECT_EQ(push->accelerationX, cFixed(150));
        EXPECT_EQ(push->accelerationY, cFixed());
    }
    EXPECT_EQ(part->pushes, nullptr);
    EXPECT_EQ(heavy->pushes, nullptr);
}

// The speed at the centre is 100. With the limit, 80 rises to 100, 120 is left alone and -30 is
// turned round to 100. Without it, UP adds its speed to what is there: 80 + 100 = 180.
TEST_F(CatapultTest, LimitSpeedOnlyTopsUpTheSpeed) {
    struct Case {
        int before;
        int after;
    } cases[] = {{0, 100}, {80, 100}, {100, 100}, {120, 120}, {-30, 100}};
    for (const Case& c : cases) {
        cCatapult* catapult = Catapult("TOPUP");
        cGameObject* o = Loose(&gLists.player, 280, 100);
        o->speedY = cFixed(c.before);
        catapult->Update();
        EXPECT_EQ(o->speedY, cFixed(c.after)) << c.before;
        EXPECT_EQ(o->pushes, nullptr);
        delete o;
        delete catapult;
    }
    cCatapult* adding = Catapult("UP");
    cGameObject* o = Loose(&gLists.player, 280, 100);
    o->speedY = cFixed(80);
    adding->Update();
    EXPECT_EQ(o->speedY, cFixed(180));
}

TEST_F(CatapultTest, PushesOncePerGranularity) {
    cCatapult* catapult = Catapult("UP");
    cGameObject* o = Loose(&gLists.bonus, 280, 100);
    catapult->Update();
    EXPECT_EQ(Count(o->pushes), 1);
    Ticks(12);
    catapult->Update();
    EXPECT_EQ(Count(o->pushes), 1);
    Ticks(1);  // 0.2 seconds is 12.6 ticks: 13
    catapult->Update();
    EXPECT_EQ(Count(o->pushes), 2);
}

TEST_F(CatapultTest, WithInactiveFramesItAlternatesAndWakesOnlyLowInTheView) {
    cCatapult* low = Catapult("PULSE", 100);
    cCatapult* high = Catapult("PULSE", 700);  // 480 or more above the view's bottom edge
    cGameObject* nearLow = Loose(&gLists.bonus, 280, 150);
    cGameObject* nearHigh = Loose(&gLists.bonus, 280, 750);
    std::string states;
    for (int i = 0; i < 6; ++i) {
        low->Update();
        high->Update();
        states += low->active ? 'A' : 'I';
        // The second letter tells the pictures apart: F for OFF, N for ON. Six rounds give
        // inactive and active in turn, starting inactive although ACTIVE is defined first. That
        // makes three active rounds and so three pushes.
        states += low->image ? low->image->bitmap->name.substr(1, 1) : "-";
        EXPECT_EQ(high->active, 0);
        Ticks(32);  // each frame shows for 0.5 seconds: 32 ticks
    }
    EXPECT_EQ(states, "IFANIFANIFAN");
    EXPECT_EQ(Count(nearLow->pushes), 3);
    // This object is as close to its catapult as nearLow is to the other, so it is spared because
    // that catapult never woke.
    EXPECT_EQ(nearHigh->pushes, nullptr);
}

TEST_F(CatapultTest, EndsBelowTheViewOrWhenBroken) {
    cCatapult* low = Catapult("UP", 100);
    cCatapult* broken = Catapult("UP", 600);
    broken->removed = 1;  // what a shock wave does to the structures it touches
    EXPECT_EQ(broken->Update(), 0);
    EXPECT_EQ(low->Update(), 1);
    // One pixel is enough: the view now starts at 101 and the catapult stands at 100. Its position
    // counts, not its circle, which still reaches far into the view.
    SetScroll(cFixed(101));
    EXPECT_EQ(low->Update(), 0);
    delete low;
    delete broken;
}

}  // namespace
