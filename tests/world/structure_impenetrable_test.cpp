#include "world/structure.h"

#include "tests/world/weapon_fixture.h"
#include "world/pushable.h"

namespace {

// Pushable things of radius 6 moving into a structure circle of radius 10
// at (330, 1100); they touch when their centres are less than 16 apart.
class ImpenetrableTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        Define("TYPE=STRUCTURE;NAME=WALL;RADIUS=10;*INPENETRABLE=YES;"
               "TYPE=STRUCTURE;NAME=MESH;RADIUS=10;"
               "TYPE=PUSHABLE FALLING;NAME=GHOST;RADIUS=6;*INFLUENCED_BY_INPENETRABLE=YES;"
               "TYPE=PUSHABLE FALLING;NAME=SOLID;RADIUS=6;*INFLUENCED_BY_INPENETRABLE=YES;"
               "*FALL_THROUGH_INPENETRABLE=NO;"
               "TYPE=PUSHABLE FALLING;NAME=FREE;RADIUS=6;");
    }
};

TEST_F(ImpenetrableTest, HazardsAreHeldBackByImpenetrableStructures) {
    struct Case {
        const char* structure;
        const char* mover;
        int x, y;            // start
        int speedX, speedY;  // pixels per second; 2 ticks move about 19.7 pixels at 630
        int endX, endY;
        int endSpeedX, endSpeedY;
    } cases[] = {
        // Sideways: back to the previous x, bouncing off with a third of the speed.
        {"WALL", "GHOST", 300, 1100, 630, 0, 300, 1100, -210, 0},
        {"WALL", "SOLID", 300, 1100, 630, 0, 300, 1100, -210, 0},
        // Down through it, unless it does not fall through.
        {"WALL", "GHOST", 330, 1130, 0, -630, 330, 1110, 0, -630},
        {"WALL", "SOLID", 330, 1130, 0, -630, 330, 1130, 0, 0},
        // Never up through it.
        {"WALL", "GHOST", 330, 1070, 0, 630, 330, 1070, 0, 0},
        {"WALL", "SOLID", 330, 1070, 0, 630, 330, 1070, 0, 0},
        // Standing inside it: pushed out sideways, away from its centre.
        {"WALL", "GHOST", 335, 1100, 0, 0, 340, 1100, 0, 0},
        {"WALL", "GHOST", 325, 1100, 0, 0, 320, 1100, 0, 0},
        // Ordinary structures and uninfluenced things do not meet at all.
        {"MESH", "GHOST", 300, 1100, 630, 0, 320, 1100, 630, 0},
        {"WALL", "FREE", 300, 1100, 630, 0, 320, 1100, 630, 0},
    };
    for (const Case& c : cases) {
        cGameObject* structure = CreateObject(330, 1100, Def("STRUCTURE", c.structure), false);
        auto* mover = new cPushable(c.x, c.y, Def("PUSHABLE FALLING", c.mover));
        mover->speedX = cFixed(c.speedX);
        mover->speedY = cFixed(c.speedY);
        Ticks(2);
        mover->Update();
        const auto where = ::testing::Message() << c.structure << " " << c.mover << " from " << c.x << "," << c.y;
        EXPECT_EQ(mover->x, c.endX) << where;
        EXPECT_EQ(mover->y, c.endY) << where;
        EXPECT_EQ(mover->speedX, cFixed(c.endSpeedX)) << where;
        EXPECT_EQ(mover->speedY, cFixed(c.endSpeedY)) << where;
        delete mover;
        delete structure;
    }
}

}  // namespace
