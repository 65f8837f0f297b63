#include <memory>

#include "tests/world/controller_test_double.h"

namespace {

using C = eSteeringCommand;

// Key set 1: the arrows and right Ctrl.
constexpr uint8_t kLeft = 203, kRight = 205, kUp = 200, kDown = 208, kFire = 157;

class KeyboardControllerTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        StartInput();
        keyboard = std::make_unique<cKeyboard>(0);
    }
    void TearDown() override {
        keyboard.reset();
        ControllerTest::TearDown();
    }

    // One frame of the controller with the character in that state.
    Commands Frame(cCharacterView view) {
        k.view = view;
        k.commands.clear();
        keyboard->Steer(k);
        return k.commands;
    }
    void Hold(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) machine.keyboard.Press(key, now);
    }
    void LetGo(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) machine.keyboard.Release(key, now);
    }
    // A press and its release, at t.
    void Tap(uint8_t key, uint32_t t) {
        machine.keyboard.Press(key, t);
        machine.keyboard.Release(key, t + 30);
    }

    std::unique_ptr<cKeyboard> keyboard;
    RecordingSteering k;
    uint32_t now = 50000;
};

TEST_F(KeyboardControllerTest, TakesTheKeysOfItsSet) {
    cKeyboard third(2);
    EXPECT_EQ(third.left, 36);
    EXPECT_EQ(third.right, 38);
    EXPECT_EQ(third.up, 23);
    EXPECT_EQ(third.down, 37);
    EXPECT_EQ(third.fire, 57);
    EXPECT_EQ(gLists.controller, keyboard.get()) << "controllers are appended";
    EXPECT_EQ(keyboard->Next(), &third);
}

TEST_F(KeyboardControllerTest, KeysMeanCommandsByTheCharactersState) {
    struct Case {
        const char* what;
        cCharacterView view;
        std::vector<uint8_t> keys;
        Commands expected;
    } cases[] = {
        {"up alone jumps", OnGround(), {kUp}, {C::StopWalking, C::Jump}},
        {"fire and up fire upward without a jump", OnGround(), {kFire, kUp}, {C::FireUp, C::StopWalking}},
        {"down, a side and fire lay a mine", OnGround(), {kDown, kLeft, kFire}, {C::FireDown, C::WalkLeft, C::Duck}},
        {"down and fire fire from the ducked position", OnGround(), {kDown, kFire}, {C::Fire, C::StopWalking, C::Duck}},
        {"fire alone fires", OnGround(), {kFire}, {C::Fire, C::StopWalking}},
        {"nothing held stops walking", OnGround(), {}, {C::StopWalking}},
        {"left walks left", OnGround(), {kLeft}, {C::WalkLeft}},
        {"left wins over right", OnGround(), {kLeft, kRight}, {C::WalkLeft}},
        {"walking and jumping", OnGround(), {kRight, kUp}, {C::WalkRight, C::Jump}},
        {"ducked and held down turns", Ducked(), {kDown, kRight}, {C::DuckFaceRight}},
        {"ducked and down let go stands up", Ducked(), {kLeft}, {C::StandUp, C::DuckFaceLeft}},
        {"flying up and right", Flying(), {kUp, kRight}, {C::FlyUp, C::JetRight}},
        {"down while flying switches the jetpack off", Flying(), {kDown}, {C::JetpackOff, C::StopMoving}},
        {"flying without keys hovers", Flying(), {}, {C::Hover, C::StopMoving}},
        {"climbing down and left", Climbing(), {kDown, kLeft}, {C::ClimbDown, C::ClimbLeft}},
        {"climbing without keys holds on", Climbing(), {}, {C::Hover, C::StopMoving}},
        {"in the air steers", InTheAir(), {kRight}, {C::AirRight}},
        {"in the air up does nothing more", InTheAir(), {kUp}, {C::StopMoving}},
        {"up in the air fires upward", InTheAir(), {kUp, kFire}, {C::FireUp, C::StopMoving}},
    };
    for (const Case& c : cases) {
        for (uint8_t key : c.keys) machine.keyboard.Press(key, now);
        EXPECT_EQ(Describe(Frame(c.view)), Describe(c.expected)) << c.what;
        for (uint8_t key : c.keys) machine.keyboard.Release(key, now + 10);
        now += 10000;
    }
}

TEST_F(KeyboardControllerTest, OnStairsTheGroundDoesNotCount) {
    cCharacterView view = Climbing();
    view.onGround = true;
    Hold({kUp});
    EXPECT_EQ(Describe(Frame(view)), Describe({C::ClimbUp, C::StopMoving}));
}

TEST_F(KeyboardControllerTest, DoublePressOfUpSwitchesTheJetpackOn) {
    struct Case {
        uint32_t gap;
        bool jetpack;
    } cases[] = {{100, true}, {300, true}, {301, false}, {1000, false}};
    for (const Case& c : cases) {
        Tap(kUp, now);
        Tap(kUp, now + c.gap);
        const Commands commands = Frame(InTheAir());
        if (c.jetpack)  // the character flies at once: the rest of the frame steers the jetpack
            EXPECT_EQ(Describe(commands), Describe({C::JetpackOn, C::Hover, C::StopMoving})) << c.gap;
        else
            EXPECT_EQ(Describe(commands), Describe({C::StopMoving})) << c.gap;
        now += 10000;
    }
}

TEST_F(KeyboardControllerTest, AThirdQuickPressStartsANewPair) {
    Tap(kUp, now);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving}));
    Tap(kUp, now + 150);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::JetpackOn, C::Hover, C::StopMoving}));
    Tap(kUp, now + 300);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving})) << "the third press is a first press";
    Tap(kUp, now + 450);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::JetpackOn, C::Hover, C::StopMoving}));
}

TEST_F(KeyboardControllerTest, ThreeQuickPressesInOneFrameMakeOneDoublePress) {
    Tap(kUp, now);
    Tap(kUp, now + 100);
    Tap(kUp, now + 200);
    EXPECT_EQ(Frame(InTheAir()).front(), C::JetpackOn);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving}));
}

TEST_F(KeyboardControllerTest, ADeadOrStunnedCharacterGetsNothingAndForgetsTheDoublePress) {
    for (bool stunned : {true, false}) {
        cCharacterView view = OnGround();
        view.stunned = stunned;
        view.dead = !stunned;
        Tap(kUp, now);
        Tap(kUp, now + 100);
        Hold({kLeft, kFire});
        EXPECT_TRUE(Frame(view).empty());
        LetGo({kLeft, kFire});
        EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking})) << "no jetpack later";
        now += 10000;
    }
}

TEST_F(KeyboardControllerTest, ACapturedCharacterMayOnlyFire) {
    cCharacterView view = OnGround();
    view.captured = true;
    Tap(kUp, now);
    Tap(kUp, now + 100);
    Hold({kFire, kLeft});
    EXPECT_EQ(Describe(Frame(view)), Describe({C::Fire}));
    LetGo({kFire, kLeft});
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking})) << "the double press was forgotten";
}

TEST_F(KeyboardControllerTest, ResetForgetsAPendingPressOfUp) {
    Tap(kUp, now);
    Frame(InTheAir());
    keyboard->Reset();
    Tap(kUp, now + 100);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving}));
}

TEST_F(KeyboardControllerTest, TwoSetsShareOneKeyboard) {
    cKeyboard second(1);
    RecordingSteering other;
    other.view = OnGround();
    machine.keyboard.Press(44, now);  // Z: set 2's left
    Hold({kRight});
    // The first reader takes the events; the second still sees its keys down.
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::WalkRight}));
    second.Steer(other);
    EXPECT_EQ(Describe(other.commands), Describe({C::WalkLeft}));
}

TEST_F(KeyboardControllerTest, AKeyboardThatCannotBeReadLetsTheCharacterStand) {
    Hold({kLeft});
    machine.keyboard.Lose();
    machine.keyboard.failAcquire = true;
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking}));
}

}  // namespace
