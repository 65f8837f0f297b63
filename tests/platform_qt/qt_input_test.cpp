#include "platform/qt/qt_input.h"

#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <array>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/qt/key_codes.h"

namespace {

using platform::KeyCodeOfEvent;
using platform::KeyCodeOfNative;
using platform::VirtualKeyOfEvent;

struct KeyCase {
    const char* key;
    uint32_t x11;  // the key's code on a PC keyboard under X11
    int qtKey;
    uint8_t code;  // the key code the settings store
};

// Every key of the three default sets, and the other extended keys.
constexpr KeyCase kKeys[] = {
    {"left arrow", 113, Qt::Key_Left, 203},      {"right arrow", 114, Qt::Key_Right, 205},
    {"up arrow", 111, Qt::Key_Up, 200},          {"down arrow", 116, Qt::Key_Down, 208},
    {"right Ctrl", 105, Qt::Key_Control, 157},   {"Z", 52, Qt::Key_Z, 44},
    {"C", 54, Qt::Key_C, 46},                    {"S", 39, Qt::Key_S, 31},
    {"X", 53, Qt::Key_X, 45},                    {"left Ctrl", 37, Qt::Key_Control, 29},
    {"J", 44, Qt::Key_J, 36},                    {"L", 46, Qt::Key_L, 38},
    {"I", 31, Qt::Key_I, 23},                    {"K", 45, Qt::Key_K, 37},
    {"space", 65, Qt::Key_Space, 57},            {"Escape", 9, Qt::Key_Escape, 1},
    {"1", 10, Qt::Key_1, 2},                     {"0", 19, Qt::Key_0, 11},
    {"Return", 36, Qt::Key_Return, 28},          {"left Shift", 50, Qt::Key_Shift, 42},
    {"left Alt", 64, Qt::Key_Alt, 56},           {"F1", 67, Qt::Key_F1, 59},
    {"F11", 95, Qt::Key_F11, 87},                {"F12", 96, Qt::Key_F12, 88},
    {"keypad 7", 79, Qt::Key_7, 71},             {"keypad .", 91, Qt::Key_Period, 83},
    {"keypad Enter", 104, Qt::Key_Enter, 156},   {"keypad /", 106, Qt::Key_Slash, 181},
    {"right Alt", 108, Qt::Key_AltGr, 184},      {"Home", 110, Qt::Key_Home, 199},
    {"Page Up", 112, Qt::Key_PageUp, 201},       {"End", 115, Qt::Key_End, 207},
    {"Page Down", 117, Qt::Key_PageDown, 209},   {"Insert", 118, Qt::Key_Insert, 210},
    {"Delete", 119, Qt::Key_Delete, 211},        {"Pause", 127, Qt::Key_Pause, 197},
    {"Print Screen", 107, Qt::Key_Print, 183},   {"left Windows", 133, Qt::Key_Meta, 219},
};

TEST(KeyCodes, NativeCodesGiveTheStoredKeyCodes) {
    for (const KeyCase& k : kKeys) {
        EXPECT_EQ(KeyCodeOfNative(k.x11), k.code) << k.key;
        // A native code wins over the Qt key, which cannot tell left from right.
        EXPECT_EQ(KeyCodeOfEvent(k.x11, k.qtKey), k.code) << k.key;
    }
}

TEST(KeyCodes, WithoutNativeCodeTheQtKeyDecides) {
    const KeyCase byQtKey[] = {
        {"left arrow", 0, Qt::Key_Left, 203},  {"right arrow", 0, Qt::Key_Right, 205},
        {"up arrow", 0, Qt::Key_Up, 200},      {"down arrow", 0, Qt::Key_Down, 208},
        {"Ctrl", 0, Qt::Key_Control, 29},      {"Z", 0, Qt::Key_Z, 44},
        {"C", 0, Qt::Key_C, 46},               {"S", 0, Qt::Key_S, 31},
        {"X", 0, Qt::Key_X, 45},               {"J", 0, Qt::Key_J, 36},
        {"L", 0, Qt::Key_L, 38},               {"I", 0, Qt::Key_I, 23},
        {"K", 0, Qt::Key_K, 37},               {"space", 0, Qt::Key_Space, 57},
        {"keypad Enter", 0, Qt::Key_Enter, 156}, {"Delete", 0, Qt::Key_Delete, 211},
        {"!", 0, Qt::Key_Exclam, 2},           {"unknown", 0, Qt::Key_LaunchMail, 0},
    };
    for (const KeyCase& k : byQtKey) EXPECT_EQ(KeyCodeOfEvent(k.x11, k.qtKey), k.code) << k.key;
    // Native codes that name no key fall back too.
    EXPECT_EQ(KeyCodeOfEvent(255, Qt::Key_Space), 57);
    EXPECT_EQ(KeyCodeOfNative(8), 0);
}

TEST(KeyCodes, VirtualKeysOfTheDesktop) {
    struct Case {
        const char* key;
        uint32_t x11;
        int qtKey;
        int virtualKey;
    } cases[] = {
        {"Pause", 127, Qt::Key_Pause, 19},
        {"Escape", 9, Qt::Key_Escape, 27},
        {"F12", 96, Qt::Key_F12, 123},
        {"F1", 67, Qt::Key_F1, 112},
        {"A", 38, Qt::Key_A, 65},
        {"Z offscreen", 0, Qt::Key_Z, 90},
        {"5", 14, Qt::Key_5, 53},
        {"Shift+1 is still the 1 key", 10, Qt::Key_Exclam, 49},
        {"a Cyrillic layout's Q key", 24, 0x0419, 81},  // the letter SHORT I,
        {"space", 65, Qt::Key_Space, 32},
        {"Return", 36, Qt::Key_Return, 13},
        {"left arrow", 113, Qt::Key_Left, 37},
        {"down arrow", 116, Qt::Key_Down, 40},
        {"a key without a number", 0, Qt::Key_LaunchMail, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyOfEvent(c.x11, c.qtKey), c.virtualKey) << c.key;
}

// --- the devices of the window ----------------------------------------------

class EndingMusic : public platform::RecordingMusic {
public:
    bool TakeEndNotice() override { return std::exchange(ended, false); }
    bool ended = false;
};

class QtInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock.Set(5000);
        platform::gMachine.music = &music;
    }
    void TearDown() override { platform::gMachine = platform::Machine{}; }

    void Key(uint32_t x11, int qtKey, bool pressed, bool repeat = false) {
        input.KeyEvent(x11, qtKey, pressed, repeat);
    }
    std::vector<platform::KeyEvent> Events() {
        std::array<platform::KeyEvent, 64> out{};
        const int n = input.keyboard().ReadEvents(out.data(), static_cast<int>(out.size()));
        EXPECT_GE(n, 0);
        return {out.begin(), out.begin() + std::max(n, 0)};
    }
    std::vector<platform::WindowMessage> Messages() {
        std::vector<platform::WindowMessage> taken;
        platform::WindowMessage message;
        while (input.messageQueue().Take(message)) taken.push_back(message);
        return taken;
    }

    platform::VirtualClock clock;
    EndingMusic music;
    platform::QtInput input{clock};
};

TEST_F(QtInputTest, KeysAreStampedAndAutorepeatIgnored) {
    ASSERT_TRUE(input.keyboard().Acquire());
    Key(111, Qt::Key_Up, true);
    clock.Advance(250);
    Key(111, Qt::Key_Up, true, true);
    Key(111, Qt::Key_Up, true, true);
    clock.Advance(50);
    Key(111, Qt::Key_Up, false);
    clock.Advance(10);
    Key(105, Qt::Key_Control, true);

    const std::vector<platform::KeyEvent> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ((std::array{events[0].code, events[1].code, events[2].code}), (std::array<uint8_t, 3>{200, 200, 157}));
    EXPECT_EQ((std::array{events[0].pressed, events[1].pressed, events[2].pressed}), (std::array{true, false, true}));
    EXPECT_EQ((std::array{events[0].milliseconds, events[1].milliseconds, events[2].milliseconds}),
              (std::array<uint32_t, 3>{5000, 5300, 5310}));
    EXPECT_TRUE(Events().empty());

    std::array<uint8_t, 256> state{};
    ASSERT_TRUE(input.keyboard().ReadState(state));
    EXPECT_EQ(state[200], 0);
    EXPECT_EQ(state[157], 0x80);
}

TEST_F(QtInputTest, KeyboardKeepsAtMost32Events) {
    input.keyboard().Acquire();
    for (int i = 0; i < 20; ++i) {
        Key(65, Qt::Key_Space, true);
        Key(65, Qt::Key_Space, false);
    }
    const std::vector<platform::KeyEvent> events = Events();
    EXPECT_EQ(events.size(), 32u);
}

TEST_F(QtInputTest, FocusLossFailsReadsUntilAcquired) {
    std::array<uint8_t, 256> state{};
    platform::KeyEvent event;
    // Not yet acquired: reads fail, nothing is buffered, but held keys show
    // once it is.
    Key(113, Qt::Key_Left, true);
    EXPECT_FALSE(input.keyboard().ReadState(state));
    EXPECT_EQ(input.keyboard().ReadEvents(&event, 1), -1);
    ASSERT_TRUE(input.keyboard().Acquire());
    ASSERT_TRUE(input.keyboard().ReadState(state));
    EXPECT_EQ(state[203], 0x80);
    EXPECT_TRUE(Events().empty());

    input.FocusLost();
    EXPECT_FALSE(input.keyboard().ReadState(state));
    EXPECT_EQ(input.keyboard().ReadEvents(&event, 1), -1);
    ASSERT_TRUE(input.keyboard().Acquire());
    ASSERT_TRUE(input.keyboard().ReadState(state));
    EXPECT_EQ(state[203], 0) << "the release after the focus went never comes";
}

TEST_F(QtInputTest, MouseAccumulatesMotionBetweenReads) {
    int grabs = 0, releases = 0;
    bool windowActive = false;
    input.mouse().grabPointer = [&] {
        ++grabs;
        return windowActive;
    };
    input.mouse().releasePointer = [&] { ++releases; };
    platform::MouseState state;

    EXPECT_FALSE(input.mouse().Acquire()) << "an inactive window cannot grab";
    input.MouseMotion(5, 5);
    EXPECT_FALSE(input.mouse().ReadState(state));
    windowActive = true;
    ASSERT_TRUE(input.mouse().Acquire());
    ASSERT_TRUE(input.mouse().Acquire());
    EXPECT_EQ(grabs, 2) << "acquiring an acquired mouse grabs nothing more";

    input.MouseMotion(10, -3);
    input.MouseMotion(-25, 7);
    input.MouseButton(1, true);
    ASSERT_TRUE(input.mouse().ReadState(state));
    EXPECT_EQ(state.dx, -15);
    EXPECT_EQ(state.dy, 4);
    EXPECT_EQ(state.buttons, (std::array<uint8_t, 4>{0, 0x80, 0, 0}));
    ASSERT_TRUE(input.mouse().ReadState(state));
    EXPECT_EQ(state.dx, 0);
    EXPECT_EQ(state.dy, 0);

    input.FocusLost();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(input.mouse().ReadState(state));
    ASSERT_TRUE(input.mouse().Acquire());
    ASSERT_TRUE(input.mouse().ReadState(state));
    EXPECT_EQ(state.buttons, (std::array<uint8_t, 4>{}));
    input.mouse().Unacquire();
    EXPECT_EQ(releases, 2);
}

TEST_F(QtInputTest, MouseButtonsAreBufferedWithStamps) {
    input.mouse().Acquire();
    input.MouseButton(0, true);
    clock.Advance(180);
    input.MouseButton(0, false);
    input.MouseButton(3, true);
    input.MouseButton(4, true);  // no such button
    std::array<platform::MouseButtonEvent, 8> out{};
    ASSERT_EQ(input.mouse().ReadEvents(out.data(), 8), 3);
    EXPECT_EQ((std::array{out[0].button, out[1].button, out[2].button}), (std::array{0, 0, 3}));
    EXPECT_EQ((std::array{out[0].pressed, out[1].pressed, out[2].pressed}), (std::array{true, false, true}));
    EXPECT_EQ((std::array{out[0].milliseconds, out[1].milliseconds}), (std::array<uint32_t, 2>{5000, 5180}));
}

TEST_F(QtInputTest, KeyPressesAndTheMusicEndBecomeMessages) {
    Key(127, Qt::Key_Pause, true);
    Key(127, Qt::Key_Pause, true, true);  // held: one message
    Key(127, Qt::Key_Pause, false);
    Key(96, Qt::Key_F12, true);
    Key(9, Qt::Key_Escape, true);
    music.ended = true;
    const std::vector<platform::WindowMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 4u);
    using Kind = platform::WindowMessage::Kind;
    EXPECT_EQ(messages[0].kind, Kind::KeyDown);
    EXPECT_EQ((std::array{messages[0].virtualKey, messages[1].virtualKey, messages[2].virtualKey}),
              (std::array{19, 123, 27}));
    EXPECT_EQ(messages[3].kind, Kind::MusicEnd);
    EXPECT_TRUE(Messages().empty()) << "the end is told once";
}

TEST_F(QtInputTest, KeysFromBeforeARunOfPlayAreNotSeenInIt) {
    Key(9, Qt::Key_Escape, true);  // the second Escape of the last run
    input.mouse().Acquire();       // the next run starts
    EXPECT_TRUE(Messages().empty());

    // Within the run, regaining the focus keeps what was pressed.
    input.FocusLost();
    Key(127, Qt::Key_Pause, true);
    input.mouse().Acquire();
    ASSERT_EQ(Messages().size(), 1u);

    input.mouse().Unacquire();  // the run ends
    Key(9, Qt::Key_Escape, true);
    input.mouse().Acquire();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(QtInputTest, MessageQueueKeepsTheNewest) {
    for (int i = 0; i < 40; ++i) input.messageQueue().Post({platform::WindowMessage::Kind::Other, i});
    const std::vector<platform::WindowMessage> messages = Messages();
    ASSERT_EQ(messages.size(), platform::kMessageQueueSize);
    EXPECT_EQ(messages.front().virtualKey, 8);
    EXPECT_EQ(messages.back().virtualKey, 39);
}

}  // namespace
