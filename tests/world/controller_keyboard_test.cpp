/*
 * Presses keys on a simulated keyboard and checks which steering commands come out for each state
 * of the character. Key events go to machine.keyboard, Read turns them into an input record, and
 * the keyboard controller steers a recording double from its participant's part of that record.
 * Held keys and recent presses carry over between steps, so a test that presses Up more than once
 * has to mind the steps in between. A double press reaches the controller as a jetpack bit in the
 * record.
 */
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
        Begin({0, 1});
        keyboard = std::make_unique<cKeyboard>(0);
    }
    void TearDown() override {
        // The controller is linked into gLists.controller, so it goes before the base fixture is
        // taken down.
        keyboard.reset();
        ControllerTest::TearDown();
    }

    // One step of the controller with the character in that state: the
    // keyboard read into the record, the record steering.
    Commands Frame(cCharacterView view) {
        k.view = view;
        k.commands.clear();
        // Kept in a member so that a test can look at the bits, or steer a second controller, from
        // the same reading.
        record = Read();
        keyboard->Steer(k, record.participants[0]);
        return k.commands;
    }
    void Hold(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) machine.keyboard.Press(key, now);
    }
    void LetGo(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) machine.keyboard.Release(key, now);
    }
    // A press and its release before the next step.
    void Tap(uint8_t key) {
        // Both events arrive before the next read, so the key is no longer held then: the tap
        // counts towards a double press but not as Up held.
        machine.keyboard.Press(key, now);
        machine.keyboard.Release(key, now + 30);
    }

    std::unique_ptr<cKeyboard> keyboard;
    RecordingSteering k;
    cInputRecord record;
    // Stays at this value: the gap between two presses comes from the steps run by Frame and Skip.
    uint32_t now = 50000;
};

TEST_F(KeyboardControllerTest, EachSetReadsItsOwnKeysIntoItsParticipant) {
    struct Case {
        int set;
        std::vector<uint8_t> keys;  // left, right, up, down, fire
    } cases[] = {{0, {203, 205, 200, 208, 157}}, {1, {44, 46, 31, 45, 29}}, {2, {36, 38, 23, 37, 57}}};
    Begin({0, 1, 2});
    // In the order of the cases' keys, so keys[i] must set exactly bits[i] for its own set and
    // nothing for the other two.
    const uint8_t bits[] = {kInputLeft, kInputRight, kInputUp, kInputDown, kInputFire};
    for (const Case& c : cases)
        for (size_t i = 0; i < c.keys.size(); ++i) {
            machine.keyboard.Press(c.keys[i], now);
            const cInputRecord read = Read();
            machine.keyboard.Release(c.keys[i], now);
            for (int set = 0; set < 3; ++set)
                EXPECT_EQ(read.participants[set].buttons, set == c.set ? bits[i] : 0) << c.set << " " << i;
        }
    EXPECT_EQ(gLists.controller, keyboard.get());
}

TEST_F(KeyboardControllerTest, KeysMeanCommandsByTheCharactersState) {
    // The order of expected counts: on the ground a shot comes first, then the sideways command,
    // then the jump or duck.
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
        // Takes the next case out of the double-press time; otherwise Up in the second case would
        // pair with Up in the first and give JetpackOn.
        Skip(100);
    }
}

// With climbing and onGround both set, Up climbs instead of jumping.
TEST_F(KeyboardControllerTest, OnStairsTheGroundDoesNotCount) {
    cCharacterView view = Climbing();
    view.onGround = true;
    Hold({kUp});
    EXPECT_EQ(Describe(Frame(view)), Describe({C::ClimbUp, C::StopMoving}));
}

TEST_F(KeyboardControllerTest, DoublePressOfUpSwitchesTheJetpackOn) {
    // Presses are timed by the steps they are read in: 18 steps are 300 ms.
    struct Case {
        int gap;
        bool jetpack;
    } cases[] = {{0, true}, {6, true}, {18, true}, {19, false}, {60, false}};
    for (const Case& c : cases) {
        Tap(kUp);
        if (c.gap > 0) {
            // This step reads the first tap, and Skip adds the rest: for 18 it skips 17, so the
            // second tap is read 18 steps later, the last gap that still pairs. With gap 0 both
            // taps fall into one read.
            Frame(InTheAir());
            Skip(c.gap - 1);
        }
        Tap(kUp);
        const Commands commands = Frame(InTheAir());
        if (c.jetpack)  // the character flies at once: the rest of the frame steers the jetpack
            EXPECT_EQ(Describe(commands), Describe({C::JetpackOn, C::Hover, C::StopMoving})) << c.gap;
        else
            EXPECT_EQ(Describe(commands), Describe({C::StopMoving})) << c.gap;
        Skip(100);
    }
}

TEST_F(KeyboardControllerTest, AThirdQuickPressStartsANewPair) {
    Tap(kUp);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving}));
    Tap(kUp);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::JetpackOn, C::Hover, C::StopMoving}));
    // The pairing is done while reading, and a completed pair is used up, so presses 1 and 2 make
    // one request and 3 and 4 the next.
    EXPECT_TRUE(record.participants[0].buttons & kInputJetpack);
    Tap(kUp);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving})) << "the third press is a first press";
    Tap(kUp);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::JetpackOn, C::Hover, C::StopMoving}));
}

TEST_F(KeyboardControllerTest, ThreeQuickPressesInOneStepMakeOneDoublePress) {
    Tap(kUp);
    Tap(kUp);
    Tap(kUp);
    EXPECT_EQ(Frame(InTheAir()).front(), C::JetpackOn);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::StopMoving}));
}

TEST_F(KeyboardControllerTest, ADeadOrStunnedCharacterGetsNothingAndForgetsTheDoublePress) {
    for (bool stunned : {true, false}) {
        cCharacterView view = OnGround();
        view.stunned = stunned;
        view.dead = !stunned;
        Tap(kUp);
        Tap(kUp);
        Hold({kLeft, kFire});
        EXPECT_TRUE(Frame(view).empty());
        // Keys still held would give a walk and a shot in the next step, where only the double
        // press is in question.
        LetGo({kLeft, kFire});
        EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking})) << "no jetpack later";
        Skip(100);
    }
}

TEST_F(KeyboardControllerTest, ACapturedCharacterMayOnlyFire) {
    cCharacterView view = OnGround();
    view.captured = true;
    Tap(kUp);
    Tap(kUp);
    // Left gives neither a walk nor a StopWalking here: a captured character's movement is left
    // alone.
    Hold({kFire, kLeft});
    EXPECT_EQ(Describe(Frame(view)), Describe({C::Fire}));
    LetGo({kFire, kLeft});
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking})) << "the double press was forgotten";
}

TEST_F(KeyboardControllerTest, TwoSetsShareOneKeyboardReadOnceAStep) {
    cKeyboard second(1);
    RecordingSteering other;
    other.view = OnGround();
    machine.keyboard.Press(44, now);  // Z: set 2's left
    Hold({kRight});
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::WalkRight}));
    // Uses the record that Frame just stored, so both controllers steer from one and the same
    // step.
    second.Steer(other, record.participants[1]);
    EXPECT_EQ(Describe(other.commands), Describe({C::WalkLeft}));
}

TEST_F(KeyboardControllerTest, AKeyboardThatCannotBeReadLetsTheCharacterStand) {
    Hold({kLeft});
    machine.keyboard.Lose();
    // Getting the lost device back has to fail too. Left is still down, yet the read yields no
    // keys, so the character stops.
    machine.keyboard.failAcquire = true;
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::StopWalking}));
}

}  // namespace
