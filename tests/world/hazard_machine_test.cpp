/*
 * Checks a machine that throws things from a pool at random intervals. The tests look ahead at the
 * random numbers, then create the machine and work out from the same numbers when and where it
 * must throw. Each test calls the machine's update directly, so it controls the clock and reads
 * the return value, which is 1 while the machine lives on.
 */
#include "world/machine.h"

#include <vector>

#include "core/random.h"
#include "tests/world/weapon_fixture.h"
#include "world/game_assets.h"
#include "world/rolling.h"

namespace {

// A machine that spits from 6 right of and 10 above its centre.
class MachineTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // The second spot is a decoy: balls must leave from the first.
        Define("TYPE=MACHINE;NAME=PRESS;RADIUS=4;SPOT=6,-10;SPOT=-50,-50;LABEL=SPIT;IMAGE=FX;"
               "TYPE=ROLLING;NAME=BALL;RADIUS=3;*INVULNERABLE=YES;");
        gAssets.rolling.BuildForTypeAndName("ROLLING", nullptr);
    }
    void TearDown() override {
        gAssets.rolling.Free();
        WeaponTest::TearDown();
    }
    // Peeks at the next n random numbers. Restoring the state afterwards makes the code under test
    // draw the same ones, so this must run before the object that uses them is created.
    static std::vector<int> NextDraws(int n) {
        const kq::cRandomState saved = kq::gRandom;
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(kq::rand());
        kq::gRandom = saved;
        return out;
    }
    static std::vector<cRolling*> Balls() {
        std::vector<cRolling*> out;
        for (cList* node = gLists.hazard; node; node = node->Next())
            if (static_cast<cGameObject*>(node)->type == FindProperties("ROLLING", "BALL"))
                out.push_back(static_cast<cRolling*>(node));
        return out;
    }
};

TEST_F(MachineTest, ThrowsRollingThingsAtRandomIntervals) {
    // First throw, then per throw: dx, dy, the pick from the pool, the next throw.
    const std::vector<int> r = NextDraws(5);
    auto* machine = new cMachine(280, 1000, Def("MACHINE", "PRESS"));
    // The constructor makes the first draw. The wait is 126 to 377 ticks, so the 400 ticks in
    // other tests are enough for a throw.
    const int first = 126 + r[0] % 252;
    Ticks(first - 1);
    EXPECT_EQ(machine->Update(), 1);
    EXPECT_TRUE(Balls().empty());

    Ticks(1);
    EXPECT_EQ(machine->Update(), 1);
    // dx is even, from -32 to 30, and dy runs from 0 to 31, so balls never start below the spot.
    // The fourth draw, r[3], picks from a pool of one and changes nothing.
    const int dx = (r[1] % 32) * 2 - 32, dy = r[2] % 32;
    const std::vector<cRolling*> balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->x, 280 + 6 + dx);
    EXPECT_EQ(balls[0]->y, 1000 + 10 + dy);
    const cFixed direction = Angle(cFixed(dy), cFixed(dx));
    EXPECT_EQ(balls[0]->speedX, kThrowSpeed * Cos(direction));
    EXPECT_EQ(balls[0]->speedY, kThrowSpeed * Sin(direction));
    ASSERT_EQ(Effects(Def("MACHINE", "PRESS"), "SPIT"), 1);
    const auto* spit = static_cast<const cGameObject*>(gLists.effect);
    // The effect is shifted by the same dx and dy, but from the centre and not from the spot.
    EXPECT_EQ(spit->x, 280 + dx);
    EXPECT_EQ(spit->y, 1000 + dy);
    // The timer holds the tick of the next throw, not the ticks left.
    EXPECT_EQ(machine->timer, first + 126 + r[4] % 252);
}

TEST_F(MachineTest, WeaponsCannotBreakIt) {
    auto* machine = new cMachine(280, 1000, Def("MACHINE", "PRESS"));
    cWeapon* heavy = new cWeapon(100, 1200, Def("BULLET", "HEAVY"), "MOVING");
    machine->HitBy(cFixed(0), heavy);
    delete heavy;
    // The hit does mark it as removed, but its update ignores the mark and throws as usual.
    ASSERT_EQ(machine->removed, 1);
    Ticks(400);
    EXPECT_EQ(machine->Update(), 1);
    EXPECT_EQ(Balls().size(), 1u);
}

TEST_F(MachineTest, AnEmptyPoolOnlySpits) {
    gAssets.rolling.Free();
    auto* machine = new cMachine(280, 1000, Def("MACHINE", "PRESS"));
    Ticks(400);
    EXPECT_EQ(machine->Update(), 1);
    EXPECT_TRUE(Balls().empty());
    EXPECT_EQ(Effects(Def("MACHINE", "PRESS"), "SPIT"), 1);
}

TEST_F(MachineTest, ItEndsOnceItsTopSinksBelowTheWater) {
    auto* machine = new cMachine(280, 1000, Def("MACHINE", "PRESS"));
    EXPECT_EQ(machine->Update(), 1);
    SetScroll(cFixed(1001));
    EXPECT_EQ(machine->Update(), 0);
    // A direct call only reports the end with 0, so the test has to delete the machine.
    delete machine;
}

}  // namespace
