/*
 * Moves and clicks a simulated mouse and checks the steering commands, the pointer's position and
 * what the controller remembers. Motion adds up in offsetX and offsetY, kept within 150 counts
 * either way, and these distances decide between standing, turning and moving; the primary button
 * turns distance into walking, jumping or climbing, and the secondary fires. Read puts device
 * events into a record before Steer uses them, so a movement or click shows in the controller only
 * at the next Frame. Offsets and a waiting jetpack request outlive a step, so the order of steps
 * matters.
 */
#include <memory>

#include "tests/world/controller_test_double.h"

namespace {

using C = eSteeringCommand;

constexpr int kLeftButton = 0, kRightButton = 1;
constexpr int kParticipant = 3;  // participant 4 plays with the mouse

class MouseControllerTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        Begin({kParticipant});
        mouse = std::make_unique<cMouse>(kParticipant);
    }
    void TearDown() override {
        mouse.reset();
        ControllerTest::TearDown();
    }

    Commands Frame(cCharacterView view) {
        k.view = view;
        k.commands.clear();
        mouse->Steer(k, Read().participants[kParticipant]);
        return k.commands;
    }
    // Puts the pointer at (x, y) counts from wherever it is.
    void PointAt(int x, int y) {
        // Move is relative, so this sends the difference: from 50 to -120 it moves by -170. That
        // is right only when earlier motion has been read by a Frame and the target lies within
        // 150 counts.
        machine.mouse.Move(x - mouse->offsetX, y - mouse->offsetY);
    }
    void Click(int button, uint32_t t) {
        machine.mouse.Press(button, t);
        machine.mouse.Release(button, t + 40);
    }

    std::unique_ptr<cMouse> mouse;
    RecordingSteering k;
};

TEST_F(MouseControllerTest, OffsetsStopAtTheirRange) {
    machine.mouse.Move(-1000, 700);
    Frame(OnGround());
    EXPECT_EQ(mouse->offsetX, -150);
    EXPECT_EQ(mouse->offsetY, 150);
    machine.mouse.Move(2000, -2000);
    Frame(OnGround());
    EXPECT_EQ(mouse->offsetX, 150);
    EXPECT_EQ(mouse->offsetY, -150);
    // Motion that piled up near the integer limit still only stops there.
    for (int i = 0; i < 3; ++i) machine.mouse.Move(INT32_MAX, INT32_MIN);
    Frame(OnGround());
    EXPECT_EQ(mouse->offsetX, 150);
    EXPECT_EQ(mouse->offsetY, -150);
}

TEST_F(MouseControllerTest, MovingBackFromTheStopLeavesTheWalkingRangeAtOnce) {
    machine.mouse.Press(kLeftButton, 1000);
    machine.mouse.Move(-1000, 0);
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::FaceLeft, C::WalkLeft}));
    // The first move stopped at -150 and the excess was dropped, so 50 back gives -100. Walking
    // needs more than 100 and turning more than 20, so the character still faces left but stops.
    machine.mouse.Move(50, 0);
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::FaceLeft, C::StopWalking}));
}

TEST_F(MouseControllerTest, ASmallMovementTurnsWithoutWalking) {
    machine.mouse.Move(-30, 0);
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::FaceLeft, C::StopWalking}));
    machine.mouse.Press(kLeftButton, 1000);
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::FaceLeft, C::StopWalking})) << "button held, too close";
    machine.mouse.Move(-71, 0);  // 101 counts
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::FaceLeft, C::WalkLeft}));
}

TEST_F(MouseControllerTest, PointerAndPrimaryButtonMeanCommandsByState) {
    struct Case {
        const char* what;
        cCharacterView view;
        // Counts from the centre, y positive downward. Beyond 20 sideways turns without a button;
        // beyond 100 walks, jets or climbs only with the primary button. Ducking and switching the
        // jetpack off take no button, but climbing down does.
        int x, y;
        bool primary;
        Commands expected;
    } cases[] = {
        {"centre", OnGround(), 0, 0, false, {C::StopWalking}},
        {"exactly 20 does not turn", OnGround(), 20, 0, false, {C::StopWalking}},
        {"21 turns right", OnGround(), 21, 0, false, {C::FaceRight, C::StopWalking}},
        {"exactly 100 with the button does not walk", OnGround(), 100, 0, true, {C::FaceRight, C::StopWalking}},
        {"up with the button jumps", OnGround(), 0, -101, true, {C::StopWalking, C::Jump}},
        {"up without the button does not", OnGround(), 0, -101, false, {C::StopWalking}},
        {"down ducks without the button", OnGround(), 0, 101, false, {C::StopWalking, C::Duck}},
        {"ducked, still down, turns", Ducked(), -50, 120, false, {C::DuckFaceLeft}},
        {"ducked, pointer up, stands", Ducked(), 0, 0, false, {C::StandUp}},
        {"flying: up with the button climbs", Flying(), 0, -120, true, {C::FlyUp, C::StopMoving}},
        {"flying: down switches off", Flying(), 0, 120, false, {C::JetpackOff, C::StopMoving}},
        {"flying: turn only", Flying(), 50, 0, false, {C::Hover, C::JetFaceRight, C::StopMoving}},
        {"flying: sideways", Flying(), -150, 0, true, {C::Hover, C::JetFaceLeft, C::JetLeft}},
        {"climbing down needs the button", Climbing(), 0, 120, false, {C::Hover, C::StopMoving}},
        {"climbing down", Climbing(), 0, 120, true, {C::ClimbDown, C::StopMoving}},
        {"climbing sideways", Climbing(), 120, -120, true, {C::ClimbUp, C::ClimbFaceRight, C::ClimbRight}},
        {"in the air: turn", InTheAir(), -40, 0, false, {C::AirFaceLeft, C::StopMoving}},
        {"in the air: steer", InTheAir(), 140, 0, true, {C::AirFaceRight, C::AirRight}},
    };
    uint32_t t = 1000;
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        if (c.primary) machine.mouse.Press(kLeftButton, t);
        EXPECT_EQ(Describe(Frame(c.view)), Describe(c.expected)) << c.what;
        if (c.primary) machine.mouse.Release(kLeftButton, t + 10);
        t += 10000;
        // Neighbouring cases may both press the primary button, and two presses within 18 steps
        // would count as a double click.
        Skip(100);
    }
}

TEST_F(MouseControllerTest, TheSecondaryButtonFiresWhereThePointerAims) {
    struct Case {
        const char* what;
        int x, y;
        // More than 100 down, the mine needs x within 20 of the centre; more than 100 up, the
        // upward shot allows x up to 100. Thus (100, -120) gives FireUp and (101, -120) gives
        // Fire.
        eSteeringCommand shot;
    } cases[] = {
        {"straight down lays a mine", 0, 120, C::FireDown},
        {"20 to the side is still straight down", -20, 120, C::FireDown},
        {"down and to the side fires", 50, 120, C::Fire},
        {"up fires upward", 100, -120, C::FireUp},
        {"up but far to the side fires sideways", 101, -120, C::Fire},
        {"level fires", -60, 0, C::Fire},
    };
    uint32_t t = 1000;
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        machine.mouse.Press(kRightButton, t);
        const Commands commands = Frame(OnGround());
        ASSERT_FALSE(commands.empty()) << c.what;
        EXPECT_EQ(Describe({commands.front()}), Describe({c.shot})) << c.what;
        machine.mouse.Release(kRightButton, t + 10);
        t += 10000;
        Skip(100);
    }
}

TEST_F(MouseControllerTest, MouseReverseSwapsTheButtons) {
    // Set after the controller was made, so the swap has to take effect during play. It covers
    // walking, firing and the double click.
    gSettings.mouseReverse = true;
    PointAt(-120, 0);
    machine.mouse.Press(kRightButton, 1000);
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::FaceLeft, C::WalkLeft})) << "the right button walks";
    machine.mouse.Release(kRightButton, 1050);
    machine.mouse.Press(kLeftButton, 2000);
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::Fire, C::FaceLeft, C::StopWalking})) << "the left fires";
    machine.mouse.Release(kLeftButton, 2050);
    Click(kRightButton, 5000);
    Click(kRightButton, 5200);
    EXPECT_EQ(Frame(OnGround()).front(), C::JetpackOn) << "the right button double-clicks";
}

TEST_F(MouseControllerTest, ADoubleClickOfThePrimaryButtonSwitchesTheJetpackOn) {
    // Clicks are timed by the steps they are read in: 18 steps are 300 ms.
    struct Case {
        int gap;
        bool jetpack;
    } cases[] = {{0, true}, {12, true}, {18, true}, {19, false}};
    uint32_t t = 10000;
    for (const Case& c : cases) {
        Click(kLeftButton, t);
        if (c.gap > 0) {
            Frame(InTheAir());
            Skip(c.gap - 1);
        }
        Click(kLeftButton, t + 100);
        const Commands commands = Frame(InTheAir());
        EXPECT_EQ(!commands.empty() && commands.front() == C::JetpackOn, c.jetpack) << c.gap;
        Skip(100);
        t += 10000;
    }
    Click(kRightButton, t);
    // Stays down so that the step sees the button held and fires; two quick presses still give no
    // JetpackOn.
    machine.mouse.Press(kRightButton, t + 100);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::Fire, C::StopMoving})) << "the secondary never doubles";
}

TEST_F(MouseControllerTest, ALoneClickIsNoDoubleClick) {
    // The stamp lies less than 300 ms after zero; with no earlier click it must still not pair
    // with anything.
    Click(kLeftButton, 120);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving}));
}

TEST_F(MouseControllerTest, ADoubleClickWhileStunnedWaitsUntilTheCharacterMayAct) {
    cCharacterView stunned = OnGround();
    stunned.stunned = true;
    Click(kLeftButton, 10000);
    Click(kLeftButton, 10100);
    EXPECT_TRUE(Frame(stunned).empty());
    // Unlike a double press on the keyboard, the request waits in jetpackRequest while the
    // character cannot act, and is cleared once it is granted here.
    EXPECT_EQ(Frame(OnGround()).front(), C::JetpackOn);
    EXPECT_EQ(mouse->jetpackRequest, 0);
}

TEST_F(MouseControllerTest, ResetForgetsOffsetsAndClicks) {
    machine.mouse.Move(-80, 90);
    Click(kLeftButton, 10000);
    Click(kLeftButton, 10100);
    cCharacterView captured = OnGround();
    captured.captured = true;
    // A captured character gets no command when no shot is asked for, yet motion and clicks are
    // still taken in, so Reset has something to clear.
    EXPECT_TRUE(Frame(captured).empty());
    EXPECT_EQ(mouse->jetpackRequest, 1);
    mouse->Reset();
    EXPECT_EQ(mouse->offsetX, 0);
    EXPECT_EQ(mouse->offsetY, 0);
    EXPECT_EQ(mouse->jetpackRequest, 0);
    // The old offset of -80 would have turned the character, and the old request would have given
    // JetpackOn.
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking}));
}

TEST_F(MouseControllerTest, ThePointerFollowsTheCharacterWithinReach) {
    struct Case {
        int x, y;          // offsets
        // px = 200 + x / 3 and py = 300 + 20 - y / 3, as y counts downward on the mouse and upward
        // in the world. For (-4, 4) that is 200 - 1 = 199 and 320 - 1 = 319.
        int px, py;        // pointer position for a character at (200, 300)
    } cases[] = {
        {0, 0, 200, 320},
        {150, -150, 250, 370},
        {-150, 150, 150, 270},
        {-2, 2, 200, 320},  // divisions truncate toward zero
        {-4, 4, 199, 319},
    };
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        cCharacterView view = OnGround();
        view.x = 200;
        view.y = 300;
        view.dead = true;  // the pointer follows even a dead character
        EXPECT_TRUE(Frame(view).empty());
        EXPECT_EQ(mouse->x, c.px) << c.x << "," << c.y;
        EXPECT_EQ(mouse->y, c.py) << c.x << "," << c.y;
    }
}

TEST_F(MouseControllerTest, AMouseThatCannotBeReadHoldsNothing) {
    machine.mouse.Move(-140, 0);
    machine.mouse.Press(kLeftButton, 100);
    machine.mouse.Lose();
    machine.mouse.failAcquire = true;
    // The motion and press made before the loss are dropped too: -140 with the button held would
    // have turned and walked.
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking}));
    EXPECT_EQ(mouse->offsetX, 0);
}

}  // namespace
