/*
 * Steps single objects by hand through falling, friction, pushes, side margins and carrying
 * platforms, and tests the circle search against listed targets. Ticks advances the clock, Update
 * turns the elapsed time into movement, and StandOnStructures then deals with the platforms on the
 * path just covered. Tests that call Update alone therefore see movement without gravity. Heights
 * grow upward, so a negative speedY is a fall. The circle tests place an object by its previous
 * and present position instead and ask FindCircleHit which member of a list that path touches.
 */
#include "world/movable.h"

#include <utility>
#include <vector>

#include "core/shapes.h"
#include "tests/world/world_fixture.h"
#include "world/structure.h"

namespace {

class MovableTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddBitmap("CRATE", 20, 20);
        // Line ends are relative to the object, and their heights count downward, against the
        // world's: with SHELVES at 1000, the line at 10 lies at 990. All crates share one foot
        // line, from 5 left to 5 right of the centre, so they differ only in the property a test
        // is after.
        Define(
            "TYPE=STRUCTURE;NAME=LEDGE;LINE=-100,0,100,0;"
            "TYPE=STRUCTURE;NAME=SHELVES;LINE=-100,0,100,0;LINE=-100,10,100,10;"
            "TYPE=STRUCTURE;NAME=SHELVES UPSIDE DOWN;LINE=-100,10,100,10;LINE=-100,0,100,0;"
            "TYPE=CRATE;NAME=BOX;LINE=-5,0,5,0;"
            "TYPE=CRATE;NAME=PICTURED;IMAGE=CRATE;LINE=-5,0,5,0;"
            "TYPE=CRATE;NAME=ONCE;LINE=-5,0,5,0;*ONE_TIME_BOUNCE=TRUE;"
            "TYPE=CRATE;NAME=SLIDER;LINE=-5,0,5,0;*HORIZONTAL_FRICTION=NO;");
        SetScroll(cFixed(800));
    }
    // At x = 280 the ledge reaches from 180 to 380, which bounds where a crate may start or slide
    // to.
    cGameObject* Platform(int y) {
        return CreateObject(280, y, FindProperties("STRUCTURE", "LEDGE"), false);
    }
    // The crate joins the end of the hazard list and starts at rest, with gravity still off until
    // its first landing check finds it unsupported.
    cGameObject* Crate(const char* name, int x, int y) {
        auto* o = new cGameObject(FindProperties("CRATE", name));
        o->InsertLast(&gLists.hazard);
        o->PlayNamedSequence(nullptr, 1);
        o->SetPosition(x, y);
        return o;
    }
    // One frame of a falling object: movement, then the platforms.
    void Frame(cGameObject* o, int ticks = 1) {
        // The order matters: without an elapsed tick Update moves nothing, and the landing check
        // needs the path that Update has just made.
        Ticks(ticks);
        o->Update();
        o->StandOnStructures();
    }
};

TEST_F(MovableTest, ADropBouncesWithAThirdOfItsSpeedAndComesToRest) {
    Platform(1000);
    cGameObject* crate = Crate("BOX", 280, 1100);
    Frame(crate);  // the first frame only switches gravity on
    std::vector<double> arrivals;
    int frames = 0;
    // Frame is written out here so that the speed can be read between the movement and the bounce,
    // which overwrites it. The frame limit turns a crate that never rests into a failed assertion
    // instead of an endless loop.
    while (!crate->landed && frames++ < 5000) {
        Ticks(1);
        crate->Update();
        const cFixed arriving = crate->speedY;
        crate->StandOnStructures();
        if (arriving < cFixed() && crate->speedY > cFixed()) {
            EXPECT_EQ(crate->speedY, -arriving / 3);
            EXPECT_EQ(crate->y, 1000);
            arrivals.push_back(arriving.ToReal());
        }
    }
    ASSERT_TRUE(crate->landed);
    ASSERT_GE(arrivals.size(), 2u);
    // Falling 100 pixels: about 224 pixels per second, a little more since
    // the frame of contact ends below the line.
    EXPECT_NEAR(arrivals[0], -224.0, 3.0);
    EXPECT_NEAR(-arrivals[0] / 3, 74.5, 1.5);
    // A resting crate must stay put whatever the frame length, so the frames take 1, 2 and 3 ticks
    // in turn.
    for (int i = 0; i < 200; ++i) Frame(crate, 1 + i % 3);
    EXPECT_EQ(crate->y, 1000);
    EXPECT_EQ(crate->speedY, cFixed());
    EXPECT_TRUE(crate->landed);
    EXPECT_EQ(crate->landingHeight, 1000);
}

// The speed seen after a frame is recorded only when it differs from the last one. The expected
// list has no values between 40 and 20, so speedX steps when a push ends and does not slide down
// tick by tick.
TEST_F(MovableTest, FrictionHalvesASlidingSpeedEveryHalfSecond) {
    Platform(1000);
    cGameObject* crate = Crate("BOX", 200, 1000);
    // A few frames let the crate settle, so that it already counts as landed when it gets its
    // sideways speed.
    for (int i = 0; i < 5; ++i) Frame(crate);
    ASSERT_TRUE(crate->landed);
    crate->speedX = cFixed(40);
    std::vector<double> speeds{40.0};
    std::vector<int> changedAt;
    // Even at an unbroken 40 pixels per second, 200 ticks (3.125 s) carry the crate 125 pixels,
    // from 200 to 325, still short of the ledge's end at 380.
    for (int tick = 1; tick <= 200; ++tick) {
        Frame(crate);
        if (crate->speedX.ToReal() != speeds.back()) {
            speeds.push_back(crate->speedX.ToReal());
            changedAt.push_back(tick);
        }
    }
    // The last push leaves 5, which is below the stop speed in the same frame.
    EXPECT_EQ(speeds, (std::vector<double>{40, 20, 10, 0}));
    // Each push lasts half a second, 32 ticks (a tick counts as 4/256 s),
    // and expires in the update after that.
    EXPECT_EQ(changedAt, (std::vector<int>{34, 67, 100}));
    EXPECT_TRUE(crate->landed);
}

// The same start as with friction, but the speed must survive 100 frames, and the empty push list
// shows that no braking push was even made.
TEST_F(MovableTest, WithoutFrictionASpeedStays) {
    Platform(1000);
    cGameObject* slider = Crate("SLIDER", 200, 1000);
    slider->speedX = cFixed(40);
    for (int i = 0; i < 100; ++i) Frame(slider);
    EXPECT_EQ(slider->speedX, cFixed(40));
    EXPECT_EQ(slider->pushes, nullptr);
}

TEST_F(MovableTest, ThePlatformLastInTheListWinsWhenTwoAreCrossed) {
    // The two orders rule out other ways to choose: with 990 first the higher platform wins, with
    // 1000 first the lower one, so neither the height nor the order along the fall decides.
    struct Case {
        int first, second, expected;
    } cases[] = {{990, 1000, 1000}, {1000, 990, 990}};
    for (const Case& c : cases) {
        Platform(c.first);
        Platform(c.second);
        cGameObject* crate = Crate("BOX", 280, 1010);
        crate->speedY = cFixed(-2000);
        Frame(crate, 2);  // about 63 pixels down in one frame
        EXPECT_EQ(crate->y, c.expected) << c.first << " then " << c.second;
        // Platforms left over from this round would lie in the path of the next crate and could
        // win in its place.
        DeleteAllObjects();
    }
}

// Of one platform's lines, too, the last crossed one wins.
TEST_F(MovableTest, ThePlatformsLastLineWinsWhenTwoAreCrossed) {
    // The fall goes from 1010 to about 947 and crosses both shelves. SHELVES names its line at 990
    // last, the other definition the one at 1000, so the same two heights give different results.
    for (const auto& [name, expected] : {std::pair{"SHELVES", 990}, {"SHELVES UPSIDE DOWN", 1000}}) {
        CreateObject(280, 1000, FindProperties("STRUCTURE", name), false);
        cGameObject* crate = Crate("BOX", 280, 1010);
        crate->speedY = cFixed(-2000);
        Frame(crate, 2);
        EXPECT_EQ(crate->y, expected) << name;
        DeleteAllObjects();
    }
}

// Three ticks at 300 pixels per second lift the crate by about 14, from 990 to 1004, so the path
// does cross the line at 1000, only from below.
TEST_F(MovableTest, MovingUpPassesThroughAPlatform) {
    Platform(1000);
    cGameObject* crate = Crate("BOX", 280, 990);
    crate->speedY = cFixed(300);
    Frame(crate, 3);
    EXPECT_GT(crate->y, 1000);
    EXPECT_FALSE(crate->landed);
    // Gravity is on after the frame, as for anything that found nothing to stand on.
    EXPECT_EQ(crate->accelerationY, kGravity);
}

// The bounce is used up per platform and not once for the whole life of the object: after falling
// through the ledge at 1000 the crate must still bounce on the one at 900.
TEST_F(MovableTest, AOneTimeBouncerBouncesOnceOnEachPlatformAndFallsThrough) {
    Platform(1000);
    Platform(900);
    cGameObject* crate = Crate("ONCE", 280, 1050);
    int bouncesAt1000 = 0, bouncesAt900 = 0;
    for (int i = 0; i < 1000 && crate->y > 800; ++i) {
        const cFixed before = crate->speedY;
        Frame(crate);
        // A bounce is a frame that begins falling and ends rising. The crate is then exactly at
        // the height of the line, which tells the two platforms apart.
        if (before < cFixed() && crate->speedY > cFixed()) {
            if (crate->y == 1000) ++bouncesAt1000;
            if (crate->y == 900) ++bouncesAt900;
        }
        EXPECT_FALSE(crate->landed);
    }
    EXPECT_EQ(bouncesAt1000, 1);
    EXPECT_EQ(bouncesAt900, 1);
    // This shows that the loop ended because the crate fell past both platforms and not because
    // the frames ran out.
    EXPECT_LE(crate->y, 800);
}

// One tick takes the crate about 1.4 pixels to the left, into the margin. The speed is then turned
// round and divided by three, from -90 to 30.
TEST_F(MovableTest, ASideMarginTurnsTheObjectBackWithAThirdOfItsSpeed) {
    cGameObject* crate = Crate("PICTURED", 30, 1000);
    crate->speedX = cFixed(-90);
    Frame(crate);
    ASSERT_EQ(crate->clamped, 1);
    EXPECT_EQ(crate->speedX, cFixed(30));
}

TEST_F(MovableTest, WithNoElapsedTickNothingMovesAndNoPushAges) {
    cGameObject* o = Crate("BOX", 100, 1000);
    o->speedX = cFixed(100);
    o->AddPush(cFixed(1), cFixed(50), cFixed(10));
    // The clock has not moved since the crate was made, so both updates see no elapsed time. The
    // push must keep its whole second, however often Update is called.
    o->Update();
    o->Update();
    EXPECT_EQ(o->fixedX, cFixed(100));
    EXPECT_EQ(static_cast<cPush*>(o->pushes)->remaining, cFixed(1));
}

// In AddPush the first argument is the duration in seconds and the third the sideways
// acceleration. 63 for one second must give exactly 63 however the second is cut up: single ticks
// of 4/256 s need 64 frames, while a frame of 100 ticks outlasts the whole push.
TEST_F(MovableTest, APushChangesTheSpeedByItsAccelerationTimesItsDuration) {
    for (int ticksPerFrame : {1, 5, 100}) {
        cGameObject* o = Crate("BOX", 100, 1000);
        o->AddPush(cFixed(1), cFixed(), cFixed(63));
        for (int i = 0; i < 100 && o->pushes; ++i) {
            Ticks(ticksPerFrame);
            o->Update();
        }
        EXPECT_EQ(o->pushes, nullptr) << ticksPerFrame;
        EXPECT_EQ(o->speedX, cFixed(63)) << ticksPerFrame;
        EXPECT_EQ(o->speedY, cFixed()) << ticksPerFrame;
        // Deleted by hand, so that each frame length starts with a crate of its own.
        delete o;
    }
}

TEST_F(MovableTest, APushShorterThanAFrameActsOnlyForItsRemainingTime) {
    cGameObject* o = Crate("BOX", 100, 1000);
    // One tick (4/256 s) at 256 pixels per second squared.
    o->AddPush(cFixed::FromRaw(4), cFixed(), cFixed(256));
    // The frame lasts ten ticks but the push only one: 256 * 4/256 gives a speed of 4. The
    // distance is that of the pushed tick alone, an average speed of 2 for 4/256 s, which is 8/256
    // of a pixel.
    Ticks(10);
    o->Update();
    EXPECT_EQ(o->pushes, nullptr);
    EXPECT_EQ(o->speedX, cFixed(4));
    EXPECT_EQ(o->fixedX, cFixed(100) + cFixed::FromRaw(8));
}

TEST_F(MovableTest, ThePositionUsesTheAverageOfOldAndNewSpeed) {
    cGameObject* o = Crate("BOX", 100, 1000);
    o->speedY = cFixed(10);
    o->accelerationY = cFixed(-20);
    // The second has to pass in one update: 63 single ticks of 4/256 s would add up to only
    // 252/256 s.
    Ticks(63);  // one second
    o->Update();
    EXPECT_EQ(o->speedY, cFixed(-10));
    // The average of 10 and -10 is 0, so the height stays. The old speed alone would give 1010,
    // the new one alone 990.
    EXPECT_EQ(o->fixedY, cFixed(1000));
}

// A full turn is 256 units: 64 points up, 128 to the left and -64 down. A push at 64 must have no
// sideways part at all, or HasHorizontalPush would report it.
TEST_F(MovableTest, PolarPushesAndSpeedsFollowTheAngle) {
    cGameObject* o = Crate("BOX", 100, 1000);
    o->AddPushPolar(cFixed(1), cFixed(10), cFixed(20), cFixed(64));  // straight up
    EXPECT_FALSE(o->HasHorizontalPush());
    o->AddPush(cFixed(1), cFixed(), cFixed(1));
    EXPECT_TRUE(o->HasHorizontalPush());
    o->SetSpeedPolar(cFixed(100), cFixed(128));
    EXPECT_EQ(o->speedX, cFixed(-100));
    EXPECT_EQ(o->speedY, cFixed());
    // The speed along a direction is positive when the object moves that way, here 100 to the left
    // although speedX is -100.
    EXPECT_EQ(o->SpeedAlong(cFixed(128)), cFixed(100));
    o->MoveBy(cFixed(10), cFixed(-64));
    EXPECT_EQ(o->y, 990);
}

// Circles touch when their centres are no farther apart than their radii together: 10 for a shot
// and a rock, 15 for a HEAVY and a wall.
class CircleHitTest : public MovableTest {
protected:
    void SetUp() override {
        MovableTest::SetUp();
        Define(
            "TYPE=BULLET;NAME=SHOT;RADIUS=5;"
            "TYPE=FALLING;NAME=ROCK;RADIUS=5;"
            "TYPE=FALLING;NAME=TWIN;CIRCLE=0,0,5;CIRCLE=0,2,5;"
            "TYPE=STRUCTURE;NAME=WALL;RADIUS=10;*INPENETRABLE=TRUE;"
            "TYPE=STRUCTURE;NAME=SOFT;RADIUS=10;"
            "TYPE=BULLET;NAME=HEAVY;RADIUS=5;*INFLUENCED_BY_INPENETRABLE=TRUE;"
            "TYPE=BULLET;NAME=STUBBORN;RADIUS=5;*INFLUENCED_BY_INPENETRABLE=TRUE;*FALL_THROUGH_INPENETRABLE=NO;");
        // The counter is static and outlives each test, so it has to start from zero here.
        gFilterCalls = 0;
    }
    cGameObject* Target(const char* name, int x, int y) {
        auto* o = new cGameObject(FindProperties(nullptr, name));
        o->InsertLast(&gLists.hazard);
        o->SetPosition(x, y);
        return o;
    }
    // An object that moved from one place to another in its last update.
    cGameObject* Mover(const char* name, int fromX, int fromY, int toX, int toY) {
        auto* o = new cGameObject(FindProperties(nullptr, name));
        o->InsertLast(&gLists.player);
        o->SetPosition(toX, toY);
        // The previous and the present position span the path that is searched; equal ones leave a
        // single point. The mover is in the player list, so a search of the hazard list does not
        // meet it unless a test moves it there.
        o->previousX = fromX;
        o->previousY = fromY;
        return o;
    }
    // A filter returns 0 to make the search pass over a touch and nonzero to let it count.
    static int RejectRocks(cMovable*, cMovable* other, const cCircle&, const cCircle&) {
        ++gFilterCalls;
        return static_cast<cGameObject*>(other)->type->name == "ROCK" ? 0 : 1;
    }
    static int AcceptAll(cMovable*, cMovable*, const cCircle&, const cCircle&) {
        ++gFilterCalls;
        return 1;
    }
    static inline int gFilterCalls = 0;
};

TEST_F(CircleHitTest, TheSweptPathFindsWhatItPassed) {
    cGameObject* passed = Target("ROCK", 150, 108);
    Target("ROCK", 150, 120);  // 20 away from the path: no touch
    cGameObject* shot = Mover("SHOT", 100, 100, 200, 100);
    EXPECT_EQ(shot->FindCircleHit(shot->circleShapes, gLists.hazard, nullptr, nullptr, false), passed);
    EXPECT_EQ(shot->x, 200);
    // With the last argument true the mover is also set to the point of its path closest to what
    // it hit; with false it stays at the end of the path.
    EXPECT_EQ(shot->FindCircleHit(shot->circleShapes, gLists.hazard, nullptr, nullptr, true), passed);
    EXPECT_EQ(shot->x, 150);  // the closest point of the path
    EXPECT_EQ(shot->y, 100);
}

TEST_F(CircleHitTest, TheClosestTouchWinsWhateverTheListOrder) {
    Target("ROCK", 150, 108);
    // The first rock comes earlier both in the list and along the path, but is 8 away from it.
    // This one is only 2 away and must win.
    cGameObject* closer = Target("ROCK", 180, 102);
    cGameObject* shot = Mover("SHOT", 100, 100, 200, 100);
    EXPECT_EQ(shot->FindCircleHit(shot->circleShapes, gLists.hazard, nullptr, nullptr, false), closer);
}

TEST_F(CircleHitTest, AnUnmovedObjectTestsOnlyItsPosition) {
    Target("ROCK", 150, 100);
    cGameObject* near = Target("ROCK", 108, 100);
    cGameObject* still = Mover("SHOT", 100, 100, 100, 100);
    EXPECT_EQ(still->FindCircleHit(still->circleShapes, gLists.hazard, nullptr, nullptr, false), near);
    // Without the near rock only the one 50 pixels away is left, out of reach of an object that
    // did not move.
    delete near;
    EXPECT_EQ(still->FindCircleHit(still->circleShapes, gLists.hazard, nullptr, nullptr, false), nullptr);
}

TEST_F(CircleHitTest, TheIgnoredObjectAndTheMoverItselfAreSkipped) {
    cGameObject* rock = Target("ROCK", 150, 100);
    cGameObject* shot = Mover("SHOT", 100, 100, 200, 100);
    // In the list it searches, the shot would touch itself at distance 0, closer than anything
    // else.
    shot->Unlink();
    shot->InsertLast(&gLists.hazard);
    EXPECT_EQ(shot->FindCircleHit(shot->circleShapes, gLists.hazard, nullptr, rock, false), nullptr);
}

TEST_F(CircleHitTest, AFilterDecidesWhichTouchCounts) {
    Target("ROCK", 190, 100);
    cGameObject* twin = Target("TWIN", 120, 104);  // farther from the path than the rock
    cGameObject* shot = Mover("SHOT", 100, 100, 200, 100);
    // The rock lies right on the path and is the closest touch, but a rejected touch must not hide
    // the farther one that the filter accepts.
    EXPECT_EQ(shot->FindCircleHit(shot->circleShapes, gLists.hazard, RejectRocks, nullptr, false), twin);
    // Both circles of the twin touch, but the filter hears of it once.
    EXPECT_EQ(gFilterCalls, 2);
    gFilterCalls = 0;
    // The rock was added first, so it is the head of the list.
    cGameObject* rock = static_cast<cGameObject*>(gLists.hazard);
    EXPECT_EQ(shot->FindCircleHit(shot->circleShapes, gLists.hazard, AcceptAll, nullptr, false), rock);
    EXPECT_EQ(gFilterCalls, 2);
}

TEST_F(CircleHitTest, ImpenetrableStructuresHoldBackWhatTheyInfluence) {
    struct Case {
        const char* mover;
        const char* structure;
        int fromX, fromY, toX, toY;
        int speedX, speedY;
        // Whether the wall is returned as hit. This can be true with nothing changed, as when a
        // HEAVY falls through.
        bool handled;
        int endX, endY, endSpeedX, endSpeedY;
    } cases[] = {
        // sideways: back to the previous x, bouncing with a third of the speed
        {"HEAVY", "WALL", 88, 200, 95, 200, 90, 0, true, 88, 200, -30, 0},
        // falling through is allowed, rising is not
        {"HEAVY", "WALL", 100, 215, 100, 208, 0, -60, true, 100, 208, 0, -60},
        {"HEAVY", "WALL", 100, 185, 100, 192, 0, 60, true, 100, 185, 0, 0},
        // one that does not fall through is stopped both ways
        {"STUBBORN", "WALL", 100, 215, 100, 208, 0, -60, true, 100, 215, 0, 0},
        // an object that did not move is pushed out sideways
        {"HEAVY", "WALL", 95, 200, 95, 200, 0, 0, true, 90, 200, 0, 0},
        // not influenced, or not impenetrable: the touch does not count
        {"SHOT", "WALL", 88, 200, 95, 200, 90, 0, false, 95, 200, 90, 0},
        {"HEAVY", "SOFT", 88, 200, 95, 200, 90, 0, false, 95, 200, 90, 0},
    };
    for (const Case& c : cases) {
        auto* wall = new cStructure(100, 200, FindProperties("STRUCTURE", c.structure), nullptr);
        cGameObject* m = Mover(c.mover, c.fromX, c.fromY, c.toX, c.toY);
        m->speedX = cFixed(c.speedX);
        m->speedY = cFixed(c.speedY);
        // The last argument is false, so the search itself leaves the mover where it is, and the
        // changes of place and speed come from the filter.
        cMovable* hit = m->FindCircleHit(m->circleShapes, gLists.structure, ImpenetrableFilter, nullptr, false);
        EXPECT_EQ(hit, c.handled ? wall : nullptr) << c.mover << " " << c.toX << "," << c.toY;
        EXPECT_EQ(m->x, c.endX) << c.mover << " " << c.toX << "," << c.toY;
        EXPECT_EQ(m->y, c.endY) << c.mover << " " << c.toX << "," << c.toY;
        EXPECT_EQ(m->speedX, cFixed(c.endSpeedX)) << c.mover << " " << c.toX << "," << c.toY;
        EXPECT_EQ(m->speedY, cFixed(c.endSpeedY)) << c.mover << " " << c.toX << "," << c.toY;
        // Both go before the next case, which must meet its own structure only.
        delete m;
        delete wall;
    }
}

TEST_F(MovableTest, AMovingPlatformCarriesWhatStandsOnIt) {
    cGameObject* lift = Platform(1000);
    cGameObject* rider = Crate("BOX", 250, 1000);
    cGameObject* beside = Crate("BOX", 450, 1000);  // outside the platform's extent
    // The platform's step is the difference between its previous and its present position, so the
    // old place must be stored before the move. Here the step is 10 to the right and 12 up, and
    // the rider must make the same one.
    lift->previousX = lift->x;
    lift->previousY = lift->y;
    lift->SetPosition(290, 1012);
    lift->CarryObjects(lift->lineShapes, gLists.hazard);
    EXPECT_EQ(rider->x, 260);
    EXPECT_EQ(rider->y, 1012);
    EXPECT_EQ(beside->x, 450);
    EXPECT_EQ(beside->y, 1000);
}

}  // namespace
