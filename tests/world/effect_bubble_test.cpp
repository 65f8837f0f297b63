/*
 * Runs the bubble spawner and single bubbles tick by tick and checks how they rise, drift, bounce,
 * catch or carry a character, and burst. A bubble joins gLists.bubble when constructed. Frame
 * moves the clock first and then updates that list alone, so a rider changes place through the
 * bubble that holds it. The pool, the spawner, the lists and the random generator are shared
 * state: expected numbers are written as draws from seed 1, so an extra draw before a check would
 * shift them.
 */
#include "world/bubble.h"

#include <vector>

#include "tests/world/world_fixture.h"
#include "world/character.h"
#include "world/effect.h"
#include "world/game_assets.h"
#include "world/update_world.h"
#include "world/weapon.h"

namespace {

class BubbleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"BUB1", "BUB2", "POP", "MAN", "SHOT"}) AddBitmap(name, 20, 20);
        // HEAVY has five times the power needed to use up a bubble's armour of 100 and LIGHT has
        // exactly enough, so one LIGHT shot opens a bubble that can be shot.
        Define(
            "TYPE=BUBBLE;NAME=CLEAR;RADIUS=12;LABEL=MOVING;IMAGE=BUB1;DELAY=0.2;IMAGE=BUB2;DELAY=0.2;"
            "LABEL=EXPLODE;IMAGE=POP;DELAY=0.1;"
            "TYPE=PLAYER;NAME=ONE;LABEL=STANDING;RADIUS=10;LABEL=CAPTURED;IMAGE=MAN;"
            "TYPE=BULLET;NAME=HEAVY;RADIUS=3;*ARMOR_POWER=500;LABEL=MOVING;IMAGE=SHOT;"
            "TYPE=BULLET;NAME=LIGHT;RADIUS=3;*ARMOR_POWER=100;LABEL=MOVING;IMAGE=SHOT;");
        // With a single entry in the pool the definition draw picks CLEAR whatever the number is,
        // but it still uses up one draw.
        gAssets.bubbles.Append(FindProperties("BUBBLE", "CLEAR"));
        ResetBubbleSpawner();
    }
    void TearDown() override {
        // The pool and the spawner are globals; left as they are, they would carry this test's
        // entry and its next due tick into another test.
        gAssets.bubbles.Free();
        gBubbleSpawner = cBubbleSpawner{};
        WorldTest::TearDown();
    }
    // A character standing in the player list, as the players do.
    cCharacter* Player(int x, int y) {
        auto* c = new cCharacter(FindProperties("PLAYER", "ONE"));
        c->InsertLast(&gLists.player);
        c->SetPosition(x, y);
        return c;
    }
    // A weapon that flies from (x, y - 10) to (x, y) and hits what it touches there.
    int Shoot(const char* name, int x, int y) {
        auto* w = new cWeapon(x, y - 10, FindProperties("BULLET", name), "MOVING");
        // The previous position is set by hand to give the hit test a path of ten pixels to
        // follow.
        w->previousX = x;
        w->previousY = y - 10;
        w->SetPosition(x, y);
        const int hit = w->HitTest(w->circleShapes, false);
        delete w;
        cList::DeleteAll(gLists.effect);
        return hit;
    }
    void Frame(int ticks = 1) {
        Ticks(ticks);
        UpdateList(gLists.bubble);
    }
};

TEST_F(BubbleTest, TheSpawnerMakesAFreeBubbleEvery20To80Seconds) {
    std::vector<int> made;
    // At 63 ticks a second this is ten minutes. Even if each gap were the longest, 5039 ticks,
    // bubbles would come at 0, 5039 and so on up to 35273, which makes the eight asked for below.
    for (int tick = 0; tick <= 63 * 600; ++tick) {
        const int before = Count(gLists.bubble);
        FreeBubbleTick();
        if (Count(gLists.bubble) > before) made.push_back(tick);
        Ticks(1);
    }
    ASSERT_GE(made.size(), 8u);
    EXPECT_EQ(made[0], 0);  // due when the game starts
    // From seed 1 the first bubble draws 41 (its definition), 18467 (its x),
    // 6334 (its speed), 26500 and 19169 (its first drift); the spawner then
    // takes 15724.
    EXPECT_EQ(made[1], 1260 + 15724 % 3780);
    // 15724 % 3780 is 604, so the second bubble comes 1864 ticks after the first, about 30
    // seconds. The remainder runs from 0 to 3779, which gives both bounds here.
    for (size_t i = 1; i < made.size(); ++i) {
        EXPECT_GE(made[i] - made[i - 1], 1260);
        EXPECT_LE(made[i] - made[i - 1], 1260 + 3779);
    }
    // New bubbles go to the front of the list, so the tail is the first one made. Its speed is 40
    // + 4 = 44.
    const cBubble* oldest = static_cast<const cBubble*>(gLists.bubble->Tail());
    EXPECT_EQ(oldest->held, nullptr);
    EXPECT_EQ(oldest->carriesEntrant, 0);
    EXPECT_EQ(oldest->speedY, cFixed(40 + 6334 % 30));
}

TEST_F(BubbleTest, TheSpawnerWaitsWhileThePoolIsEmpty) {
    gAssets.bubbles.Free();
    for (int tick = 0; tick < 63 * 100; ++tick) {
        FreeBubbleTick();
        Ticks(1);
    }
    EXPECT_EQ(gLists.bubble, nullptr);
    // The due time has not moved: a spawner that finds no definition sets no new interval.
    EXPECT_EQ(gBubbleSpawner.nextFreeBubble, 0);
}

TEST_F(BubbleTest, ABubbleRisesFromTheWaterAndBurstsBelowTheTopOfTheView) {
    SetScroll(cFixed(1000));
    auto* b = new cBubble(cFixed(63), nullptr);
    EXPECT_EQ(First<cBubble>(gLists.bubble), b);
    EXPECT_EQ(b->y, 1000);
    EXPECT_LT(b->x, kBubbleStartColumns);
    EXPECT_EQ(b->speedY, cFixed(63));
    EXPECT_EQ(b->image->bitmap->name, "BUB1");
    int lastY = b->y, frames = 0;
    // The list is tested before the counter is raised, so frames holds the number of updates run.
    // lastY is taken before each update because b no longer exists after the one that bursts it.
    while (gLists.bubble && frames++ < 2000) {
        lastY = b->y;
        Frame();
        if (gLists.bubble) {
            EXPECT_GE(b->left, field->SideMargin());
            EXPECT_LE(b->right, field->Width() - field->SideMargin());
        }
    }
    EXPECT_EQ(gLists.bubble, nullptr);
    // 380 above the water at a little under one pixel a tick (a tick is
    // 4/256 of a second in the movement's fixed point).
    EXPECT_GE(frames, 380);
    // 63 x 4 / 256 is 0.984 pixels a tick, and 380 / 0.984 is about 386 frames.
    EXPECT_LE(frames, 390);
    EXPECT_LE(lastY, 1000 + 380);
    ASSERT_NE(gLists.effect, nullptr);
    const auto* pop = First<cEffect>(gLists.effect);
    EXPECT_EQ(pop->image->bitmap->name, "POP");
    EXPECT_GT(pop->y, 1000 + 378);
}

TEST_F(BubbleTest, ABubbleThatSankComesBackToTheWaterLine) {
    auto* b = new cBubble(cFixed(63), nullptr);
    // Heights grow upwards, so a negative speed sinks: five ticks at 200 would take the bubble
    // about 15 pixels under the water line at 0.
    b->speedY = cFixed(-200);
    Frame(5);
    EXPECT_EQ(b->y, 0);
}

TEST_F(BubbleTest, ABubbleBouncesOffTheSideWithHalfItsSpeed) {
    auto* b = new cBubble(cFixed(63), nullptr);
    b->SetPosition(field->Width() - field->SideMargin() - 15, 100);
    // Three ticks at 200 are about 9 pixels, more than the room left beside the image, so the
    // bubble overshoots and has to be put back exactly on the limit.
    b->speedX = cFixed(200);
    Frame(3);
    EXPECT_EQ(b->right, field->Width() - field->SideMargin());
    EXPECT_EQ(b->speedX, cFixed(-100));
    Frame(0);  // a frame without movement is no second bounce
    EXPECT_EQ(b->speedX, cFixed(-100));
}

TEST_F(BubbleTest, ABubbleDriftsWithPushesOfOneSecond) {
    auto* b = new cBubble(cFixed(63), nullptr);
    ASSERT_NE(b->pushes, nullptr);  // its first update drifts at once
    const auto* push = First<cPush>(b->pushes);
    EXPECT_EQ(push->remaining, cFixed(1));
    EXPECT_EQ(push->speedX, cFixed());
    EXPECT_EQ(push->speedY, cFixed());
    // From seed 1: 41 (definition), 18467 (x), no draw for a given speed,
    // then 6334 and 26500 for the drift.
    EXPECT_EQ(push->accelerationX, cFixed((6334 % 10) * 2 - 10));
    // 6334 % 10 is 4, a push of -2. 26500 % 189 is 40, so the next drift is due at tick 103; the
    // wait ranges from 63 to 251 ticks.
    EXPECT_EQ(b->nextDrift, 63 + 26500 % 189);
    EXPECT_EQ(b->x, 18467 % kBubbleStartColumns);
}

TEST_F(BubbleTest, AnEntrantRidesInItsBubble) {
    cCharacter* c = Player(300, 200);
    auto* b = new cBubble(cFixed(130), c);
    EXPECT_EQ(b->held, c);
    EXPECT_EQ(b->carriesEntrant, 1);
    EXPECT_EQ(c->capturedBy, b);
    for (int i = 0; i < 50; ++i) {
        Frame();
        ASSERT_EQ(c->x, b->x);
        ASSERT_EQ(c->y, b->y - kBubbleRideHeight);
    }
    // 130 x 4 / 256 is about 2 pixels a tick, so 50 frames lift the bubble by about 101.
    EXPECT_GT(b->y, 90);
    delete b;
    EXPECT_EQ(c->capturedBy, nullptr);
}

TEST_F(BubbleTest, ABubbleCarryingAnEntrantCannotBeShot) {
    cCharacter* c = Player(300, 200);
    auto* b = new cBubble(cFixed(130), c);
    Frame();
    EXPECT_EQ(Shoot("HEAVY", b->x, b->y), 1);  // the shot is stopped
    EXPECT_EQ(b->armour, 100);
    b->Wear(1000);
    EXPECT_EQ(b->armour, 100);
    // Bursting happens in an update and not at the hit, so one more frame is needed to show that
    // the bubble survived.
    Frame();
    EXPECT_EQ(First<cBubble>(gLists.bubble), b);
    EXPECT_EQ(c->capturedBy, b);
}

TEST_F(BubbleTest, AFreeBubbleCatchesAPlayerAndCanBeShotOpen) {
    cCharacter* c = Player(200, 100);
    auto* b = new cBubble(cFixed(63), nullptr);
    EXPECT_EQ(b->held, nullptr);
    b->SetPosition(200, 95);  // rising into the player
    Frame(2);
    ASSERT_EQ(b->held, c);
    EXPECT_EQ(c->capturedBy, b);
    EXPECT_EQ(b->carriesEntrant, 0);
    EXPECT_EQ(c->y, b->y - kBubbleRideHeight);
    EXPECT_EQ(Shoot("LIGHT", b->x, b->y), 1);
    EXPECT_EQ(b->armour, 0);
    Frame();
    EXPECT_EQ(gLists.bubble, nullptr);
    EXPECT_EQ(c->capturedBy, nullptr);  // released when it burst
}

TEST_F(BubbleTest, AFreeBubbleLeavesARiderOfAnotherBubbleAlone) {
    cCharacter* c = Player(300, 200);
    auto* entry = new cBubble(cFixed(130), c);
    Frame();
    auto* free = new cBubble(cFixed(63), nullptr);
    // The same five pixels below the character at which a free bubble catches one in the test
    // above, so being held already is what prevents the catch.
    free->SetPosition(c->x, c->y - 5);
    Frame();
    EXPECT_EQ(free->held, nullptr);
    EXPECT_EQ(c->capturedBy, entry);
    EXPECT_EQ(entry->held, c);
}

TEST_F(BubbleTest, ADeadCharacterIsNotTaken) {
    cCharacter* c = Player(300, 200);
    c->dead = 1;
    // The constructor decides whether the character is taken, so dead has to be set before it
    // runs.
    auto* b = new cBubble(cFixed(130), c);
    EXPECT_EQ(b->held, nullptr);
    EXPECT_EQ(b->carriesEntrant, 0);
    EXPECT_EQ(c->capturedBy, nullptr);
}

}  // namespace
