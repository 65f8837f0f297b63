// Games with pads of SDL's own plugged in and pulled out while they run:
// the pad steers its player in the very frame it arrives, and its player
// stops, with "no joystick" on its panel, in the frame the pad goes.

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "display/display_device.h"
#include "display/fonts.h"
#include "objects/text.h"
#include "world/controller.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "platform/headless/block_text_raster.h"
#include "platform/sdl/sdl_joysticks.h"
#include "play/play_mode.h"
#include "services/play_state.h"
#include "world/scores.h"
#include "services/settings.h"
#include "tests/platform_sdl/virtual_pad.h"
#include "tests/support/fixture_data.h"
#include "tests/support/game_test.h"
#include "world/bubble.h"
#include "world/player.h"

namespace {

constexpr int kEscape = 27;
constexpr int kFirstJoystickParticipant = kKeySets + 1;

class PadGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseSdlDummyVideo();
        sdl = std::make_unique<platform::SdlJoysticks>("");
        if (!sdl->Available()) GTEST_SKIP() << "no SDL game controller subsystem";
        platform::gMachine.joysticks = sdl.get();
        previous_ = std::filesystem::current_path();
        WriteFixtureDataFolder(TempDir());
        AddFixturePlayers(TempDir());
        std::ofstream(TempDir() / "shaft.kql") << "TYPE=KROMBIT LEVEL;VERSION=3;\n";
        std::filesystem::current_path(TempDir());
        // Only the player of the first joystick slot plays.
        gSettings.playerSelected.fill(false);
        gSettings.playerSelected[kFirstJoystickParticipant] = true;
        running_ = this;
        gPlayMode.beforeFrame = [] { running_->Frame(); };
        gFonts.raster = &letters_;
        CreateFonts();
        StartInput();
        gPlay.windowed = 0;
        OpenFullScreenDisplay();
        LoadGameAssets();
        StartLevel();
        LoadLevelFile("shaft.kql", 0);
        ResetBubbleSpawner();
    }
    void TearDown() override {
        if (sdl && sdl->Available()) {
            EndLevel();
            FreeGameAssets();
            CloseDisplay();
            EndInput();
            DeleteFonts();
            gPlayMode = cPlayMode{};
            std::filesystem::current_path(previous_);
        }
        pads.clear();
        platform::gMachine.joysticks = &machine.joysticks;
        sdl.reset();
        GameTest::TearDown();
    }

    void Frame() {
        ++frame;
        machine.clock.Advance(16);
        if (frame > 1 && player) seen[frame - 1] = {player->x, player->walkSpeed, player->capturedBy != nullptr,
                                                    player->jetpackOn != 0, PanelSaysNoJoystick()};
        if (const auto it = actions.find(frame); it != actions.end()) it->second();
        if (frame >= lastFrame) machine.messageQueue.PostKey(kEscape);
    }
    bool PanelSaysNoJoystick() const {
        for (cList* node = gLists.score; node; node = node->Next()) {
            const auto* panel = static_cast<const cScore*>(node);
            if (panel->player == player)
                return std::string(panel->noticeTexts[0]->Text()) == "no" &&
                       std::string(panel->noticeTexts[1]->Text()) == "joystick";
        }
        return false;
    }
    VirtualDevice& Plug() {
        pads.push_back(VirtualDevice::Pad("Couch Pad"));
        EXPECT_NE(pads.back(), nullptr) << SDL_GetError();
        return *pads.back();
    }
    void Run() {
        actions[1] = [this] { player = static_cast<cPlayer*>(gLists.player); };
        PlayLoop();
    }

    struct Seen {
        int x = 0;
        int walkSpeed = 0;
        bool captured = false;
        bool jetpack = false;
        bool noJoystick = false;
    };
    std::unique_ptr<platform::SdlJoysticks> sdl;
    std::vector<std::unique_ptr<VirtualDevice>> pads;
    std::map<int, std::function<void()>> actions;  // by frame, before its reading
    std::map<int, Seen> seen;                       // by frame, after its update
    cPlayer* player = nullptr;
    int frame = 0;
    int lastFrame = 60;

private:
    static PadGameTest* running_;
    platform::BlockTextRaster letters_;
    std::filesystem::path previous_;
};
PadGameTest* PadGameTest::running_ = nullptr;

// The players start in bubbles rising out of the water; by frame 100 the
// bubble is high enough that its player does not fall straight back in.
constexpr int kHigh = 100;

TEST_F(PadGameTest, APadPluggedInDuringTheGameSteersItsPlayerInThatFrame) {
    actions[kHigh] = [this] { Plug().Press(SDL_CONTROLLER_BUTTON_A); };  // Fire bursts the bubble
    actions[kHigh + 2] = [this] {
        VirtualDevice& pad = *pads.back();
        pad.Rest();
        pad.Press(SDL_CONTROLLER_BUTTON_B);  // the jetpack, held
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    };
    lastFrame = kHigh + 10;
    Run();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(seen[kHigh - 1].captured) << "nobody steers the player before the pad comes";
    EXPECT_TRUE(seen[kHigh - 1].noJoystick);
    EXPECT_FALSE(seen[kHigh].captured) << "the pad's Fire burst the bubble in the frame it came";
    EXPECT_FALSE(seen[kHigh].noJoystick);
    EXPECT_TRUE(seen[kHigh + 2].jetpack);
    EXPECT_GT(seen[kHigh + 2].walkSpeed, 0);
    EXPECT_GT(seen[kHigh + 6].x, seen[kHigh + 2].x) << "flying right";
    EXPECT_EQ(gSettings.joystickSlots[0].name, "Couch Pad");
}

TEST_F(PadGameTest, APadPulledOutLeavesItsPlayerStillUntilAPadComesBack) {
    actions[kHigh] = [this] { Plug().Press(SDL_CONTROLLER_BUTTON_A); };
    actions[kHigh + 2] = [this] {
        VirtualDevice& pad = *pads.back();
        pad.Rest();
        pad.Press(SDL_CONTROLLER_BUTTON_B);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    };
    const int out = kHigh + 10, back = kHigh + 20;
    actions[out] = [this] { pads.back()->Detach(); };
    actions[back] = [this] {
        VirtualDevice& pad = Plug();
        pad.Press(SDL_CONTROLLER_BUTTON_B);
        pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    };
    lastFrame = back + 5;
    Run();
    ASSERT_NE(player, nullptr);
    EXPECT_GT(seen[out - 1].walkSpeed, 0) << "flying right while the pad is there";
    EXPECT_TRUE(seen[out - 1].jetpack);
    EXPECT_FALSE(seen[out - 1].noJoystick);
    for (int f = out; f < back; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(seen[f].walkSpeed, 0);
        EXPECT_FALSE(seen[f].jetpack);
        EXPECT_EQ(seen[f].x, seen[out].x) << "no drifting";
        EXPECT_TRUE(seen[f].noJoystick);
    }
    EXPECT_FALSE(seen[back].noJoystick) << "the pad came back to its slot";
    EXPECT_TRUE(seen[back].jetpack);
    EXPECT_LT(seen[back].walkSpeed, 0);
    EXPECT_TRUE(gInput.joystickIdentity[0].has_value());
}

}  // namespace
