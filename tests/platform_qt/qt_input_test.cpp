/*
 * Checks how X11 key codes and Qt keys turn into the stored key codes and the desktop's virtual
 * key numbers, and how a QtInput turns window events into what a game reads. The key tests run
 * tables through free functions. The device tests feed key, button, motion and focus events into
 * one QtInput, advance a virtual clock between them, and read the results back through its
 * keyboard, mouse and message queue. Order matters there: the keyboard and the mouse fail their
 * reads until they are acquired, and losing the focus takes both away again.
 */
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

// One row serves both ways of finding a key. Where x11 is 0 there is no native code and qtKey
// alone must decide.
struct KeyCase {
    const char* key;
    // In these rows the stored code is the native code less 8 up to 96, so space gives 65 - 8 =
    // 57. From 104 on that no longer holds: keypad Enter is 104 and gives 156.
    uint32_t x11;  // the key's code on a PC keyboard under X11
    int qtKey;
    // Keys that exist twice differ by 128 here: left Ctrl is 29 and right Ctrl 157, keypad 7 is 71
    // and Home 199. All of them fit a byte.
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

// Both Ctrl keys arrive as Qt::Key_Control, so only the native codes 37 and 105 can give 29 for
// one and 157 for the other.
TEST(KeyCodes, NativeCodesGiveTheStoredKeyCodes) {
    for (const KeyCase& k : kKeys) {
        EXPECT_EQ(KeyCodeOfNative(k.x11), k.code) << k.key;
        // A native code wins over the Qt key, which cannot tell left from right.
        EXPECT_EQ(KeyCodeOfEvent(k.x11, k.qtKey), k.code) << k.key;
    }
}

// With a native code of 0 the side of a key is lost, so Ctrl comes out as the left one, 29.
// Qt::Key_Enter still means the keypad's key, 156, since Qt calls the main one Key_Return. A
// shifted sign leads back to its key, so ! gives 2 like 1, and a Qt key that has no code gives 0.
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
    // 0 is the answer for no key. 8 lies one below Escape's 9, so taking off 8 would give 0 here
    // as well.
    EXPECT_EQ(KeyCodeOfNative(8), 0);
}

// Letters and digits have their ASCII number, so Z is 90 and 5 is 53. On the main block the native
// code wins over the Qt key, which keeps the number free of Shift and layout: native 10 with
// Qt::Key_Exclam is still 49, and native 24 with a Cyrillic letter is still 81.
TEST(KeyCodes, VirtualKeysOfTheDesktop) {
    struct Case {
        const char* key;
        uint32_t x11;
        int qtKey;
        // 0 means that the desktop has no number for the key.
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

// Every key of a standard PC keyboard (the 105 keys of the ISO layout, US
// symbols, Num Lock on) has its key code and a desktop number, so that each
// of them reaches the game and ends a pause.
TEST(KeyCodes, EveryKeyOfAPcKeyboardHasItsCodeAndANumber) {
    // The two results differ in how finely they tell keys apart. Each Shift, Ctrl and Alt has its
    // own code, but the number is 16, 17 or 18 for either side, and Return and keypad Enter share
    // 13. The two Windows keys do have numbers of their own, 91 and 92.
    struct Key {
        const char* key;
        uint32_t x11;
        // The right Windows key is listed with 0 here, so its code 0xDC and its number 92 must
        // come from the native code 134 alone.
        int qtKey;
        uint8_t code;
        int virtualKey;
    };
    // Keypad digits are numbered 96 plus the digit, so keypad 7 is 103 while the main 7 is '7',
    // which is 55. Both have Qt::Key_7, and only the native codes 79 and 16 separate them.
    const Key keys[] = {
        {"Escape", 9, Qt::Key_Escape, 1, 27},          {"F1", 67, Qt::Key_F1, 59, 112},
        {"F2", 68, Qt::Key_F2, 60, 113},               {"F3", 69, Qt::Key_F3, 61, 114},
        {"F4", 70, Qt::Key_F4, 62, 115},               {"F5", 71, Qt::Key_F5, 63, 116},
        {"F6", 72, Qt::Key_F6, 64, 117},               {"F7", 73, Qt::Key_F7, 65, 118},
        {"F8", 74, Qt::Key_F8, 66, 119},               {"F9", 75, Qt::Key_F9, 67, 120},
        {"F10", 76, Qt::Key_F10, 68, 121},             {"F11", 95, Qt::Key_F11, 87, 122},
        {"F12", 96, Qt::Key_F12, 88, 123},             {"Print Screen", 107, Qt::Key_Print, 0xB7, 44},
        {"Scroll Lock", 78, Qt::Key_ScrollLock, 70, 145}, {"Pause", 127, Qt::Key_Pause, 0xC5, 19},
        {"`", 49, Qt::Key_QuoteLeft, 41, 192},         {"1", 10, Qt::Key_1, 2, '1'},
        {"2", 11, Qt::Key_2, 3, '2'},                  {"3", 12, Qt::Key_3, 4, '3'},
        {"4", 13, Qt::Key_4, 5, '4'},                  {"5", 14, Qt::Key_5, 6, '5'},
        {"6", 15, Qt::Key_6, 7, '6'},                  {"7", 16, Qt::Key_7, 8, '7'},
        {"8", 17, Qt::Key_8, 9, '8'},                  {"9", 18, Qt::Key_9, 10, '9'},
        {"0", 19, Qt::Key_0, 11, '0'},                 {"-", 20, Qt::Key_Minus, 12, 189},
        {"=", 21, Qt::Key_Equal, 13, 187},             {"Backspace", 22, Qt::Key_Backspace, 14, 8},
        {"Tab", 23, Qt::Key_Tab, 15, 9},               {"Q", 24, Qt::Key_Q, 16, 'Q'},
        {"W", 25, Qt::Key_W, 17, 'W'},                 {"E", 26, Qt::Key_E, 18, 'E'},
        {"R", 27, Qt::Key_R, 19, 'R'},                 {"T", 28, Qt::Key_T, 20, 'T'},
        {"Y", 29, Qt::Key_Y, 21, 'Y'},                 {"U", 30, Qt::Key_U, 22, 'U'},
        {"I", 31, Qt::Key_I, 23, 'I'},                 {"O", 32, Qt::Key_O, 24, 'O'},
        {"P", 33, Qt::Key_P, 25, 'P'},                 {"[", 34, Qt::Key_BracketLeft, 26, 219},
        {"]", 35, Qt::Key_BracketRight, 27, 221},      {"Return", 36, Qt::Key_Return, 28, 13},
        {"Caps Lock", 66, Qt::Key_CapsLock, 58, 20},   {"A", 38, Qt::Key_A, 30, 'A'},
        {"S", 39, Qt::Key_S, 31, 'S'},                 {"D", 40, Qt::Key_D, 32, 'D'},
        {"F", 41, Qt::Key_F, 33, 'F'},                 {"G", 42, Qt::Key_G, 34, 'G'},
        {"H", 43, Qt::Key_H, 35, 'H'},                 {"J", 44, Qt::Key_J, 36, 'J'},
        {"K", 45, Qt::Key_K, 37, 'K'},                 {"L", 46, Qt::Key_L, 38, 'L'},
        {";", 47, Qt::Key_Semicolon, 39, 186},         {"'", 48, Qt::Key_Apostrophe, 40, 222},
        {"\\", 51, Qt::Key_Backslash, 43, 220},        {"left Shift", 50, Qt::Key_Shift, 42, 16},
        {"< beside left Shift", 94, Qt::Key_Less, 86, 226}, {"Z", 52, Qt::Key_Z, 44, 'Z'},
        {"X", 53, Qt::Key_X, 45, 'X'},                 {"C", 54, Qt::Key_C, 46, 'C'},
        {"V", 55, Qt::Key_V, 47, 'V'},                 {"B", 56, Qt::Key_B, 48, 'B'},
        {"N", 57, Qt::Key_N, 49, 'N'},                 {"M", 58, Qt::Key_M, 50, 'M'},
        {",", 59, Qt::Key_Comma, 51, 188},             {".", 60, Qt::Key_Period, 52, 190},
        {"/", 61, Qt::Key_Slash, 53, 191},             {"right Shift", 62, Qt::Key_Shift, 54, 16},
        {"left Ctrl", 37, Qt::Key_Control, 29, 17},    {"left Windows", 133, Qt::Key_Meta, 0xDB, 91},
        {"left Alt", 64, Qt::Key_Alt, 56, 18},         {"space", 65, Qt::Key_Space, 57, 32},
        {"right Alt", 108, Qt::Key_AltGr, 0xB8, 18},   {"right Windows", 134, 0, 0xDC, 92},
        {"menu", 135, Qt::Key_Menu, 0xDD, 93},         {"right Ctrl", 105, Qt::Key_Control, 0x9D, 17},
        {"Insert", 118, Qt::Key_Insert, 0xD2, 45},     {"Home", 110, Qt::Key_Home, 0xC7, 36},
        {"Page Up", 112, Qt::Key_PageUp, 0xC9, 33},    {"Delete", 119, Qt::Key_Delete, 0xD3, 46},
        {"End", 115, Qt::Key_End, 0xCF, 35},           {"Page Down", 117, Qt::Key_PageDown, 0xD1, 34},
        {"up arrow", 111, Qt::Key_Up, 0xC8, 38},       {"left arrow", 113, Qt::Key_Left, 0xCB, 37},
        {"down arrow", 116, Qt::Key_Down, 0xD0, 40},   {"right arrow", 114, Qt::Key_Right, 0xCD, 39},
        {"Num Lock", 77, Qt::Key_NumLock, 69, 144},    {"keypad /", 106, Qt::Key_Slash, 0xB5, 111},
        {"keypad *", 63, Qt::Key_Asterisk, 55, 106},   {"keypad -", 82, Qt::Key_Minus, 74, 109},
        {"keypad 7", 79, Qt::Key_7, 71, 103},          {"keypad 8", 80, Qt::Key_8, 72, 104},
        {"keypad 9", 81, Qt::Key_9, 73, 105},          {"keypad +", 86, Qt::Key_Plus, 78, 107},
        {"keypad 4", 83, Qt::Key_4, 75, 100},          {"keypad 5", 84, Qt::Key_5, 76, 101},
        {"keypad 6", 85, Qt::Key_6, 77, 102},          {"keypad 1", 87, Qt::Key_1, 79, 97},
        {"keypad 2", 88, Qt::Key_2, 80, 98},           {"keypad 3", 89, Qt::Key_3, 81, 99},
        {"keypad Enter", 104, Qt::Key_Enter, 0x9C, 13}, {"keypad 0", 90, Qt::Key_0, 82, 96},
        {"keypad .", 91, Qt::Key_Period, 83, 110},
    };
    // Guards the table itself: a row lost in an edit would otherwise just leave one key unchecked,
    // with no failure to show it.
    EXPECT_EQ(std::size(keys), 105u);
    for (const Key& k : keys) {
        EXPECT_EQ(KeyCodeOfEvent(k.x11, k.qtKey), k.code) << k.key;
        EXPECT_EQ(VirtualKeyOfEvent(k.x11, k.qtKey), k.virtualKey) << k.key;
    }
    // Without Num Lock the keypad's keys are the ones printed under the digits.
    EXPECT_EQ(VirtualKeyOfEvent(79, Qt::Key_Home), 36);
    // On the keypad the Qt key has a say although a native code is given: native 84 is 101 with
    // Qt::Key_5 above and 12 with Qt::Key_Clear here.
    EXPECT_EQ(VirtualKeyOfEvent(84, Qt::Key_Clear), 12);
    EXPECT_EQ(VirtualKeyOfEvent(91, Qt::Key_Delete), 46);
}

// --- the devices of the window ----------------------------------------------

class EndingMusic : public platform::RecordingMusic {
public:
    // Gives the flag and clears it in one step, so an end that is set once is told once, however
    // often the music is asked.
    bool TakeEndNotice() override { return std::exchange(ended, false); }
    // A test sets this to let the music end at a moment of its choice.
    bool ended = false;
};

// GoogleTest builds a new fixture for each test, so held keys, buffered events and waiting
// messages do not pass from one test to the next.
class QtInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting at 5000 rather than 0 keeps a stamp that was never filled in from looking like
        // a right one.
        clock.Set(5000);
        // QtInput is not handed the music when it is built. The global machine carries it, so it
        // has to be set before a test takes messages.
        platform::gMachine.music = &music;
    }
    // gMachine outlives the fixture and would go on pointing at the destroyed music member.
    void TearDown() override { platform::gMachine = platform::Machine{}; }

    // Sends one key event as the window would. A held key is played as further presses with repeat
    // set and no release between them.
    void Key(uint32_t x11, int qtKey, bool pressed, bool repeat = false) {
        input.KeyEvent(x11, qtKey, pressed, repeat);
    }
    // Reads with room for 64 events, twice what the keyboard keeps, so one call can empty the
    // buffer and a short result is never due to this array.
    std::vector<platform::KeyEvent> Events() {
        std::array<platform::KeyEvent, 64> out{};
        const int n = input.keyboard().ReadEvents(out.data(), static_cast<int>(out.size()));
        EXPECT_GE(n, 0);
        // A read that fails gives a negative count. The line above reports it, and the max keeps
        // the end of this range from lying before its beginning.
        return {out.begin(), out.begin() + std::max(n, 0)};
    }
    // Takes until the queue has nothing left, so a second call shows only what has come in since.
    std::vector<platform::WindowMessage> Messages() {
        std::vector<platform::WindowMessage> taken;
        platform::WindowMessage message;
        while (input.messageQueue().Take(message)) taken.push_back(message);
        return taken;
    }

    platform::VirtualClock clock;
    EndingMusic music;
    // Members are built in the order they are declared, so clock exists when input is given it.
    // Input keeps using that clock, which is why an Advance in a test shows in later stamps.
    platform::QtInput input{clock};
};

// Five key events go in and three come out, as the two repeats at 5250 are dropped. The release is
// stamped 5000 + 250 + 50 = 5300 and the Ctrl press 5310.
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
    // Reading takes the events out, so nothing is left for a second read.
    EXPECT_TRUE(Events().empty());

    // The state has one byte for each key code, 0x80 while the key is down. It is kept apart from
    // the buffered events: those are already read, yet right Ctrl, 157, still shows as held and
    // the released up arrow, 200, does not.
    std::array<uint8_t, 256> state{};
    ASSERT_TRUE(input.keyboard().ReadState(state));
    EXPECT_EQ(state[200], 0);
    EXPECT_EQ(state[157], 0x80);
}

// Twenty presses and releases make 40 events, eight more than are kept. Only the number is fixed
// here, not which of them remain.
TEST_F(QtInputTest, KeyboardKeepsAtMost32Events) {
    input.keyboard().Acquire();
    for (int i = 0; i < 20; ++i) {
        Key(65, Qt::Key_Space, true);
        Key(65, Qt::Key_Space, false);
    }
    const std::vector<platform::KeyEvent> events = Events();
    EXPECT_EQ(events.size(), 32u);
}

// The key is pressed once and its release is never sent, so what the state shows after each
// Acquire is what the keyboard itself remembers.
TEST_F(QtInputTest, FocusLossFailsReadsUntilAcquired) {
    std::array<uint8_t, 256> state{};
    platform::KeyEvent event;
    // Not yet acquired: reads fail, nothing is buffered, but held keys show
    // once it is.
    Key(113, Qt::Key_Left, true);
    EXPECT_FALSE(input.keyboard().ReadState(state));
    // -1 marks a failed read. It differs from 0, which an acquired keyboard gives when nothing has
    // happened.
    EXPECT_EQ(input.keyboard().ReadEvents(&event, 1), -1);
    ASSERT_TRUE(input.keyboard().Acquire());
    ASSERT_TRUE(input.keyboard().ReadState(state));
    EXPECT_EQ(state[203], 0x80);
    EXPECT_TRUE(Events().empty());

    // A key still marked as held after this would seem stuck once the focus is back, until it was
    // pressed and released again.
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
    // The answer of this hook decides whether Acquire succeeds, and the counter shows how often
    // the window was asked.
    input.mouse().grabPointer = [&] {
        ++grabs;
        return windowActive;
    };
    input.mouse().releasePointer = [&] { ++releases; };
    platform::MouseState state;

    EXPECT_FALSE(input.mouse().Acquire()) << "an inactive window cannot grab";
    // Motion that comes while the mouse is not acquired is dropped. Were it kept, the sums below
    // would be -10 and 9.
    input.MouseMotion(5, 5);
    EXPECT_FALSE(input.mouse().ReadState(state));
    windowActive = true;
    ASSERT_TRUE(input.mouse().Acquire());
    ASSERT_TRUE(input.mouse().Acquire());
    // One refused grab and one that held make 2; the third Acquire succeeds without asking the
    // window.
    EXPECT_EQ(grabs, 2) << "acquiring an acquired mouse grabs nothing more";

    input.MouseMotion(10, -3);
    input.MouseMotion(-25, 7);
    input.MouseButton(1, true);
    ASSERT_TRUE(input.mouse().ReadState(state));
    // Motions add up until they are read: 10 - 25 = -15 across and -3 + 7 = 4 down.
    EXPECT_EQ(state.dx, -15);
    EXPECT_EQ(state.dy, 4);
    EXPECT_EQ(state.buttons, (std::array<uint8_t, 4>{0, 0x80, 0, 0}));
    // The first read used up the motion, so with no new event the second gives 0 both ways.
    ASSERT_TRUE(input.mouse().ReadState(state));
    EXPECT_EQ(state.dx, 0);
    EXPECT_EQ(state.dy, 0);

    input.FocusLost();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(input.mouse().ReadState(state));
    ASSERT_TRUE(input.mouse().Acquire());
    ASSERT_TRUE(input.mouse().ReadState(state));
    // Button 1 was down when the focus went and no release was sent, yet it must not come back as
    // held.
    EXPECT_EQ(state.buttons, (std::array<uint8_t, 4>{}));
    // Giving up the mouse lets go of the pointer just as losing the focus did, hence the second
    // release.
    input.mouse().Unacquire();
    EXPECT_EQ(releases, 2);
}

// Four button events go in and three come out, since the buttons run from 0 to 3, like the four
// places in MouseState. The release is stamped 5000 + 180 = 5180.
TEST_F(QtInputTest, MouseButtonsAreBufferedWithStamps) {
    // No grabPointer is set in this test and events are still expected, so acquiring must work
    // without the hook.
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

// Only first presses become messages: the repeat and the release of Pause add none. Three keys and
// the end of the music make four, and the keyboard need not be acquired for it.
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

// The first Acquire of the mouse, or one after Unacquire, begins a run of play and drops the
// waiting messages. One that follows a loss of focus carries the run on and must keep them.
TEST_F(QtInputTest, KeysFromBeforeARunOfPlayAreNotSeenInIt) {
    Key(9, Qt::Key_Escape, true);  // the second Escape of the last run
    input.mouse().Acquire();       // the next run starts
    EXPECT_TRUE(Messages().empty());

    // Within the run, regaining the focus keeps what was pressed.
    input.FocusLost();
    // Pressed while the mouse is lost but the run still lasts, so this Pause must survive the
    // Acquire below.
    Key(127, Qt::Key_Pause, true);
    input.mouse().Acquire();
    ASSERT_EQ(Messages().size(), 1u);

    // Unlike FocusLost, this closes the run, so the Escape after it belongs to no run and the next
    // Acquire throws it away.
    input.mouse().Unacquire();  // the run ends
    Key(9, Qt::Key_Escape, true);
    input.mouse().Acquire();
    EXPECT_TRUE(Messages().empty());
}

// Each message carries its own index as its number. Of 0 to 39 the queue keeps 8 to 39, so a full
// queue drops its oldest message to make room for the new one.
TEST_F(QtInputTest, MessageQueueKeepsTheNewest) {
    for (int i = 0; i < 40; ++i) input.messageQueue().Post({platform::WindowMessage::Kind::Other, i});
    const std::vector<platform::WindowMessage> messages = Messages();
    ASSERT_EQ(messages.size(), platform::kMessageQueueSize);
    EXPECT_EQ(messages.front().virtualKey, 8);
    EXPECT_EQ(messages.back().virtualKey, 39);
}

}  // namespace
