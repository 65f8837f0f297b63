// Long games on the shipped levels with all eight participants at once:
// three keyboard sets, the mouse and four joysticks, every one of them
// pressed at random, with now and then a pause. Players pressing at random
// seldom climb, so the view is lifted through the whole level in the first
// four fifths of the run and stays at the top, where the water stops
// rising, for the rest. A game that somebody wins ends a second later and
// the level starts again. Nothing is checked but that
// the games run to their end with every player still there and the world
// of a bounded size; the sanitizer build turns any touch of freed or
// foreign memory into a failure.
//
// Each level runs KQ_SOAK_FRAMES frames (default 3000, about 48 seconds of
// play); a long soak sets it higher:
//
//     KQ_SOAK_FRAMES=200000 ctest --test-dir build-asan -R Soak

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "core/random.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "platform/headless/block_text_raster.h"
#include "play/play_mode.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/app/random_hands.h"
#include "tests/app/shipped_data_test.h"
#include "world/camera.h"
#include "world/player.h"

namespace {

constexpr int kEscape = 27, kPause = 19, kAnyKey = 32;

int SoakFrames() {
    const char* text = std::getenv("KQ_SOAK_FRAMES");
    const int frames = text ? std::atoi(text) : 0;
    return frames > 0 ? frames : 3000;
}

int Count(const cList* first) {
    int n = 0;
    for (const cList* node = first; node; node = node->Next()) ++n;
    return n;
}

class SoakTest : public ShippedDataTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ShippedDataTest::SetUp();
        ResetSettings();
        ResetPlayState();
        ResetPlayers();
        ResetCamera();
        ResetSound();
        ResetMusic();
        ResetDisplay();
        ResetFonts();
        ResetInputDevices();
        gSettings.playerSelected.fill(true);
        for (int slot = 0; slot < kJoystickSlots; ++slot)
            machine.joysticks.Attach("Soak pad " + std::to_string(slot + 1), static_cast<uint8_t>(slot + 1), 32, true);
        gFonts.raster = &letters_;
        running_ = this;
        gPlayMode.beforeFrame = [] { running_->Frame(); };
        CreateSoundDevice();
        CreateFonts();
        StartInput();
    }
    void TearDown() override {
        Shutdown();
        gPlayMode = cPlayMode{};
        ResetFonts();
        ResetPlayers();
        ShippedDataTest::TearDown();
    }

    // Before every pass of the play loop: the clock moves on, every device
    // does something at random, and after the last frame Escape ends play.
    void Frame() {
        ++frame_;
        machine.clock.AdvanceFrame();
        hands_.Press(machine);
        if (hands_.Chance(1500)) machine.messageQueue.PostKey(kPause);
        if (gGameClock.paused && hands_.Chance(20)) machine.messageQueue.PostKey(kAnyKey);
        if (!gPlay.won) {
            EXPECT_EQ(Count(gLists.player), kParticipants) << "frame " << frame_;
        }
        int objects = 0;
        for (cList* list : {gLists.scenery1, gLists.scenery2, gLists.scenery3, gLists.hazard, gLists.parts,
                            gLists.effect, gLists.bubble, gLists.bonus})
            objects += Count(list);
        mostObjects_ = std::max(mostObjects_, objects);
        const int climb = std::max(1, frames_ * 4 / 5);
        const cFixed lifted(static_cast<int>(int64_t{kHighestScroll} * std::min(frame_, climb) / climb));
        if (gCamera.scroll < lifted) SetScroll(lifted);
        if (gPlay.won && ++framesSinceWin_ == kFramesAfterWin) machine.messageQueue.PostKey(kEscape);
        if (frame_ == frames_) machine.messageQueue.PostKey(kEscape);
    }
    static constexpr int kFramesAfterWin = 63;
    int frames_ = SoakFrames();
    int frame_ = 0;
    int framesSinceWin_ = 0;
    int games_ = 0;
    int mostObjects_ = 0;
    cRandomHands hands_{12345};

private:
    static SoakTest* running_;
    platform::BlockTextRaster letters_;
};
SoakTest* SoakTest::running_ = nullptr;

TEST_P(SoakTest, EightPlayersPressingAtRandom) {
    gPlayMode.seed = static_cast<uint32_t>(std::string(GetParam()).size() * 7919u + GetParam()[0]);
    ASSERT_TRUE(Succeeded(PlayLevelFile(GetParam(), false)));
    for (games_ = 1; frame_ < frames_ && gPlay.won; ++games_) {
        framesSinceWin_ = 0;
        cResult<std::string> level = ReadLevelFileText(GetParam());
        ASSERT_TRUE(Succeeded(level));
        ASSERT_TRUE(Succeeded(PlayLocalGame(std::move(*level), GetParam(), 0)));
    }
    EXPECT_GE(frame_, frames_) << "play ended early";
    EXPECT_EQ(LastStop(), "");
    // However long the game, what lives in the view stays within reach of
    // what the level holds near it.
    EXPECT_LT(mostObjects_, 500);
    int shots = 0, deaths = 0;
    for (cList* node = gLists.player; node; node = node->Next()) {
        shots += static_cast<cPlayer*>(node)->shots;
        deaths += static_cast<cPlayer*>(node)->deaths;
    }
    std::printf("%s: %d frames in %d games; last game: view at %d, %d shots, %d deaths; at most %d objects in play\n",
                GetParam(), frame_, games_, gCamera.scroll.ToInt(), shots, deaths, mostObjects_);
}

INSTANTIATE_TEST_SUITE_P(Levels, SoakTest, ::testing::Values("demo.kql", "easy.kql", "tower.kql"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
