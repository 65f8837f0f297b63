#include <memory>

#include "tests/world/controller_test_double.h"

namespace {

using C = eSteeringCommand;

// Default buttons: Fire is button 0, Jetpack 1, Mine 2.
constexpr int kFire = 0, kJetpack = 1, kMine = 2;

// Participant 5 plays with joystick 1.
constexpr int kParticipant = 4;

class JoystickControllerTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        pad = machine.joysticks.Attach("Gamepad", 7);
        Begin({kParticipant});  // the pad takes slot 1
        joystick = std::make_unique<cJoystick>(kParticipant);
    }
    void TearDown() override {
        joystick.reset();
        ControllerTest::TearDown();
    }
    // The controllers the participants got when a game began.
    std::vector<eControllerKind> Kinds() {
        std::vector<eControllerKind> kinds;
        for (const cParticipantSetup& p : BeginLocalInput()) kinds.push_back(p.kind);
        return kinds;
    }

    // The stick at (x, y), these buttons held.
    void Set(int x, int y, const std::vector<int>& buttons) {
        platform::JoystickState s;
        s.x = x;
        s.y = y;
        for (int b : buttons) s.buttons[b] = 0x80;
        machine.joysticks.SetState(pad, s);
    }
    // One step: the devices are read into the record, then the joystick
    // steers from its participant's part of it.
    Commands Frame(cCharacterView view) { return FrameOf(*joystick, view); }
    Commands FrameOf(cJoystick& stick, cCharacterView view) {
        const cInputRecord record = Read();
        RecordingSteering r;
        r.view = view;
        stick.Steer(r, record.participants[static_cast<size_t>(stick.slot)]);
        return r.commands;
    }

    int pad = -1;
    std::unique_ptr<cJoystick> joystick;
};

TEST_F(JoystickControllerTest, StickAndButtonsMeanCommandsByState) {
    struct Case {
        const char* what;
        cCharacterView view;
        int x, y;
        std::vector<int> buttons;
        Commands expected;
    } cases[] = {
        {"standing", OnGround(), 0, 0, {}, {C::JetpackOff, C::StopWalking}},
        {"stick up jumps", OnGround(), 0, -1000, {}, {C::JetpackOff, C::StopWalking, C::Jump}},
        {"fire and up fires upward without a jump", OnGround(), 0, -600, {kFire},
         {C::FireUp, C::JetpackOff, C::StopWalking}},
        {"fire down and sideways lays a mine", OnGround(), 700, 700, {kFire},
         {C::FireDown, C::JetpackOff, C::WalkRight, C::Duck}},
        {"the mine button lays a mine", OnGround(), 0, 0, {kMine, kFire}, {C::FireDown, C::JetpackOff, C::StopWalking}},
        // Standing counts until the character's next update lifts it off.
        {"the jetpack button switches it on", OnGround(), 0, 0, {kJetpack}, {C::JetpackOn, C::StopWalking}},
        {"the jetpack button in the air", InTheAir(), 0, 0, {kJetpack}, {C::JetpackOn, C::Hover, C::StopMoving}},
        {"stick down while flying flies down", Flying(), 0, 1000, {kJetpack}, {C::JetpackOn, C::FlyDown, C::StopMoving}},
        {"flying up and left", Flying(), -1000, -1000, {kJetpack}, {C::JetpackOn, C::FlyUp, C::JetLeft}},
        {"climbing", Climbing(), 500, 0, {}, {C::JetpackOff, C::Hover, C::ClimbRight}},
        {"ducked", Ducked(), -500, 0, {}, {C::JetpackOff, C::StandUp, C::DuckFaceLeft}},
        {"in the air", InTheAir(), -500, 0, {}, {C::JetpackOff, C::AirLeft}},
    };
    for (const Case& c : cases) {
        Set(c.x, c.y, c.buttons);
        EXPECT_EQ(Describe(Frame(c.view)), Describe(c.expected)) << c.what;
    }
}

TEST_F(JoystickControllerTest, ReleasingTheJetpackButtonSwitchesItOffEveryFrame) {
    Set(0, 0, {kJetpack});
    EXPECT_EQ(Frame(InTheAir()).front(), C::JetpackOn);
    Set(0, 0, {});
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Describe(Frame(Flying())), Describe({C::JetpackOff, C::StopMoving})) << frame;
}

TEST_F(JoystickControllerTest, AStoppedCharacterGetsNothing) {
    Set(-1000, -1000, {kFire, kJetpack});
    cCharacterView view = OnGround();
    view.stunned = true;
    EXPECT_TRUE(Frame(view).empty());
    view = OnGround();
    view.dead = true;
    EXPECT_TRUE(Frame(view).empty());
    view = OnGround();
    view.captured = true;
    EXPECT_EQ(Describe(Frame(view)), Describe({C::FireUp}));
}

TEST_F(JoystickControllerTest, ButtonsFollowTheSlotsSettings) {
    gSettings.joystickSlots[0].fire = kFirstButtonOffset + 5;
    gSettings.joystickSlots[0].jetpack = kNoButton;
    gSettings.joystickSlots[0].mine = kNoButton;
    Set(0, 0, {0, 1, 2});
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::JetpackOff, C::StopWalking})) << "0..2 mean nothing now";
    Set(0, 0, {5});
    EXPECT_EQ(Describe(Frame(OnGround())), Describe({C::Fire, C::JetpackOff, C::StopWalking}));
}

// A slot without a device is in the record as a missing pad, which reads
// as a stick at rest with no button held: its player stops where it is
// rather than going on as it last went, and its panel says so.
TEST_F(JoystickControllerTest, ASlotWithoutADeviceStandsStill) {
    gSettings.joystickSlots[1].name = "Unplugged pad";
    gSettings.playerSelected[kParticipant + 1] = true;
    EXPECT_EQ(Kinds(), (std::vector<eControllerKind>{eControllerKind::Joystick, eControllerKind::Joystick}))
        << "a pad may come during the game";
    cJoystick absent(kParticipant + 1);
    Set(-1000, -1000, {kFire, kJetpack, kMine});
    for (cCharacterView view : {OnGround(), Flying(), InTheAir(), Climbing()}) {
        const Commands still = FrameOf(absent, view);
        EXPECT_FALSE(absent.hasDevice);
        EXPECT_TRUE(absent.LacksDevice());
        Set(0, 0, {});
        EXPECT_EQ(Describe(still), Describe(Frame(view))) << "as a pad at rest";
        Set(-1000, -1000, {kFire, kJetpack, kMine});
    }
    const cInputRecord record = Read();
    EXPECT_TRUE(record.participants[kParticipant + 1].noDevice);
    EXPECT_EQ(record.participants[kParticipant + 1].buttons, 0);
    EXPECT_FALSE(record.participants[kParticipant].noDevice);
    Frame(OnGround());
    EXPECT_TRUE(joystick->hasDevice);
    EXPECT_FALSE(joystick->LacksDevice());
}

// A pad that is there but will not open (taken by another program, no
// permission for its device file) is told once in a run, by slot and name;
// its player stands still and the game goes on.
TEST_F(JoystickControllerTest, APadThatWillNotOpenIsToldOnceAndStandsStill) {
    gSettings.joystickSlots[3].name = "Arcade Stick";
    gInput.joystickIdentity[3] = cJoystickIdentity{};  // nothing attached has it
    gSettings.playerSelected[7] = true;
    for (int game = 0; game < 2; ++game) {
        BeginLocalInput();
        cJoystick stick(7);
        for (int frame = 0; frame < 3; ++frame) {
            const Commands still = FrameOf(stick, OnGround());
            EXPECT_EQ(Describe(still), Describe({C::JetpackOff, C::StopWalking}));
            EXPECT_FALSE(stick.hasDevice);
        }
        CloseJoysticks();  // as at the end of the program
    }
    ASSERT_EQ(machine.messages.entries.size(), 1u);
    EXPECT_EQ(machine.messages.entries[0].kind, platform::MessageLog::Entry::Kind::Warning);
    EXPECT_EQ(machine.messages.entries[0].text, "Joystick 4 (Arcade Stick) cannot be opened; its player will stand still.");
    Frame(OnGround());
    EXPECT_TRUE(joystick->hasDevice) << "the pad that opens says nothing";
}

TEST_F(JoystickControllerTest, ThePadFindsItsSlotAgainByName) {
    EndLocalInput();
    ResetInputDevices();
    ResetSettings();
    gSettings.joystickSlots[2].name = "GAMEPAD";
    gSettings.playerSelected.fill(false);
    gSettings.playerSelected[4] = gSettings.playerSelected[6] = true;
    StartInput();
    BeginLocalInput();
    cJoystick third(6), first(4);
    Set(1000, 0, {});
    EXPECT_EQ(Describe(FrameOf(third, OnGround())), Describe({C::JetpackOff, C::WalkRight}));
    EXPECT_TRUE(third.hasDevice);
    FrameOf(first, OnGround());
    EXPECT_FALSE(first.hasDevice);
}

// Plugged in during a game, a pad steers in the step it comes; pulled
// out, its player stops in the step it goes. Both reach the controller
// only through the record.
TEST_F(JoystickControllerTest, PluggingReachesTheControllerAsTheSlotsReading) {
    Set(1000, 0, {kJetpack});
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::JetpackOn, C::Hover, C::JetRight}));
    machine.joysticks.Unplug(pad);
    EXPECT_EQ(Describe(Frame(Flying())), Describe({C::JetpackOff, C::StopMoving}));
    EXPECT_TRUE(joystick->LacksDevice());
    EXPECT_FALSE(gInput.joystickIdentity[0].has_value());
    EXPECT_EQ(gSettings.joystickSlots[0].name, "Gamepad") << "the slot keeps its name for the pad's return";
    machine.joysticks.Plug(pad);
    EXPECT_EQ(Describe(Frame(InTheAir())), Describe({C::JetpackOn, C::Hover, C::JetRight}));
    EXPECT_FALSE(joystick->LacksDevice());
}
}  // namespace
