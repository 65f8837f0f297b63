/*
 * Puts a character on a ledge, on stairs or in open air, gives it commands, steps the clock and
 * compares its position, speed, body circles and pictures with worked-out values. Commands such as
 * Duck change state at once, but ground, stairs and position are settled in Update, which Frames
 * calls after moving the clock, so a first frame runs before onGround or climbing is relied on.
 * Heights grow upward. Step size matters to the numbers: 63 ticks in one step make a second, while
 * a lone tick counts as 4/256 of one, so single-tick frames need 64.
 */
#include <algorithm>

#include "tests/world/character_fixture.h"

namespace {

using CharacterMovementTest = CharacterTest;

TEST_F(CharacterMovementTest, AFreshCharacterStandsFacingLeftWithBulletsAndFullFuel) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    EXPECT_TRUE(c->onGround);
    EXPECT_EQ(c->facing, kFacingLeft);
    EXPECT_EQ(c->armour, 100);
    EXPECT_EQ(c->jetpackFuel, 315);
    EXPECT_EQ(c->circleShapes, c->standingShape);
    ASSERT_NE(c->firstSlot, nullptr);
    EXPECT_EQ(c->firstSlot->Next(), nullptr);
    EXPECT_EQ(static_cast<cInventory*>(c->firstSlot)->delay, 31);
    EXPECT_EQ(c->secondSlot, nullptr);
    EXPECT_TRUE(c->influencedByCatapult);
    EXPECT_TRUE(c->influencedByImpenetrable);
    EXPECT_EQ(c->label->Head(), &gLists.infoText);
}

TEST_F(CharacterMovementTest, AJumpRisesAboutSixtyThreePixelsAndLandsAgain) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 2);
    ASSERT_TRUE(c->onGround);
    c->Jump();
    EXPECT_EQ(c->speedY, cFixed(178));
    EXPECT_EQ(c->image, LastOf(c, kSeqJumpLeft));
    int peak = c->y, frames = 0;
    // The character starts on the ground, so waiting for onGround alone could end the loop before
    // take-off. This flag makes it wait for a departure first, and the cap of 1000 frames ends it
    // if no landing follows.
    bool leftGround = false;
    do {
        Frames(c, 1);
        peak = std::max(peak, c->y);
        leftGround = leftGround || !c->onGround;
    } while ((!leftGround || !c->onGround) && ++frames < 1000);
    EXPECT_TRUE(leftGround);
    // 178 * 178 / (2 * 250) = 63.4 pixels under the pull of -250.
    EXPECT_NEAR(peak, 1063, 1);
    EXPECT_EQ(c->y, 1000);
    EXPECT_EQ(c->speedY, cFixed());
    EXPECT_NEAR(frames, 91, 2);  // 2 x 178 / 250 seconds of 64 frames
}

TEST_F(CharacterMovementTest, WalkingMovesNinetyPixelsASecondAndStopsAtTheMargin) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    c->WalkRight();
    EXPECT_EQ(c->facing, kFacingRight);
    EXPECT_EQ(c->walkSpeed, 90);
    EXPECT_EQ(c->speedX, cFixed(90));
    Frames(c, 1, 63);  // 63 ticks count as one second
    EXPECT_EQ(c->x, 370);
    // Held at the right margin (25 pixels, the body 10 wide): the walk ends.
    for (int i = 0; i < 10; ++i) Frames(c, 1, 16);
    // Ten frames of 16 ticks are about 2.5 seconds, or some 228 pixels at 90 a second. The right
    // edge had less than 165 pixels to go to 535, so it must have been stopped there.
    EXPECT_EQ(c->right, 560 - 25);
    EXPECT_EQ(c->walkSpeed, 0);
    EXPECT_EQ(c->speedX, cFixed());
}

// Without the ledge Duck is refused and leaves the walk to the left running at -90; on the ledge
// it also ends the walk. The five further frames show that Update keeps the body that was chosen.
TEST_F(CharacterMovementTest, DuckingNeedsTheGroundAndSwitchesTheBody) {
    struct Case {
        bool onLedge;
        int ducked;
    } cases[] = {{true, 1}, {false, 0}};
    for (const Case& k : cases) {
        if (k.onLedge) Ledge(280, 1000);
        cCharacter* c = Hero(280, 1000);
        Frames(c, 1);
        c->WalkLeft();
        c->Duck();
        EXPECT_EQ(c->ducked, k.ducked) << k.onLedge;
        EXPECT_EQ(c->circleShapes, k.ducked ? c->duckedShape : c->standingShape);
        EXPECT_EQ(c->walkSpeed, k.ducked ? 0 : -90);
        Frames(c, 5);
        EXPECT_EQ(c->circleShapes, k.ducked ? c->duckedShape : c->standingShape);
        DeleteAllObjects();
    }
}

TEST_F(CharacterMovementTest, StandingUpPlaysTheDuckBackwardAndEndsOnTheWalkFrame) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    c->Duck();
    Frames(c, 4, 6);  // the duck has played and is held
    EXPECT_EQ(c->image, LastOf(c, kSeqDuckLeft));
    // The flag, the body circles and the current sequence change inside this call. The pictures
    // lag behind, because the duck is first played in reverse.
    c->StandUp();
    EXPECT_FALSE(c->ducked);
    EXPECT_EQ(c->circleShapes, c->standingShape);
    EXPECT_EQ(c->loopFirst, FirstOf(c, kSeqWalkLeft)) << "the walk is the current sequence at once";
    // From the held last duck image back to the first, then the walk's.
    const auto seen = Shows(c, 4, 6);
    // Shows drops repeated images and Runs wants neighbours, so this passes only if the walk image
    // comes straight after the first duck image.
    EXPECT_TRUE(Runs(seen, {FirstOf(c, kSeqDuckLeft), LastOf(c, kSeqWalkLeft)}));
    EXPECT_EQ(c->image, LastOf(c, kSeqWalkLeft));
}

// A command on a sequence the type lacks queues no picture: the one shown
// goes once its time is over, as for any object.
TEST_F(CharacterMovementTest, ASequenceTheTypeLacksClearsThePictureOnceItsFrameIsOver) {
    auto* c = new cCharacter(FindProperties("PLAYER", "OTHER"));
    c->InsertLast(&gLists.player);
    c->SetPosition(280, 1000);
    cImage borrowed(LookupImage("BODY"));
    borrowed.delay = 6;
    c->SetImage(&borrowed);
    c->Jump();  // "JUMP LEFT" is not defined
    EXPECT_EQ(c->image, &borrowed) << "its frame is not over yet";
    EXPECT_EQ(c->loopFirst, nullptr);
    Frames(c, 1, 6);
    EXPECT_EQ(c->image, nullptr);
    // The borrowed image is a local of this test, so the character goes while that image still
    // exists instead of waiting for the fixture to clear the list.
    delete c;
}

TEST_F(CharacterMovementTest, LeavingTheGroundEndsDucking) {
    cStructure* ledge = Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    c->Duck();
    ASSERT_TRUE(c->ducked);
    // Taking the ledge away removes the ground without moving the character, so the change of
    // state can come only from the next update.
    delete ledge;
    Frames(c, 1);
    EXPECT_FALSE(c->onGround);
    EXPECT_FALSE(c->ducked);
    EXPECT_EQ(c->circleShapes, c->standingShape);
}

TEST_F(CharacterMovementTest, ClimbingUpOffTheTopHopsButLeavingSidewaysDoesNot) {
    struct Case {
        const char* how;
        void (cCharacter::*command)();
        cFixed speedOnLeaving;
    } cases[] = {
        {"up", &cCharacter::ClimbUp, cFixed(178)},
        {"sideways", &cCharacter::ClimbRight, cFixed()},
    };
    for (const Case& k : cases) {
        Ledge(280, 1000);
        // The stairs' circle covers heights 1010 to 1070 and the standing body 1000 to 1020, so
        // they overlap although the feet are on the ledge. Stairs win over ground here.
        Ladder(280, 1040);
        cCharacter* c = Hero(280, 1000);
        Frames(c, 1);
        ASSERT_TRUE(c->climbing) << k.how;
        EXPECT_FALSE(c->onGround) << "stairs are not ground";
        EXPECT_EQ(c->accelerationY, cFixed()) << "no pull on the stairs";
        int frames = 0;
        while (c->climbing && frames++ < 500) {
            (c->*k.command)();
            c->Hover();
            // Hover comes after the command in both cases, so the upward climb is ordered again to
            // be the last word before the frame. The sideways case keeps the hover and leaves with
            // no vertical speed; the upward one leaves at 178, the speed of a jump.
            if (k.command == &cCharacter::ClimbUp) c->ClimbUp();
            Frames(c, 1);
        }
        ASSERT_FALSE(c->climbing) << k.how;
        EXPECT_EQ(c->speedY, k.speedOnLeaving) << k.how;
        EXPECT_EQ(c->accelerationY, cFixed(-250)) << k.how;
        DeleteAllObjects();
    }
}

TEST_F(CharacterMovementTest, ClimbingUpRisesAtOneHundredTwentyAndShowsTheClimb) {
    // The circle reaches from 1090 to 1150. The body starts at 1080 to 1100 and is at 1120 to 1140
    // after rising 40, so it is still on the stairs when the speed is measured.
    Ladder(280, 1120);
    cCharacter* c = Hero(280, 1080);
    Frames(c, 1);
    ASSERT_TRUE(c->climbing);
    c->ClimbUp();
    const int start = c->y;
    Frames(c, 1, 21);  // a third of a second
    EXPECT_EQ(c->y, start + 40);
    EXPECT_TRUE(c->climbing);
    Frames(c, 1, 6);
    EXPECT_EQ(c->loopFirst, FirstOf(c, kSeqClimbing));
    // Standing still on the stairs holds the climb's last image.
    c->Hover();
    Frames(c, 3, 6);
    EXPECT_EQ(c->image, LastOf(c, kSeqClimbing));
    EXPECT_EQ(c->frameQueue, nullptr);
}

TEST_F(CharacterMovementTest, TheJetpackRunsThreeHundredFifteenTicksAndKeepsWhatIsLeft) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    c->JetpackOn();
    EXPECT_TRUE(c->jetpackOn);
    EXPECT_EQ(c->accelerationY, cFixed());
    Frames(c, 20, 5);
    EXPECT_EQ(c->jetpackFuel, 215);
    c->JetpackOff();
    EXPECT_FALSE(c->jetpackOn);
    EXPECT_EQ(c->accelerationY, cFixed(-250));
    Frames(c, 20, 5);
    EXPECT_EQ(c->jetpackFuel, 215) << "no fuel burns while off";
    c->JetpackOn();
    // The 215 ticks left from the first flight burn in 43 frames of 5, which divides evenly, so
    // the count ends exactly on the last of the fuel. Switching on again does not refill the tank;
    // ResetCharacter does.
    int ticks = 0;
    while (c->jetpackOn && ticks < 1000) {
        Frames(c, 1, 5);
        ticks += 5;
    }
    EXPECT_EQ(ticks, 215);
    EXPECT_EQ(c->jetpackFuel, 0);
    c->JetpackOn();
    EXPECT_FALSE(c->jetpackOn) << "no start without fuel";
    c->ResetCharacter();
    EXPECT_EQ(c->jetpackFuel, 315);
}

TEST_F(CharacterMovementTest, AFullTankLastsFiveSecondsOfHovering) {
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    c->JetpackOn();
    int ticks = 0;
    while (c->jetpackOn && ticks < 1000) {
        c->Hover();
        // 315 ticks are 45 frames of 7, so the total comes out exact with this step as well as
        // with the 5 used above.
        Frames(c, 1, 7);
        ticks += 7;
    }
    EXPECT_EQ(ticks, 315);
    EXPECT_EQ(c->y, 1000) << "hovering holds the height";
}

TEST_F(CharacterMovementTest, FlyingMovesEightyPixelsASecond) {
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    c->JetpackOn();
    c->FlyUp();
    c->JetRight();
    Frames(c, 1, 63);
    EXPECT_EQ(c->y, 1080);
    EXPECT_EQ(c->x, 360);
    c->FlyDown();
    // StopMoving ends the sideways flight but leaves the descent alone: x stays at 360 while y
    // loses the 80 pixels gained before.
    c->StopMoving();
    Frames(c, 1, 63);
    EXPECT_EQ(c->y, 1000);
    EXPECT_EQ(c->x, 360);
}

TEST_F(CharacterMovementTest, ARestingAnimationFollowsTheState) {
    struct Case {
        const char* state;
        void (*arrange)(cCharacter*);
        eCharacterSequence sequence;
        bool last;  // held: its last image; played: its first
    } cases[] = {
        {"standing", [](cCharacter*) {}, kSeqWalkLeft, true},
        {"walking right", [](cCharacter* c) { c->WalkRight(); }, kSeqWalkRight, false},
        {"ducked", [](cCharacter* c) { c->Duck(); }, kSeqDuckLeft, true},
        {"flying", [](cCharacter* c) { c->JetpackOn(); }, kSeqJetLeft, false},
        {"in the air", [](cCharacter* c) { c->SetPosition(280, 1200); }, kSeqJumpLeft, true},
    };
    for (const Case& k : cases) {
        Ledge(280, 1000);
        cCharacter* c = Hero(280, 1000);
        Frames(c, 1);
        k.arrange(c);
        // Long enough for any command's own sequence to end.
        for (int i = 0; i < 4; ++i) {
            if (k.sequence == kSeqWalkRight) c->WalkRight();
            Frames(c, 1, 6);
        }
        EXPECT_EQ(c->loopFirst, FirstOf(c, k.sequence)) << k.state;
        // A held sequence rests on its last image, which can be compared. A playing one may be
        // showing either of its images by now, so for those cases the check of loopFirst has to
        // do.
        if (k.last) {
            EXPECT_EQ(c->image, LastOf(c, k.sequence)) << k.state;
        }
        DeleteAllObjects();
    }
}

TEST_F(CharacterMovementTest, TurningPlaysTheTurnForwardToTheRightAndBackwardToTheLeft) {
    Ledge(280, 1000);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1, 6);
    // A single turning sequence serves both directions. Its two images take 12 of the 24 ticks
    // watched, which leaves time for the standing image of the new side to appear.
    c->FaceRight();
    EXPECT_EQ(c->facing, kFacingRight);
    auto seen = Shows(c, 4, 6);
    EXPECT_TRUE(Runs(seen, {FirstOf(c, kSeqWalkLeftRight), LastOf(c, kSeqWalkLeftRight), LastOf(c, kSeqWalkRight)}));
    c->FaceRight();  // already facing right: nothing to play
    EXPECT_EQ(c->frameQueue, nullptr);
    c->FaceLeft();
    EXPECT_EQ(c->facing, kFacingLeft);
    seen = Shows(c, 4, 6);
    EXPECT_TRUE(Runs(seen, {LastOf(c, kSeqWalkLeftRight), FirstOf(c, kSeqWalkLeftRight), LastOf(c, kSeqWalkLeft)}));
}

TEST_F(CharacterMovementTest, AKnockWithPlatformTimeFallsThroughPlatformsForThatLong) {
    struct Case {
        int platformTime;
        int landsAt;
    } cases[] = {{0, 1000}, {20, 900}};
    for (const Case& k : cases) {
        Ledge(280, 1000);
        Ledge(280, 900);
        cCharacter* c = Hero(280, 1000);
        Frames(c, 1);
        // Angles count 256 to the full circle, with 0 to the right and 64 straight up, so -64
        // points down. With no distance and no speed, the platform time alone makes the
        // difference: in 20 ticks the fall covers about 12 pixels, enough to be below the upper
        // ledge when platforms count again.
        c->Knock(cFixed(-64), 0, cFixed(), k.platformTime);
        if (k.platformTime > 0) {
            EXPECT_EQ(c->platformsIgnoredUntil, ReadTicks() + k.platformTime);
        }
        Frames(c, 200);
        EXPECT_EQ(c->y, k.landsAt) << k.platformTime;
        EXPECT_TRUE(c->onGround);
        DeleteAllObjects();
    }
}

TEST_F(CharacterMovementTest, PlatformTimeAlsoLetsGoOfStairs) {
    Ladder(280, 1040);
    cCharacter* c = Hero(280, 1000);
    Frames(c, 1);
    ASSERT_TRUE(c->climbing);
    c->Knock(cFixed(0), 0, cFixed(), 30);
    // One tick later the body still overlaps the stairs and the 30 ticks are still running, so it
    // is the time that breaks the hold, not the distance.
    Frames(c, 1);
    EXPECT_FALSE(c->climbing);
    EXPECT_EQ(c->accelerationY, cFixed(-250));
}

TEST_F(CharacterMovementTest, AKnockPushesItsDistanceAndEndsAtRest) {
    Ledge(280, 1000);
    cCharacter* c = Hero(200, 1000);
    Frames(c, 1);
    c->Knock(cFixed(0), 35, cFixed(), 0);
    ASSERT_NE(c->pushes, nullptr);
    const auto* push = static_cast<const cPush*>(c->pushes);
    // The push slows evenly to rest over its distance: 140 * 140 / (2 * 280) = 35 pixels. That
    // takes 140 / 280 = 0.5 seconds, raw 128 of 256, or 32 single-tick frames, so the 40 run below
    // outlast it.
    EXPECT_EQ(push->speedX, cFixed(140));
    EXPECT_EQ(push->accelerationX, cFixed(-280));
    EXPECT_EQ(push->remaining, cFixed::FromRaw(128));
    Frames(c, 40);
    EXPECT_EQ(c->pushes, nullptr);
    EXPECT_EQ(c->x, 235);
    EXPECT_EQ(c->speedX, cFixed());
}

TEST_F(CharacterMovementTest, AnInstantKnockSetsTheSpeedAlongItsAngle) {
    cCharacter* c = Hero(280, 1000);
    c->speedX = cFixed(50);
    c->speedY = cFixed(-100);
    // The new speed replaces the old one along the angle instead of adding to it: -100 becomes
    // 200, not 100. Sideways speed is kept, and with no distance there is no push to queue.
    c->Knock(cFixed(64), 0, cFixed(200), 0);
    EXPECT_EQ(c->speedX, cFixed(50));
    EXPECT_EQ(c->speedY, cFixed(200));
    EXPECT_EQ(c->pushes, nullptr);
}

}  // namespace
