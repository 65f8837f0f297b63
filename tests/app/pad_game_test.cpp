// Games with pads of SDL's own plugged in and pulled out while they run:
// the pad steers its player in the very frame it arrives, and its player
// stops, with "no joystick" on its panel, in the frame the pad goes.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "input/devices.h"
#include "levels/level_file.h"
#include "objects/text.h"
#include "play/play_mode.h"
#include "services/settings.h"
#include "tests/platform_sdl/virtual_pad.h"
#include "tests/support/game_test.h"
#include "tests/support/shaft_game.h"
#include "world/player.h"
#include "world/scores.h"

namespace {

constexpr int kEscape = 27;
constexpr int kFirstJoystickParticipant = kKeySets + 1;

class PadGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!sdl.Install()) GTEST_SKIP() << "no SDL game controller subsystem";
        running_ = this;
        gPlayMode.beforeFrame = [] { running_->Frame(); };
        game_.Start(TempDir());
        gPlayMode.seed = 1;  // the bubble rises where it always does
        // Only the player of the first joystick slot plays.
        gSettings.playerSelected.fill(false);
        gSettings.playerSelected[kFirstJoystickParticipant] = true;
    }
    void TearDown() override {
        game_.End();
        GameTest::TearDown();
    }

    void Frame() {
        ++frame;
        machine.clock.AdvanceFrame();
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
    VirtualDevice& Plug() { return sdl.Plug("Couch Pad"); }
    void Run() {
        actions[1] = [this] { player = static_cast<cPlayer*>(gLists.player); };
        cResult<std::string> level = ReadLevelFileText(cShaftGame::kLevel);
        ASSERT_TRUE(Succeeded(level));
        ASSERT_TRUE(Succeeded(PlayLocalGame(std::move(*level), "shaft", 0)));
    }

    struct Seen {
        int x = 0;
        int walkSpeed = 0;
        bool captured = false;
        bool jetpack = false;
        bool noJoystick = false;
    };
    SdlPadsInPlace sdl;
    std::vector<std::unique_ptr<VirtualDevice>>& pads = sdl.pads;
    std::map<int, std::function<void()>> actions;  // by frame, before its reading
    std::map<int, Seen> seen;                       // by frame, after its update
    cPlayer* player = nullptr;
    int frame = 0;
    int lastFrame = 60;

private:
    static PadGameTest* running_;
    cShaftGame game_;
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
