#include "levels/reachability.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/shapes.h"
#include "tests/world/character_fixture.h"
#include "world/moving_structure.h"

namespace {

// Shelves are one-way platforms whose line runs from their x to x + 100
// (x + 200 for a floor, x + 300 for a wide one, x + 460 for a roof); a
// block is a wide shelf that nothing passes through, its circles a little
// under its top; a ladder stands on its x and y and
// reaches 120 up. HERO of the character fixture moves: its foot is its
// position, 10 wide, and its body a circle of 10 centred 10 above.
constexpr const char* kPlaces =
    "TYPE=STRUCTURE;NAME=SHELF;LINE=0,0,100,0;"
    "TYPE=STRUCTURE;NAME=FLOOR;LINE=0,0,200,0;"
    "TYPE=STRUCTURE;NAME=ROOF;LINE=0,0,460,0;"
    "TYPE=STRUCTURE;NAME=WIDE SHELF;LINE=0,0,300,0;"
    "TYPE=STRUCTURE;NAME=WIDE BLOCK;*INPENETRABLE=YES;LINE=0,0,300,0;"
    "CIRCLE=10,15,12;CIRCLE=30,15,12;CIRCLE=50,15,12;CIRCLE=70,15,12;CIRCLE=90,15,12;CIRCLE=110,15,12;"
    "CIRCLE=130,15,12;CIRCLE=150,15,12;CIRCLE=170,15,12;CIRCLE=190,15,12;CIRCLE=210,15,12;CIRCLE=230,15,12;"
    "CIRCLE=250,15,12;CIRCLE=270,15,12;CIRCLE=290,15,12;"
    "TYPE=MOVING STRUCTURE;NAME=LIFT;LINE=0,0,100,0;"
    "TYPE=STAIRS;NAME=LONG LADDER;CIRCLE=0,-8,5;CIRCLE=0,-22,5;CIRCLE=0,-36,5;CIRCLE=0,-50,5;"
    "CIRCLE=0,-64,5;CIRCLE=0,-78,5;CIRCLE=0,-92,5;CIRCLE=0,-106,5;"
    "TYPE=GAME SCENERY 3;NAME=LAMP;BOUNDING_BOX=-5,-10,5,0;";

// The start floor lies in the lowest screen, where a new character can
// leave its bubble above it; the first shelf is one row up from it and
// out of a bubble's reach.
constexpr int kFloor = 340;
constexpr int kFirst = 400;

class ReachabilityTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        Define(kPlaces);
        SetScroll(cFixed(0));
    }
    cGameObject* Place(const char* type, const char* name, int x, int y) {
        return CreateObject(x, y, FindProperties(type, name), false);
    }
    cGameObject* Shelf(int x, int y) { return Place("STRUCTURE", "SHELF", x, y); }
    // The floor and the first shelf, 100 to 300 and 200 to 300.
    cGameObject* FirstShelf() {
        Place("STRUCTURE", "FLOOR", 100, kFloor);
        return Shelf(200, kFirst);
    }
    static bool Unreachable(const cReachability& r, const cGameObject* o) {
        return std::any_of(r.unreachable.begin(), r.unreachable.end(),
                           [o](const cUnreachableObject& u) { return u.object == o; });
    }

    // A real character standing at fixed-point x on a line at height y
    // jumps, steering to the right when asked, climbing up whenever it is
    // on stairs; where it stands again afterwards, or -1 when it fell below.
    int RealJump(int32_t fixedX, int y, bool steerRight, int fallLimit) {
        cCharacter* c = Hero(0, y);
        c->SetFixedPosition(cFixed::FromRaw(fixedX), cFixed(y));
        Frames(c, 1);
        EXPECT_TRUE(c->onGround || c->climbing);
        if (c->onGround) {
            if (steerRight) c->WalkRight();
            c->Jump();
        }
        bool left = false;
        for (int frame = 0; frame < 2000 && c->y > fallLimit; ++frame) {
            Frames(c, 1);
            left = left || !c->onGround;
            if (c->onGround && left) {
                const int stood = c->y;
                delete c;
                return stood;
            }
            if (c->climbing) {
                c->ClimbUp();
                c->StopMoving();
            } else if (steerRight) {
                c->AirRight();
            }
        }
        delete c;
        return -1;
    }
};

TEST_F(ReachabilityTest, AJumpCrossesOneHundredFortyPixelsOrRisesSixtyThreeAndNoMore) {
    // Back at its height after 91 ticks of 1.40625 pixels sideways, and a
    // foot that was at a platform's height a tick before still lands on
    // it: 92 ticks, 129 pixels. With the foot, 10 wide, leaving over the
    // first platform's last pixel and arriving over the next one's first,
    // that crosses a gap of 140. The jump tops out 63 pixels up.
    struct Case {
        int x, y;
        bool reachable;
    } cases[] = {
        {300 + 140, kFirst, true},
        {300 + 141, kFirst, false},
        {200, kFirst + 63, true},
        {200, kFirst + 64, false},
    };
    for (const Case& c : cases) {
        FirstShelf();
        cGameObject* target = Shelf(c.x, c.y);
        const cReachability r = CheckReachability();
        ASSERT_TRUE(r.checked);
        EXPECT_EQ(r.platforms, 3);
        EXPECT_EQ(!Unreachable(r, target), c.reachable) << c.x << "," << c.y;
        EXPECT_EQ(r.unreachablePlatforms, c.reachable ? 0 : 1);
        // The game's own character agrees: from the far end of the shelf
        // it lands on the target exactly when the check says it can.
        const bool across = c.y == kFirst;
        const int32_t edge = across ? 305 * 256 + 127 : 250 * 256;
        EXPECT_EQ(RealJump(edge, kFirst, across, kFloor) == c.y, c.reachable) << c.x << "," << c.y;
        DeleteAllObjects();
    }
}

TEST_F(ReachabilityTest, APlatformTwoRowsUpIsReachedOnlyByItsLadder) {
    for (bool ladder : {true, false}) {
        FirstShelf();
        cGameObject* high = Shelf(200, kFirst + 120);
        cGameObject* lamp = Place("GAME SCENERY 3", "LAMP", 250, kFirst + 120);
        if (ladder) Place("STAIRS", "LONG LADDER", 250, kFirst);
        const cReachability r = CheckReachability();
        EXPECT_EQ(Unreachable(r, high), !ladder);
        EXPECT_EQ(Unreachable(r, lamp), !ladder) << "the lamp stands on it";
        EXPECT_EQ(r.unreachableObjects, ladder ? 0 : 1);
        if (ladder) {
            EXPECT_EQ(RealJump(250 * 256, kFirst, false, kFloor), kFirst + 120) << "up the ladder and hop";
        }
        DeleteAllObjects();
    }
}

TEST_F(ReachabilityTest, AnImpenetrableBlockCannotBeJumpedThroughFromBelow) {
    // The block reaches past both ends of the floor under it.
    for (const char* name : {"WIDE SHELF", "WIDE BLOCK"}) {
        Place("STRUCTURE", "FLOOR", 100, kFloor);
        cGameObject* above = Place("STRUCTURE", name, 50, kFloor + 60);
        const bool through = std::string(name) == "WIDE SHELF";
        EXPECT_EQ(Unreachable(CheckReachability(), above), !through) << name;
        EXPECT_EQ(RealJump(200 * 256, kFloor, false, 0) == kFloor + 60, through) << name;
        DeleteAllObjects();
    }
}

TEST_F(ReachabilityTest, AnObjectUnderALowBlockIsOutOfReachOnAReachablePlatform) {
    // The block's circles come down to the body of a character standing
    // on the floor from x 189 on: it cannot walk in under them.
    cGameObject* floor = Place("STRUCTURE", "FLOOR", 100, kFloor);
    Place("STRUCTURE", "WIDE BLOCK", 200, kFloor + 30);
    cGameObject* open = Place("GAME SCENERY 3", "LAMP", 150, kFloor);
    cGameObject* covered = Place("GAME SCENERY 3", "LAMP", 260, kFloor);
    const cReachability r = CheckReachability();
    EXPECT_FALSE(Unreachable(r, floor));
    EXPECT_FALSE(Unreachable(r, open));
    EXPECT_TRUE(Unreachable(r, covered));
    // The game's character is held back at the block's edge.
    cCharacter* c = Hero(150, kFloor);
    Frames(c, 1);
    c->WalkRight();
    Frames(c, 100);
    EXPECT_EQ(c->y, kFloor);
    EXPECT_LT(c->x, 195);
    delete c;
}

TEST_F(ReachabilityTest, ADropDeeperThanTheWaterLetsItFollowIsNotAWay) {
    // Shelves one above the other on the left up to a roof over the whole
    // width at 1000; a last shelf under the roof's far end is reached only
    // by walking off the roof. The water follows at most 370 below the
    // highest point, here the top of the jump onto the roof. A jump off
    // the roof's end falls from 63 higher than a walk off it, so at 340
    // only the walk off its right end gets there.
    for (int depth : {300, 340, 400}) {
        Place("STRUCTURE", "SHELF", 40, kFloor);
        for (int y = kFirst; y < 1000; y += 60) Shelf(40, y);
        Place("STRUCTURE", "ROOF", 40, 1000);
        cGameObject* low = Shelf(400, 1000 - depth);
        EXPECT_EQ(Unreachable(CheckReachability(), low), depth == 400) << depth;
        DeleteAllObjects();
    }
}

TEST_F(ReachabilityTest, ALiftIsAPlatformAlongItsWholePath) {
    for (bool moving : {true, false}) {
        FirstShelf();
        auto* lift = Place("MOVING STRUCTURE", "LIFT", 310, kFirst);
        if (moving) {
            new cSpot(&lift->waypoints, 310, kFirst);
            new cSpot(&lift->waypoints, 310, kFirst + 300);
        }
        cGameObject* top = Shelf(200, kFirst + 340);
        const cReachability r = CheckReachability();
        EXPECT_FALSE(Unreachable(r, lift));
        EXPECT_EQ(Unreachable(r, top), !moving);
        DeleteAllObjects();
    }
}

// The lift's highest station is where it is stood on highest: a shelf one
// whole jump (63 pixels) above it is reached from there, one a pixel higher
// is not.
TEST_F(ReachabilityTest, ALiftIsStoodOnExactlyAtItsWaypoints) {
    const int top = kFirst + 297;
    for (int above : {63, 64}) {
        FirstShelf();
        auto* lift = Place("MOVING STRUCTURE", "LIFT", 310, kFirst);
        new cSpot(&lift->waypoints, 310, kFirst);
        new cSpot(&lift->waypoints, 310, top);
        cGameObject* shelf = Shelf(310, top + above);
        EXPECT_EQ(Unreachable(CheckReachability(), shelf), above == 64) << above;
        DeleteAllObjects();
    }
}

TEST_F(ReachabilityTest, TheTopIsReachedUpAStackOfShelvesAndNotPastAGap) {
    std::vector<cGameObject*> shelves;
    for (int y = kFloor; y < 20000; y += 60) shelves.push_back(Shelf(200, y));
    cReachability r = CheckReachability();
    EXPECT_TRUE(r.topReachable);
    EXPECT_TRUE(r.unreachable.empty());
    // One shelf missing: two rows are too far for a jump, and nothing above
    // the gap can be reached.
    const size_t gap = 100;
    delete shelves[gap];
    r = CheckReachability();
    EXPECT_FALSE(r.topReachable);
    ASSERT_EQ(r.unreachable.size(), shelves.size() - gap - 1);
    EXPECT_EQ(r.unreachable.front().object, shelves[gap + 1]);
    EXPECT_EQ(r.unreachable.back().object, shelves.back());
    EXPECT_TRUE(r.unreachable.front().platform);
}

TEST_F(ReachabilityTest, ObjectsFarOutsideTheLevelAreLookedAtWithoutOverflowing) {
    FirstShelf();
    Shelf(200, 2147483647);
    Shelf(-2147483647, -2147483647);
    Place("STAIRS", "LONG LADDER", 2147483647, 2147483647);
    Place("STAIRS", "LONG LADDER", 250, -2147483647);
    auto* lift = Place("MOVING STRUCTURE", "LIFT", 310, kFirst);
    new cSpot(&lift->waypoints, 310, -2147483647);
    new cSpot(&lift->waypoints, 2147483647, 2147483647);
    const cReachability r = CheckReachability();
    EXPECT_TRUE(r.checked);
    EXPECT_EQ(r.platforms, 5);
    EXPECT_FALSE(Unreachable(r, lift));
}

TEST_F(ReachabilityTest, NothingIsCheckedWithoutACharacterThatHasAFoot) {
    ResetDefinitions();
    InstallTypeTable();
    Define("TYPE=STRUCTURE;NAME=SHELF;LINE=0,0,100,0;TYPE=PLAYER;NAME=GHOST;");
    Shelf(200, 1000);
    const cReachability r = CheckReachability();
    EXPECT_FALSE(r.checked);
    EXPECT_FALSE(r.topReachable);
}

}  // namespace
