// The Quick Start dialog worked with nothing but a pad: SDL's own virtual
// pad, which takes its slot as the dialog first looks at the pads.

#include "editor/ui/pad_navigation.h"

#include <QComboBox>
#include <QPushButton>

#include <memory>

#include "editor/ui/quick_start.h"
#include "input/devices.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/platform_sdl/virtual_pad.h"
#include "tests/support/game_test.h"

namespace {

class PadNavigationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!sdl.Install()) GTEST_SKIP() << "no SDL game controller subsystem";
        pad = &sdl.Plug("Couch Pad");
    }
    void TearDown() override {
        CloseJoysticks();
        GameTest::TearDown();
    }
    // Presses a button and lets it go, each held long enough for the
    // dialog to look at the pads.
    void Tap(SDL_GameControllerButton button) {
        pad->Press(button);
        QTest::qWait(100);
        pad->Press(button, false);
        QTest::qWait(100);
    }
    static bool Becomes(const std::function<bool()>& done) { return QTest::qWaitFor(done, 3000); }

    SdlPadsInPlace sdl;
    VirtualDevice* pad = nullptr;
};

TEST_F(PadNavigationTest, TheQuickStartIsDrivenToPlayByAPadAlone) {
    CQuickStart dialog(nullptr, {"castle", "demo", "tower"}, "demo");
    dialog.show();
    ASSERT_TRUE(Becomes([] { return gInput.joystickPort[0].reading.connected; })) << "the pad takes a slot";

    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // the next level in the list
    EXPECT_EQ(dialog.LevelList().currentText(), "tower");
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(dialog.LevelList().currentText(), "castle");
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(dialog.focusWidget(), &dialog.SelectPlayersButton());
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(dialog.focusWidget(), &dialog.PlayButton());
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(Becomes([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.Choice(), CQuickStart::eChoice::Play);
    EXPECT_EQ(dialog.LevelName(), "castle");
}

TEST_F(PadNavigationTest, AOnTheLevelListPlaysAndBGoesBack) {
    {
        CQuickStart dialog(nullptr, {"castle", "demo"}, "demo");
        dialog.show();
        Tap(SDL_CONTROLLER_BUTTON_A);  // the list's dialog takes its default button
        ASSERT_TRUE(Becomes([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(dialog.Choice(), CQuickStart::eChoice::Play);
        EXPECT_EQ(dialog.LevelName(), "demo");
    }
    CQuickStart dialog(nullptr, {"castle", "demo"}, "demo");
    dialog.show();
    Tap(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(Becomes([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.Choice(), CQuickStart::eChoice::GoToEditor);
}

// Below Replays... the D-pad reaches the network games' buttons, and A
// picks them.
TEST_F(PadNavigationTest, ThePadReachesTheNetworkGamesButtons) {
    for (auto [downs, choice] : {std::pair{4, CQuickStart::eChoice::HostGame}, {5, CQuickStart::eChoice::JoinGame}}) {
        CQuickStart dialog(nullptr, {"castle", "demo"}, "castle");
        dialog.show();
        for (int i = 0; i < downs; ++i) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        EXPECT_EQ(dialog.focusWidget(), choice == CQuickStart::eChoice::HostGame ? &dialog.HostGameButton()
                                                                                : &dialog.JoinGameButton());
        Tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(Becomes([&] { return !dialog.isVisible(); }));
        EXPECT_EQ(dialog.Choice(), choice);
        EXPECT_EQ(dialog.LevelName(), "castle");
    }
}

}  // namespace
