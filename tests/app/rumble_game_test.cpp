// Rumble is output only: a game in which the pads rumble as their players
// are hurt plays exactly as the same game with every pad's rumble off.

#include <gtest/gtest.h>

#include <string>

#include "app/state_dump.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "platform/headless/block_text_raster.h"
#include "play/play_mode.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "tests/app/random_hands.h"
#include "tests/app/shipped_data_test.h"

namespace {

constexpr int kEscape = 27;
constexpr int kFrames = 1500;

// The two games share the script in Play and differ only in the rumble flag, so a difference in
// the final world can only come from rumble reaching back into play.
class RumbleGameTest : public ShippedDataTest {
protected:
    // Play installs a machine that dies when it returns, so the fixture's own machine goes back in
    // before the base class cleans up.
    void TearDown() override {
        machine.Install();
        ShippedDataTest::TearDown();
    }

    struct Outcome {
        std::string world;
        int rumbles = 0;
    };
    // One game of random hands on a fresh machine, every participant in it.
    Outcome Play(bool rumble) {
        platform::HeadlessMachine fresh;
        fresh.Install();
        ResetTestedFloor();
        gSettings.playerSelected.fill(true);
        for (int slot = 0; slot < kJoystickSlots; ++slot)
            fresh.joysticks.Attach("Pad " + std::to_string(slot + 1), static_cast<uint8_t>(slot + 1), 32, true);
        gFonts.raster = &letters_;
        CreateSoundDevice();
        CreateFonts();
        StartInput();
        // This is the one setting that separates the two games; the seeds 4242 and 99 are the same
        // in both.
        for (cJoystickSlot& slot : gSettings.joystickSlots) slot.rumble = rumble;
        cRandomHands hands(4242);
        // The hook captures nothing and finds the machine and hands here. Both are locals of Play,
        // so these pointers hold only while Play runs.
        running_ = {&fresh, &hands, 0};
        gPlayMode.beforeFrame = [] {
            running_.machine->clock.AdvanceFrame();
            running_.hands->Press(*running_.machine);
            // Escape is posted once, at frame 1500, so both games get the same number of frames of
            // presses.
            if (++running_.frame == kFrames) running_.machine->messageQueue.PostKey(kEscape);
        };
        gPlayMode.seed = 99;
        EXPECT_TRUE(Succeeded(PlayLevelFile("demo.kql", false)));
        // The world is described before Shutdown, while the game's end state is still there to
        // read.
        Outcome outcome{DescribeWorldState(), 0};
        // Only calls with a strength above zero count, so a call that sets a motor to zero is not
        // taken for a rumble.
        for (const auto& call : fresh.joysticks.rumbles) outcome.rumbles += call.strength > 0;
        Shutdown();
        gPlayMode = cPlayMode{};
        return outcome;
    }

private:
    struct Running {
        platform::HeadlessMachine* machine;
        cRandomHands* hands;
        int frame;
    };
    static Running running_;
    platform::BlockTextRaster letters_;
};
RumbleGameTest::Running RumbleGameTest::running_{};

TEST_F(RumbleGameTest, AGameWithRumblePlaysAsOneWithout) {
    const Outcome shaking = Play(true);
    const Outcome still = Play(false);
    EXPECT_GT(shaking.rumbles, 0) << "nobody was hurt: the game proves nothing";
    EXPECT_EQ(still.rumbles, 0);
    EXPECT_EQ(shaking.world, still.world);
}

}  // namespace
