// Eight participants pressing at random for 20000 steps on each shipped
// level, pads pulled out and plugged in again now and then, recorded as
// they play and the recording played again: the replay comes out the same,
// digest by digest, and so does the winner. A game with Rising Water comes
// out the same too, whatever the watcher's own option says.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "display/display_device.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "input/local_input.h"
#include "levels/level_file.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "play/watch_replay.h"
#include "replay/data_digest.h"
#include "replay/replay_reader.h"
#include "replay/replay_writer.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "tests/app/shipped_game_test.h"
#include "world/camera.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSteps = 20000;

// What eight people might press: keys and buttons now and then, the mouse
// moving in bursts, a pause once in a long while.
class RandomHands {
public:
    explicit RandomHands(unsigned seed) : random_(seed) {}
    cInputRecord Next() {
        record_.commands = 0;
        for (int slot = 0; slot < 8; ++slot) {
            cParticipantInput& p = record_.participants[static_cast<size_t>(slot)];
            if (slot == 3) {
                if (Chance(20)) p.buttons = static_cast<uint8_t>(Below(8));
                if (Chance(30)) moving_ = !moving_;
                p.dx = static_cast<int16_t>(moving_ ? Below(81) - 40 : 0);
                p.dy = static_cast<int16_t>(moving_ ? Below(81) - 40 : 0);
            } else if (slot > 3 && Chance(500)) {
                p.noDevice = !p.noDevice;  // the pad pulled out, or plugged in again
            } else if (Chance(8)) {
                p.buttons = static_cast<uint8_t>(Below(slot < 3 ? 64 : 128));
            } else if (slot < 3) {
                p.buttons &= static_cast<uint8_t>(~kInputJetpack);  // a double press is one step's
            }
        }
        if (Chance(3000)) record_.commands = kCommandPause;
        else if (Chance(50)) record_.commands = kCommandResume;
        return record_;
    }

private:
    bool Chance(int n) { return Below(n) == 0; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::minstd_rand random_;
    cInputRecord record_;
    bool moving_ = false;
};

class ReplayGameTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        for (int slot = 0; slot < kJoystickSlots; ++slot)
            machine.joysticks.Attach("Soak pad " + std::to_string(slot + 1), static_cast<uint8_t>(slot + 1));
        gSettings.playerSelected.fill(true);
        CreateSoundDevice();
        CreateFonts();
        StartInput();
        ASSERT_TRUE(Succeeded(OpenPlayDisplay(false)));
    }
    void TearDown() override {
        EndLocalInput();
        Shutdown();
        ShippedGameTest::TearDown();
    }

    // Plays the setup's game for `steps` steps of the hands, the last one
    // Escape, recording it to path; the world's digest at its end.
    cWorldDigest PlayAndRecord(const cGameSetup& setup, const std::string& level, RandomHands& hands, int steps,
                               const std::string& path) {
        cReplayHeader header;
        header.programVersion = ProgramVersion();
        header.dataDigest = DataDigest();
        header.levelName = level;
        header.setup = setup;
        cReplayWriter writer;
        EXPECT_TRUE(writer.Begin(path, header));
        EXPECT_TRUE(Succeeded(BeginGame(setup, level)));
        ResumeClock();
        for (int step = 0; step < steps; ++step) {
            cInputRecord record = hands.Next();
            if (step == steps - 1) record.commands = kCommandEscape;
            RunStep(record);
            writer.Step(gStepInput);
        }
        const cWorldDigest played = DigestWorld();
        EXPECT_TRUE(writer.Finish(gPlay.winnerSlot, gGame.winStep));
        return played;
    }
    // The replay at path checked against its digests, all of its steps.
    cReplay CheckedReplay(const std::string& path, const std::string& level, int steps) {
        cReplay replay;
        std::string why;
        EXPECT_TRUE(replay.Load(path, why)) << why;
        EXPECT_EQ(replay.Steps(), steps);
        const cResult<cReplayCheck> check = CheckReplay(replay, level);
        EXPECT_TRUE(Succeeded(check));
        if (!check) return replay;
        EXPECT_TRUE(check->identical) << "step " << check->step << ": " << check->what;
        EXPECT_EQ(check->step, steps);
        return replay;
    }
};

class ReplaySoakTest : public ReplayGameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReplaySoakTest, EightPlayersAtRandomReplayIdentically) {
    const std::string level = GetParam();
    cResult<std::string> text = ReadLevelFileText(level.c_str());
    ASSERT_TRUE(Succeeded(text));
    const cGameSetup setup = LocalGameSetup(std::move(*text), 4242, 0);
    ASSERT_EQ(setup.participants.size(), 8u);
    for (const cParticipantSetup& p : setup.participants) ASSERT_NE(p.kind, eControllerKind::None) << p.slot;
    const std::string path = (TempDir() / "soak.kqr").string();
    RandomHands hands(static_cast<unsigned>(level.size()) * 31u + static_cast<unsigned>(level[0]));
    const cWorldDigest played = PlayAndRecord(setup, level, hands, kSteps, path);
    const cReplay replay = CheckedReplay(path, level, kSteps);
    EXPECT_EQ(DigestWorld(), played);
    std::printf("%s: %d steps in %zu bytes (%zu of them the level), %s won\n", level.c_str(), kSteps,
                replay.Bytes().size(), setup.level.size(),
                replay.End().winnerSlot < 0 ? "nobody" : setup.participants[replay.End().winnerSlot].name.c_str());
}

// The option is the replay's: watched with the option off, the water rises
// as it rose in the game, and the world ends as it did there, which is not
// where the same hands leave it without the option.
TEST_F(ReplayGameTest, AGameWithRisingWaterReplaysIdentically) {
    constexpr int kMinute = 60 * kStepsPerSecond;
    const std::string level = "tower.kql";
    gSettings.risingWater = true;
    cResult<std::string> text = ReadLevelFileText(level.c_str());
    ASSERT_TRUE(Succeeded(text));
    const cGameSetup rising = LocalGameSetup(std::move(*text), 77, 0);
    ASSERT_TRUE(rising.options & kOptionRisingWater);
    const std::string path = (TempDir() / "rising.kqr").string();
    RandomHands hands(77);
    const cWorldDigest played = PlayAndRecord(rising, level, hands, kMinute, path);
    const int risenTo = gCamera.scroll.ToInt();

    gSettings.risingWater = false;
    const cReplay replay = CheckedReplay(path, level, kMinute);
    EXPECT_TRUE(replay.Header().setup.options & kOptionRisingWater);
    EXPECT_EQ(DigestWorld(), played);
    EXPECT_EQ(gCamera.scroll.ToInt(), risenTo);

    cGameSetup still = rising;
    still.options = static_cast<uint8_t>(still.options & ~kOptionRisingWater);
    RandomHands sameHands(77);
    PlayAndRecord(still, level, sameHands, kMinute, (TempDir() / "still.kqr").string());
    EXPECT_LT(gCamera.scroll.ToInt(), risenTo) << "the option made no difference: the test proves nothing";
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplaySoakTest, ::testing::Values("demo.kql", "easy.kql", "tower.kql"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
