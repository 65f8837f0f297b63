/*
 * Feeds scripted key events and pads to the machine's devices, runs the input code's reads, and
 * compares the tables left in gInput and the slots left in gSettings. The keyboard tests need
 * StartInput before a read, and a press counts only once ReadKeyboard has been given the step it
 * belongs to. The slot table calls FindJoysticks directly, with no start, to check how attached
 * devices are matched with stored names. The plugging tests go through StartInput and then
 * ReadJoysticks, which notices pads coming and going by itself, so each change to a pad needs
 * another read before its effect shows.
 */
#include "input/devices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/settings.h"
#include "tests/support/game_test.h"

namespace {

constexpr uint8_t kUp = 200;  // up arrow, the jetpack key of set 1

// Input is started on top of the base fixture and ended before it goes, so each test begins with a
// started keyboard and must read it before looking at gInput.
class KeyboardTablesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartInput();
    }
    void TearDown() override {
        EndInput();
        GameTest::TearDown();
    }
    // Presses and lets go of a key once for each step, reading the
    // keyboard in that step after each press.
    void Taps(uint8_t key, std::initializer_list<int32_t> steps) {
        // Press and release are both queued before the read, so the key is already up when it is
        // read and only the queued events tell of the press. The device times are 0 and 40 for
        // every tap; only the step sets the taps apart.
        for (int32_t step : steps) {
            machine.keyboard.Press(key, 0);
            machine.keyboard.Release(key, 40);
            // A failed assertion leaves this helper only; the calling test is marked failed but
            // runs on.
            ASSERT_TRUE(ReadKeyboard(step));
        }
    }
};

// Presses are timed by the step they are read in, never by the device's
// clock: 18 steps are 300 ms.
TEST_F(KeyboardTablesTest, TwoPressesWithin18StepsMakeADoublePress) {
    // The limit is inclusive: 618 - 600 = 18 pairs, 619 - 600 = 19 does not. A press in step 0 has
    // to pair as well, so a stored step of 0 cannot stand for "no press"; gInput.pressPending
    // tells that apart.
    struct Case {
        std::vector<int32_t> presses;  // one reading in each step
        int doubled;
    } cases[] = {
        {{600, 601}, 1},
        {{600, 600}, 1},  // both in one step
        {{600, 618}, 1},  // exactly 18 still counts
        {{600, 619}, 0},
        {{600, 900}, 0},
        {{600}, 0},
        {{0, 10}, 1},  // from the very first step on
        // Far apart, then quick: the pair is the last two.
        {{600, 1200, 1210}, 1},
    };
    for (const Case& c : cases) {
        // The cases share one key and one gInput, so a pending or double press left by one case
        // must not count in the next.
        ClearKeyboardTables();
        for (int32_t step : c.presses) Taps(kUp, {step});
        EXPECT_EQ(gInput.doublePress[kUp], c.doubled)
            << c.presses.size() << " presses, the last in step " << c.presses.back();
    }
}

// A pair uses up both of its presses. 300 and 306 pair, so 312 finds nothing pending, though it is
// only 6 steps after 306, and becomes the first press of a new pair; 321 comes 9 steps later and
// completes it.
TEST_F(KeyboardTablesTest, AThirdQuickPressStartsANewPair) {
    Taps(kUp, {300, 306});
    EXPECT_EQ(gInput.doublePress[kUp], 1);
    EXPECT_FALSE(gInput.pressPending[kUp]);
    gInput.doublePress[kUp] = 0;  // its reader takes it
    Taps(kUp, {312});
    EXPECT_EQ(gInput.doublePress[kUp], 0);
    EXPECT_EQ(gInput.pressStep[kUp], 312);
    Taps(kUp, {321});
    EXPECT_EQ(gInput.doublePress[kUp], 1);
}

// All four events arrive in one reading. Each key is paired by itself, and a release is no second
// press, so neither key doubles. Both presses are stored as step 60, the step of the reading, not
// as the device times 1000 and 1050.
TEST_F(KeyboardTablesTest, ReleasesAndOtherKeysDoNotPair) {
    machine.keyboard.Press(kUp, 1000);
    machine.keyboard.Press(205, 1050);
    machine.keyboard.Release(kUp, 1100);
    machine.keyboard.Release(205, 1150);
    ASSERT_TRUE(ReadKeyboard(60));
    EXPECT_EQ(gInput.doublePress[kUp], 0);
    EXPECT_EQ(gInput.doublePress[205], 0);
    EXPECT_EQ(gInput.pressStep[kUp], 60);
    EXPECT_EQ(gInput.pressStep[205], 60);
}

// keyState is the state at the end of the reading: 0x80 for a key still down, 0 for one that went
// down and up again before it.
TEST_F(KeyboardTablesTest, SnapshotShowsHeldKeys) {
    machine.keyboard.Press(157, 700);
    machine.keyboard.Press(44, 710);
    machine.keyboard.Release(44, 720);
    ASSERT_TRUE(ReadKeyboard(1));
    EXPECT_EQ(gInput.keyState[157], 0x80);
    EXPECT_EQ(gInput.keyState[44], 0);
}

// The keyboard starts unacquired; a read acquires it and retries.
TEST_F(KeyboardTablesTest, LostKeyboardIsAcquiredAgainOnRead) {
    Taps(kUp, {180});
    // The device is lost between the two presses, yet the pending press of step 180 survives
    // because the read succeeds after acquiring again: 186 - 180 = 6 steps, a double press. Only a
    // read that fails altogether clears the tables.
    machine.keyboard.Lose();
    machine.keyboard.Press(kUp, 3100);
    EXPECT_TRUE(ReadKeyboard(186));
    EXPECT_EQ(gInput.doublePress[kUp], 1);
    EXPECT_EQ(gInput.keyState[kUp], 0x80);
}

TEST_F(KeyboardTablesTest, FailedReadClearsAllTables) {
    machine.keyboard.Press(kUp, 3000);
    machine.keyboard.Release(kUp, 3050);
    // The second press of the up arrow makes a double press within one step, and key 30 is left
    // with a single pending press, so there is something in each table for the failure to clear.
    machine.keyboard.Press(kUp, 3100);
    machine.keyboard.Press(30, 3200);
    ASSERT_TRUE(ReadKeyboard(180));
    ASSERT_EQ(gInput.doublePress[kUp], 1);
    ASSERT_EQ(gInput.pressStep[30], 180);

    machine.keyboard.Lose();
    // With acquiring refused as well, the retry inside ReadKeyboard cannot succeed, and the read
    // reports false.
    machine.keyboard.failAcquire = true;
    EXPECT_FALSE(ReadKeyboard(181));
    for (int key = 0; key < kKeyCount; ++key) {
        ASSERT_EQ(gInput.keyState[key], 0) << key;
        ASSERT_EQ(gInput.doublePress[key], 0) << key;
        ASSERT_EQ(gInput.pressStep[key], 0) << key;
    }
    // The press before the failure pairs with nothing after it.
    machine.keyboard.failAcquire = false;
    // 182 - 180 = 2 steps, well within the limit, so this would double if the press of step 180
    // had outlived the failure.
    machine.keyboard.Press(30, 3250);
    ASSERT_TRUE(ReadKeyboard(182));
    EXPECT_EQ(gInput.doublePress[30], 0);
}

// The presses are 6 steps apart and would pair; forgetting the key in between makes the second one
// a first press again.
TEST_F(KeyboardTablesTest, ForgettingAKeyDropsItsPendingPress) {
    Taps(kUp, {480});
    ForgetKeyPresses(kUp);
    Taps(kUp, {486});
    EXPECT_EQ(gInput.doublePress[kUp], 0);
}

TEST_F(KeyboardTablesTest, MachineWithoutKeyboardCannotStart) {
    // SetUp has already started input, so it is ended here to let StartInput run afresh without a
    // keyboard. TearDown ends it once more, so EndInput must also work when no start was
    // completed.
    EndInput();
    platform::gMachine.keyboard = nullptr;
    EXPECT_FATAL(StartInput(), "Unable to get DirectInputDevice interface");
}

// Creating the device acquires it at once, and AcquireMouseDevice gets it back after a loss.
// Releasing it also clears gInput.mouse, so no pointer to the released device stays behind.
TEST_F(KeyboardTablesTest, MouseDeviceLivesForOneRunOfPlay) {
    CreateMouseDevice();
    EXPECT_TRUE(machine.mouse.IsAcquired());

    machine.mouse.Lose();
    AcquireMouseDevice();
    EXPECT_TRUE(machine.mouse.IsAcquired());
    ReleaseMouseDevice();
    EXPECT_FALSE(machine.mouse.IsAcquired());
    EXPECT_EQ(gInput.mouse, nullptr);
}

// --- joystick slots ----------------------------------------------------------

struct SlotCase {
    const char* what;
    // The test indexes this list, and the three per-slot lists below, by slot without a bounds
    // check, so each needs one entry for every slot. Only the attached list may have any length.
    std::vector<std::string> stored;    // slot names before the start
    std::vector<std::string> attached;  // devices in the order listed
    // Per slot: the index of the attached device it got (-1 none), the
    // name it ends with, and whether it was given to a new device.
    std::vector<int> device;
    std::vector<std::string> names;
    // True means the slot's buttons were reset to the defaults; false covers both a device that
    // came back to its slot and a slot that got none.
    std::vector<bool> fresh;
};

class JoystickSlotsTest : public GameTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    void SetUp() override {
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
    }
};

TEST_P(JoystickSlotsTest, DevicesFindTheirSlots) {
    const SlotCase& c = GetParam();
    for (int slot = 0; slot < kJoystickSlots; ++slot) {
        // Every slot starts with the same chosen buttons, so a reset can be told from buttons left
        // alone whatever the slot.
        gSettings.joystickSlots[slot].name = c.stored[slot];
        // Buttons a person chose; a new device in the slot resets them.
        gSettings.joystickSlots[slot].fire = 55;
        gSettings.joystickSlots[slot].jetpack = -1;
        gSettings.joystickSlots[slot].mine = 60;
    }
    // Each device gets its own identity byte, 0x10, 0x11 and so on, so that two pads of the same
    // name can still be told apart in the checks below.
    for (size_t i = 0; i < c.attached.size(); ++i)
        machine.joysticks.Attach(c.attached[i], static_cast<uint8_t>(0x10 + i));
    // The expected indexes of a case count in this listing, which must follow the order of
    // attaching.
    const std::vector<platform::JoystickInfo> devices = machine.joysticks.List();

    FindJoysticks();

    for (int slot = 0; slot < kJoystickSlots; ++slot) {
        SCOPED_TRACE(std::string(c.what) + ", slot " + std::to_string(slot + 1));
        const cJoystickSlot& joy = gSettings.joystickSlots[slot];
        EXPECT_EQ(joy.name, c.names[slot]);
        if (c.device[slot] < 0) {
            EXPECT_FALSE(gInput.joystickIdentity[slot]);
        } else {
            ASSERT_TRUE(gInput.joystickIdentity[slot]);
            EXPECT_EQ(*gInput.joystickIdentity[slot], devices[c.device[slot]].identity);
        }
        // A new device brings the defaults 48, 49 and 50; in any other slot the chosen 55, -1 and
        // 60 must have survived.
        const std::array<int, 3> buttons{joy.fire, joy.jetpack, joy.mine};
        EXPECT_EQ(buttons, c.fresh[slot] ? (std::array{48, 49, 50}) : (std::array{55, -1, 60}));
    }
}

// In the row of known devices, {1, -1, 0, -1} gives slot 1 the second device, Stick B, and slot 3
// the first: "pad a" matches Pad A whatever the case, and the stored spelling stays. In the row
// after it Pad A keeps slot 2 by name, so Wheel D gets slot 1, whose own device is absent, and
// replaces both its name and its buttons.
INSTANTIATE_TEST_SUITE_P(
    Tables, JoystickSlotsTest,
    ::testing::Values(
        SlotCase{"nothing attached",
                 {"Pad A", "", "", ""},
                 {},
                 {-1, -1, -1, -1},
                 {"Pad A", "", "", ""},
                 {false, false, false, false}},
        SlotCase{"new devices fill the free slots in order",
                 {"", "", "", ""},
                 {"Pad A", "Stick B"},
                 {0, 1, -1, -1},
                 {"Pad A", "Stick B", "", ""},
                 {true, true, false, false}},
        SlotCase{"known devices find their slots by name, in any case",
                 {"Stick B", "", "pad a", ""},
                 {"Pad A", "Stick B"},
                 {1, -1, 0, -1},
                 {"Stick B", "", "pad a", ""},
                 {false, false, false, false}},
        SlotCase{"a new device takes the first slot without a device",
                 {"Gone C", "Pad A", "", ""},
                 {"Pad A", "Wheel D"},
                 {1, 0, -1, -1},
                 {"Wheel D", "Pad A", "", ""},
                 {true, false, false, false}},
        SlotCase{"an absent device keeps its name while nobody needs the slot",
                 {"Gone C", "Pad A", "", ""},
                 {"Pad A"},
                 {-1, 0, -1, -1},
                 {"Gone C", "Pad A", "", ""},
                 {false, false, false, false}},
        SlotCase{"two equal pads take a slot each",
                 {"", "", "", ""},
                 {"Twin Pad", "Twin Pad"},
                 {0, 1, -1, -1},
                 {"Twin Pad", "Twin Pad", "", ""},
                 {true, true, false, false}},
        SlotCase{"two equal pads find both their old slots",
                 {"", "Twin Pad", "", "Twin Pad"},
                 {"Twin Pad", "Twin Pad"},
                 {-1, 0, -1, 1},
                 {"", "Twin Pad", "", "Twin Pad"},
                 {false, false, false, false}},
        SlotCase{"a second equal pad joins one that had a slot",
                 {"Twin Pad", "", "", ""},
                 {"Twin Pad", "Twin Pad"},
                 {0, 1, -1, -1},
                 {"Twin Pad", "Twin Pad", "", ""},
                 {false, true, false, false}},
        SlotCase{"more devices than slots",
                 {"", "", "", ""},
                 {"P1", "P2", "P3", "P4", "P5"},
                 {0, 1, 2, 3},
                 {"P1", "P2", "P3", "P4"},
                 {true, true, true, true}},
        SlotCase{"a nameless device counts as new",
                 {"", "Pad A", "", ""},
                 {""},
                 {0, -1, -1, -1},
                 {"", "Pad A", "", ""},
                 {true, false, false, false}}));

// This runs without a parameter, so GetParam must not be called here. The name of 400 characters
// is stored as its first 259.
TEST_F(JoystickSlotsTest, AVeryLongDeviceNameIsCutToFit) {
    machine.joysticks.Attach(std::string(400, 'n'), 1);
    FindJoysticks();
    EXPECT_EQ(gSettings.joystickSlots[0].name, std::string(259, 'n'));
}

// --- plugging ---------------------------------------------------------------

// Participants 5 to 8 steer with joystick slots 1 to 4.
constexpr int kSlotParticipant = kKeySets + 1;

// Input is not started in SetUp: each test calls StartInput itself, because it matters whether a
// pad was attached before the start or is plugged in later.
class JoystickPluggingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Nobody plays unless a test says so, since the choice of a slot for a new pad depends on
        // who plays.
        gSettings.playerSelected.fill(false);
    }
    void TearDown() override {
        EndInput();
        GameTest::TearDown();
    }
    int Attach(const std::string& name, uint8_t byte) { return machine.joysticks.Attach(name, byte); }
    // The index of the device a slot uses, -1 for none.
    int DeviceOf(int slot) const {
        // This works only if a test attaches its pads with the bytes 1, 2 and so on in order: the
        // first pad's identity is filled with 1, which gives index 0.
        const auto& identity = gInput.joystickIdentity[slot];
        if (!identity) return -1;
        return (*identity)[0] - 1;  // Attach below fills the identity with index + 1
    }
    std::vector<int> Devices() const {
        std::vector<int> devices;
        for (int slot = 0; slot < kJoystickSlots; ++slot) devices.push_back(DeviceOf(slot));
        return devices;
    }
};

TEST_F(JoystickPluggingTest, APadPluggedInTakesTheFirstFreeSlotOfAParticipantWhoPlays) {
    gSettings.playerSelected[kSlotParticipant + 2] = true;  // slot 3
    // Every setting of the slot differs from the defaults, so that the new pad's reset can be seen
    // in each.
    gSettings.joystickSlots[2] = {"Old Pad", 55, kNoButton, 60, false};
    StartInput();
    ReadJoysticks();
    EXPECT_EQ(Devices(), (std::vector<int>{-1, -1, -1, -1}));

    // Slots 1 and 2 are free and come earlier, but nobody plays with them, so slot 3 wins.
    Attach("New Pad", 1);
    ReadJoysticks();
    EXPECT_EQ(Devices(), (std::vector<int>{-1, -1, 0, -1})) << "slot 3's participant plays";
    const cJoystickSlot& third = gSettings.joystickSlots[2];
    EXPECT_EQ(third.name, "New Pad");
    EXPECT_EQ((std::array{third.fire, third.jetpack, third.mine}), (std::array{48, 49, 50}));
    EXPECT_TRUE(third.rumble);
    EXPECT_TRUE(gInput.joystickPort[2].reading.connected);

    // No free slot of a participant who plays: the first free slot.
    Attach("Other Pad", 2);
    ReadJoysticks();
    EXPECT_EQ(Devices(), (std::vector<int>{1, -1, 0, -1}));
}

TEST_F(JoystickPluggingTest, APadPulledOutLeavesItsSlotAndFindsItAgainByName) {
    for (int slot = 0; slot < 3; ++slot) gSettings.playerSelected[kSlotParticipant + slot] = true;
    const int a = Attach("Pad A", 1), b = Attach("Pad B", 2);
    StartInput();
    // Set after StartInput, which has already given Pad B slot 2 as a new pad; set earlier, it
    // would have been overwritten with the default button.
    gSettings.joystickSlots[1].fire = 57;  // chosen by the person
    ReadJoysticks();
    ASSERT_EQ(Devices(), (std::vector<int>{0, 1, -1, -1}));

    machine.joysticks.Unplug(a);
    machine.joysticks.Unplug(b);
    ReadJoysticks();
    EXPECT_EQ(Devices(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(gInput.joystickPort[1].reading.connected);
    EXPECT_EQ(gSettings.joystickSlots[1].name, "Pad B");
    EXPECT_EQ(gSettings.joystickSlots[1].fire, 57);

    // Slots 1 to 3 are all free now and their participants all play, so a new pad would go to slot
    // 1; only the stored name brings Pad B back to slot 2.
    machine.joysticks.Plug(b);  // its own slot, not the first free one
    ReadJoysticks();
    EXPECT_EQ(Devices(), (std::vector<int>{-1, 1, -1, -1}));
    EXPECT_EQ(gSettings.joystickSlots[1].fire, 57) << "a pad back in its slot keeps its buttons";
    machine.joysticks.Plug(a);
    ReadJoysticks();
    EXPECT_EQ(Devices(), (std::vector<int>{0, 1, -1, -1}));
}

TEST_F(JoystickPluggingTest, ASlotWithoutADeviceReadsAtRest) {
    gSettings.playerSelected[kSlotParticipant] = true;
    const int pad = Attach("Pad A", 1);
    StartInput();
    platform::JoystickState pushed;
    pushed.x = -1000;
    pushed.y = 1000;
    // Every button and both axes are pushed at the moment the pad goes, so a reading merely left
    // standing would show in the checks below and keep steering the participant.
    pushed.buttons.fill(0x80);
    pushed.menu = platform::kPadStart;
    machine.joysticks.SetState(pad, pushed);
    ReadJoysticks();
    EXPECT_EQ(gInput.joystickPort[0].reading.state.x, -1000);
    machine.joysticks.Unplug(pad);
    ReadJoysticks();
    for (const cJoystickPort& port : gInput.joystickPort) {
        EXPECT_FALSE(port.reading.connected);
        EXPECT_EQ(port.reading.state.x, 0);
        EXPECT_EQ(port.reading.state.y, 0);
        EXPECT_EQ(port.reading.state.buttons, (std::array<uint8_t, 32>{}));
        EXPECT_EQ(port.reading.state.menu, 0);
    }
}

TEST_F(JoystickPluggingTest, MenuPressesAreNewButtonsOfAnyPadAddedUpUntilTaken) {
    // No participant is selected in this test: menu presses count from any pad, whoever plays.
    const int first = Attach("Pad A", 1), second = Attach("Pad B", 2);
    StartInput();
    auto hold = [&](int pad, uint8_t menu) {
        platform::JoystickState state;
        state.menu = menu;
        machine.joysticks.SetState(pad, state);
    };
    hold(first, platform::kPadAccept);
    ReadJoysticks();
    EXPECT_EQ(TakePadMenuPresses(), platform::kPadAccept);
    ReadJoysticks();
    EXPECT_EQ(TakePadMenuPresses(), 0) << "held is no new press";
    // Three readings pass before the presses are taken. Down comes in the first, nothing in the
    // second, down and start in the third, and the answer is all of them combined. The first pad
    // still holds accept all the while, which adds nothing.
    hold(second, platform::kPadDown);
    ReadJoysticks();
    hold(second, 0);
    ReadJoysticks();
    hold(second, platform::kPadDown | platform::kPadStart);
    ReadJoysticks();
    EXPECT_EQ(TakePadMenuPresses(), platform::kPadDown | platform::kPadStart) << "presses wait to be taken";
    EXPECT_EQ(TakePadMenuPresses(), 0);
    hold(first, 0);
    ReadJoysticks();
    // The second pad goes while it still holds down and start; neither that nor the first pad's
    // release may count as a press, so only the new accept is left to take.
    machine.joysticks.Unplug(second);
    ReadJoysticks();
    hold(first, platform::kPadAccept);
    ReadJoysticks();
    EXPECT_EQ(TakePadMenuPresses(), platform::kPadAccept);
}

}  // namespace
