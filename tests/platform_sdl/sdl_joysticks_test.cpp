/*
 * Checks how SdlJoysticks lists, opens and reads devices, using virtual ones whose buttons and
 * axes the tests set themselves. A device is added, Update makes it appear in List, its identity
 * leads to Features and Open, and the handle from Open serves Read, Rumble and Close. New input is
 * seen after another Update, which the helpers Newest and ReadNow call first. Game controllers are
 * read by the meaning of their buttons, other joysticks by raw number, and a mapping turns the
 * second kind into the first. The last test stands apart and checks where the user's mapping file
 * is looked for.
 */
#include "platform/sdl/sdl_joysticks.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/pad_buttons.h"
#include "tests/platform_sdl/virtual_pad.h"

namespace {

using platform::JoystickState;

// Bit 0x80 marks a button as held. The array counts from 0 and the result from 1, so buttons[4] is
// reported as 5, the way the pad table and the "Button 5" names count.
std::vector<int> HeldButtons(const JoystickState& state) {
    std::vector<int> held;
    for (int b = 0; b < 32; ++b)
        if (state.buttons[static_cast<size_t>(b)] & 0x80) held.push_back(b + 1);
    return held;
}

// SDL's virtual joysticks stand in for pads on a machine that has none.
class SdlJoysticksTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSdlDummyVideo();
        joysticks = std::make_unique<platform::SdlJoysticks>("");
        // A skip in SetUp also keeps the test body from running, so the tests may use joysticks
        // without asking again.
        if (!joysticks->Available()) GTEST_SKIP() << "no SDL game controller subsystem";
    }
    void TearDown() override {
        // The virtual devices go first, while the SdlJoysticks object they were added under still
        // exists.
        devices.clear();
        joysticks.reset();
    }
    // The reference stays good when more devices are added, because the vector moves only the
    // owning pointers. It ends when devices is cleared.
    VirtualDevice& Add(std::unique_ptr<VirtualDevice> device) {
        EXPECT_NE(device, nullptr) << SDL_GetError();
        devices.push_back(std::move(device));
        return *devices.back();
    }
    // The identity of the device listed last.
    std::array<uint8_t, 16> Newest() {
        // A device just added is listed only after an Update. The result relies on the newest
        // device standing last in the list.
        joysticks->Update();
        const std::vector<platform::JoystickInfo> list = joysticks->List();
        EXPECT_FALSE(list.empty());
        return list.empty() ? std::array<uint8_t, 16>{} : list.back().identity;
    }
    JoystickState ReadNow(int handle) {
        // Read gives the state as of the last Update, so input set by a test has to be taken in
        // here first.
        joysticks->Update();
        JoystickState state;
        EXPECT_TRUE(joysticks->Read(handle, state));
        return state;
    }

    std::unique_ptr<platform::SdlJoysticks> joysticks;
    std::vector<std::unique_ptr<VirtualDevice>> devices;
};

TEST_F(SdlJoysticksTest, APadsButtonsAreNumberedAndNamedByThePadTable) {
    VirtualDevice& pad = Add(VirtualDevice::Pad());
    const auto identity = Newest();
    const platform::JoystickFeatures features = joysticks->Features(identity);
    const int handle = joysticks->Open(identity);
    ASSERT_GE(handle, 0);

    std::vector<int> offered;
    for (const platform::JoystickButton& button : features.buttons) offered.push_back(button.number);
    ASSERT_FALSE(features.buttons.empty());
    EXPECT_EQ(features.buttons[0].name, "A");
    for (const platform::PadButtonRow& row : platform::kPadButtons) {
        SCOPED_TRACE(row.xbox);
        // The offered numbers count from 0 and the table from 1, hence the subtraction. The
        // offered list was filled in the order of features.buttons, so a position in one is also a
        // position in the other.
        const auto found = std::find(offered.begin(), offered.end(), row.number - 1);
        if (found == offered.end()) continue;  // a button this pad has not
        EXPECT_EQ(features.buttons[static_cast<size_t>(found - offered.begin())].name, row.xbox);
        // A row without a controller button stands for a trigger, which is an axis. 30000 is
        // nearly the end of its travel and must count as pressed.
        if (row.button != platform::kNoPadButton)
            pad.Press(row.button);
        else
            pad.SetAxis(row.trigger, 30000);
        const JoystickState held = ReadNow(handle);
        // Comparing the whole list also shows that no other button is held along with this one.
        EXPECT_EQ(HeldButtons(held), std::vector<int>{row.number});
        pad.Rest();
        EXPECT_TRUE(HeldButtons(ReadNow(handle)).empty());
    }
    // Every button a game controller knows besides the D-pad is in the table.
    EXPECT_GE(offered.size(), 18u);
    // A trigger pulled less than half way is no button (a virtual pad's
    // trigger rests at the lower end of its axis).
    pad.SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -12000);
    EXPECT_TRUE(HeldButtons(ReadNow(handle)).empty());
    joysticks->Close(handle);
}

TEST_F(SdlJoysticksTest, APadSteersWithTheLeftStickOrTheDpadAndWorksMenus) {
    VirtualDevice& pad = Add(VirtualDevice::Pad());
    const int handle = joysticks->Open(Newest());
    ASSERT_GE(handle, 0);
    // The stick values are raw input, while x, y and menu are what the state should then say. Full
    // deflection becomes 1000 or -1000 with up negative, and 16000, almost half way, still counts
    // as centred. The menu bits follow the D-pad and buttons alone: with D-pad left and the stick
    // right, x is 1000 but kPadLeft is still set.
    struct Case {
        const char* what;
        std::vector<SDL_GameControllerButton> buttons;
        Sint16 stickX, stickY;
        int x, y;
        uint8_t menu;
    } cases[] = {
        {"at rest", {}, 0, 0, 0, 0, 0},
        {"stick right and up", {}, 32767, -32768, 1000, -1000, 0},
        {"stick within the dead zone", {}, 16000, -16000, 0, 0, 0},
        {"D-pad left and down", {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 0, 0, -1000, 1000,
         platform::kPadLeft | platform::kPadDown},
        {"the stick wins over the D-pad", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 32767, 0, 1000, 0, platform::kPadLeft},
        {"A, B, Start and Back", {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START,
                                  SDL_CONTROLLER_BUTTON_BACK},
         0, 0, 0, 0, platform::kPadAccept | platform::kPadBack | platform::kPadStart | platform::kPadSelect},
        {"D-pad up", {SDL_CONTROLLER_BUTTON_DPAD_UP}, 0, 0, 0, -1000, platform::kPadUp},
        {"D-pad right", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 0, 0, 1000, 0, platform::kPadRight},
    };
    for (const Case& c : cases) {
        // Buttons stay pressed until released, so without this each case would inherit those of
        // the one before.
        pad.Rest();
        for (SDL_GameControllerButton b : c.buttons) pad.Press(b);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, c.stickX);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, c.stickY);
        const JoystickState state = ReadNow(handle);
        EXPECT_EQ(state.x, c.x) << c.what;
        EXPECT_EQ(state.y, c.y) << c.what;
        EXPECT_EQ(state.menu, c.menu) << c.what;
    }
}

TEST_F(SdlJoysticksTest, AJoystickNoPadKnowsIsReadByItsOwnNumbers) {
    VirtualDevice& stick = Add(VirtualDevice::Joystick("Arcade Stick", 2, 40, 1));
    const auto identity = Newest();
    const platform::JoystickFeatures features = joysticks->Features(identity);
    // The device has 40 buttons, but only the first 32 are offered, matching the size of the
    // state.
    ASSERT_EQ(features.buttons.size(), 32u);  // the state holds 32
    EXPECT_EQ(features.buttons[0].name, "Button 1");
    EXPECT_EQ(features.buttons[31].name, "Button 32");
    EXPECT_FALSE(features.rumble);

    const int handle = joysticks->Open(identity);
    // The device counts its buttons from 0, so raw button 4 is reported as 5.
    stick.SetButton(4, true);
    stick.SetHat(0, SDL_HAT_RIGHTUP);
    JoystickState state = ReadNow(handle);
    EXPECT_EQ(HeldButtons(state), std::vector<int>{5});
    EXPECT_EQ(state.x, 1000);
    EXPECT_EQ(state.y, -1000);
    EXPECT_EQ(state.menu, 0) << "only pads work menus";
    // The hat is still held to the right, which alone would give 1000. The opposed axis shows
    // which of the two decides.
    stick.SetAxis(0, -32768);
    state = ReadNow(handle);
    EXPECT_EQ(state.x, -1000) << "the stick before the hat";

    platform::JoystickFeatures nowhere = joysticks->Features(std::array<uint8_t, 16>{});
    EXPECT_TRUE(nowhere.buttons.empty());
}

// A mapping from the user's file or from SDL_GAMECONTROLLERCONFIG makes a
// joystick a pad, its buttons read by what they are.
TEST_F(SdlJoysticksTest, AMappingMakesAJoystickAPad) {
    std::string guid;
    {
        VirtualDevice& stick = Add(VirtualDevice::Joystick("Odd Pad", 2, 4, 0));
        guid = stick.Guid();
    }
    // Published mappings name the model without the checksum of its name.
    guid.replace(4, 4, "0000");
    // The mapping gives raw button 3 the meaning A, raw 2 B, raw 1 X and raw 0 Y, the reverse of
    // plain counting, so a reading by raw number would not pass.
    const std::string mapping = guid + ",Odd Pad,a:b3,b:b2,x:b1,y:b0,leftx:a0,lefty:a1,platform:Linux,";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kq-pad-mapping-test.txt";
    std::ofstream(file) << "# mappings\n" << mapping << "\n";

    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "mapping file" : "SDL_GAMECONTROLLERCONFIG");
        // The old object goes before the new one is made, because SDL reads mappings from the
        // environment when its controller subsystem starts. The variable must therefore be set
        // before the constructor runs, and it is removed right after so that it does not reach
        // later tests.
        devices.clear();
        joysticks.reset();
        if (!fromFile) setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
        joysticks = std::make_unique<platform::SdlJoysticks>(fromFile ? file.string() : "");
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        VirtualDevice& stick = Add(VirtualDevice::Joystick("Odd Pad", 2, 4, 0));
        const auto identity = Newest();
        const platform::JoystickFeatures features = joysticks->Features(identity);
        ASSERT_EQ(features.buttons.size(), 4u);
        EXPECT_EQ(features.buttons[0].name, "A");
        const int handle = joysticks->Open(identity);
        stick.SetButton(3, true);  // the raw button the mapping calls A
        const JoystickState state = ReadNow(handle);
        // Raw button 3 would be number 4 on an unmapped joystick. As A it is number 1, and it also
        // works menus.
        EXPECT_EQ(HeldButtons(state), std::vector<int>{1});
        EXPECT_EQ(state.menu, platform::kPadAccept);
    }
    std::filesystem::remove(file);
}

TEST_F(SdlJoysticksTest, ThePluggingNumberChangesWithEveryDeviceThatComesOrGoes) {
    // The number is only compared for equality: it stays the same while nothing happens and
    // differs after a change.
    const uint32_t empty = joysticks->Update();
    EXPECT_EQ(joysticks->Update(), empty) << "nothing happened";
    VirtualDevice& first = Add(VirtualDevice::Pad("Twin Pad"));
    const uint32_t one = joysticks->Update();
    EXPECT_NE(one, empty);
    Add(VirtualDevice::Pad("Twin Pad"));
    const uint32_t two = joysticks->Update();
    EXPECT_NE(two, one);
    std::vector<platform::JoystickInfo> list = joysticks->List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0].identity, list[1].identity) << "two equal pads have an identity each";

    // The second keeps its identity when the first goes, and reads on.
    const auto second = list[1].identity;
    const int handle = joysticks->Open(second);
    ASSERT_GE(handle, 0);
    // The reference first is still valid after the second Add, since the device itself did not
    // move.
    first.Detach();
    const uint32_t gone = joysticks->Update();
    EXPECT_NE(gone, two);
    list = joysticks->List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].identity, second);
    JoystickState state;
    EXPECT_TRUE(joysticks->Read(handle, state));

    // One going and another coming between two looks is still a change.
    devices[1]->Detach();
    Add(VirtualDevice::Pad("Other Pad"));
    EXPECT_NE(joysticks->Update(), gone);
    // The old handle does not pass over to the newcomer, even though that is now the one device
    // present.
    EXPECT_FALSE(joysticks->Read(handle, state)) << "a device pulled out reads no more";
}

TEST_F(SdlJoysticksTest, RumbleReachesThePadsMotors) {
    VirtualDevice& pad = Add(VirtualDevice::Pad("Rumble Pad", true));
    const auto identity = Newest();
    EXPECT_TRUE(joysticks->Features(identity).rumble);
    const int handle = joysticks->Open(identity);
    joysticks->Rumble(handle, 100, 500);
    joysticks->Rumble(handle, 50, 150);
    joysticks->Rumble(handle, 0, 0);
    // Each call must reach the device, the stop with strength 0 included. The assertion also
    // guards the indexing below.
    ASSERT_EQ(pad.rumbles.size(), 3u);
    EXPECT_EQ(pad.rumbles[0].low, 0xFFFF);
    EXPECT_EQ(pad.rumbles[0].high, 0xFFFF);
    // The strength is a percentage of 0xFFFF, rounded down: half of 65535 is 32767, which is
    // 0x7FFF.
    EXPECT_EQ(pad.rumbles[1].low, 0x7FFF);
    EXPECT_EQ(pad.rumbles[2].low, 0);
    // Rumble is output: the state reads as before.
    EXPECT_TRUE(HeldButtons(ReadNow(handle)).empty());
}

TEST(UserPadMappingFile, LiesInTheUsersConfigFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may make the pointer from getenv invalid. Later config
    // serves only to tell whether the variable was set at all, so that an unset one is removed
    // again and not left empty.
    const std::string saved = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/home/ann/.cfg", 1);
    EXPECT_EQ(platform::UserPadMappingFile(), "/home/ann/.cfg/krombit-quorvane/gamecontrollerdb.txt");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not a folder to trust
    const char* home = std::getenv("HOME");
    // The fallback under HOME can be predicted only if HOME is itself an absolute path, so
    // otherwise the check is left out.
    if (home && home[0] == '/') {
        EXPECT_EQ(platform::UserPadMappingFile(), std::string(home) + "/.config/krombit-quorvane/gamecontrollerdb.txt");
    }
    if (config)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
