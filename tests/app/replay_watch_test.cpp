// Watching a replay: hurried with Tab it comes out as at its own pace, and a
// seek of ten seconds either way lands on the world as playing to that step
// left it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "display/display_device.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "input/local_input.h"
#include "levels/level_file.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "play/step_source.h"
#include "play/replay_source.h"
#include "play/watch_replay.h"
#include "replay/data_digest.h"
#include "replay/replay_reader.h"
#include "replay/replay_writer.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "tests/app/shipped_game_test.h"
#include "world/world_digest.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSteps = 3000;  // 50 seconds

class ReplayWatchTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        CreateSoundDevice();
        CreateFonts();
        StartInput();
        ASSERT_TRUE(Succeeded(OpenPlayDisplay(false)));
        Record();
        running_ = this;
    }
    void TearDown() override {
        Shutdown();
        gPlayMode = cPlayMode{};
        ShippedGameTest::TearDown();
    }

    // Two players on the demo level, pressing at random, and the world's
    // digest after every step as the game played it.
    void Record() {
        cResult<std::string> level = ReadLevelFileText("demo.kql");
        ASSERT_TRUE(Succeeded(level));
        const cGameSetup setup = LocalGameSetup(std::move(*level), 99, 0);
        EndLocalInput();
        cReplayHeader header{ProgramVersion(), DataDigest(), "demo", setup};
        const std::string path = (TempDir() / "watched.kqr").string();
        cReplayWriter writer;
        ASSERT_TRUE(writer.Begin(path, header));
        ASSERT_TRUE(Succeeded(BeginGame(setup, "demo")));
        ResumeClock();
        std::minstd_rand random(7);
        cInputRecord record;
        for (int step = 1; step <= kSteps; ++step) {
            for (int slot : {0, 1})
                if (random() % 10 == 0) record.participants[slot].buttons = static_cast<uint8_t>(random() % 32);
            record.commands = step == kSteps ? kCommandEscape : 0;
            RunStep(record);
            writer.Step(gStepInput);
            played[step] = DigestWorld();
        }
        ASSERT_TRUE(writer.Finish(gPlay.winnerSlot, gGame.winStep));
        std::string why;
        ASSERT_TRUE(replay.Load(path, why)) << why;
    }

    // Watches the replay to its end; before every pass of the loop the
    // clock moves a frame and keys is asked what the watcher does then.
    cWorldDigest Watch(std::function<void(int pass)> keys) {
        keys_ = std::move(keys);
        passes = 0;
        gPlayMode.beforeFrame = [] {
            ReplayWatchTest& test = *running_;
            test.machine.clock.AdvanceFrame();
            ++test.passes;
            if (test.keys_) test.keys_(test.passes);
        };
        EXPECT_TRUE(Succeeded(WatchReplay(replay, "demo")));
        gPlayMode.beforeFrame = nullptr;
        return DigestWorld();
    }

    cReplay replay;
    std::map<int, cWorldDigest> played;
    int passes = 0;

private:
    static ReplayWatchTest* running_;
    std::function<void(int)> keys_;
};
ReplayWatchTest* ReplayWatchTest::running_ = nullptr;

constexpr uint8_t kTab = 15;

TEST_F(ReplayWatchTest, WatchedAtItsPaceOrHurriedItEndsAsItWasPlayed) {
    const cWorldDigest atItsPace = Watch(nullptr);
    EXPECT_EQ(gGame.step, kSteps);
    EXPECT_EQ(atItsPace, played[kSteps]);
    EXPECT_GE(passes, kSteps);

    machine.keyboard.Press(kTab, 0);
    const cWorldDigest hurried = Watch(nullptr);
    machine.keyboard.Release(kTab, 0);
    EXPECT_EQ(hurried, played[kSteps]);
    EXPECT_LE(passes, kSteps / kHurriedPace + 2) << "four steps a frame";
}

TEST_F(ReplayWatchTest, ASeekLandsWhereThePlayedGameWasAtThatStep) {
    // Forward ten seconds at step 1200, back ten seconds at step 2400 and
    // twice more back from there at once; each landing is checked.
    std::vector<std::pair<int, bool>> landings;  // step, the same as played
    int asked = 0;
    int expectLanding = -1;
    const cWorldDigest end = Watch([&](int) {
        if (expectLanding >= 0) {
            landings.push_back({gGame.step, gGame.step == expectLanding && DigestWorld() == played[gGame.step]});
            expectLanding = -1;
        }
        if (asked == 0 && gGame.step >= 1200) {
            ++asked;
            expectLanding = gGame.step + 600;
            machine.messageQueue.PostKey(kKeyRight);
        } else if (asked == 1 && gGame.step >= 2400) {
            ++asked;
            expectLanding = gGame.step - 1200;
            machine.messageQueue.PostKey(kKeyLeft);
            machine.messageQueue.PostKey(kKeyLeft);
        }
    });
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_TRUE(landings[0].second) << "forward to step " << landings[0].first;
    EXPECT_TRUE(landings[1].second) << "back to step " << landings[1].first;
    EXPECT_EQ(end, played[kSteps]) << "and it plays on to the same end";
}

TEST_F(ReplayWatchTest, PauseHoldsTheReplayAndEscapeEndsIt) {
    int heldAt = -1;
    Watch([&](int pass) {
        if (pass == 100) machine.messageQueue.PostKey(kKeyPause);
        if (pass == 101) heldAt = gGame.step;
        if (pass == 200) {
            EXPECT_EQ(gGame.step, heldAt) << "nothing moves while held";
            machine.messageQueue.PostKey(kKeyPause);
        }
        if (pass == 300) machine.messageQueue.PostKey(kKeyEscape);
    });
    EXPECT_GT(heldAt, 0);
    EXPECT_LT(gGame.step, kSteps) << "Escape ended the watching";
    EXPECT_EQ(DigestWorld(), played[gGame.step]);
}

// A replay made here whose level these definitions cannot read (an object
// without a definition) is neither watched nor checked: each says why, and
// the world is left as it was.
TEST_F(ReplayWatchTest, AReplayWhoseLevelCannotBeReadSaysWhyAndPlaysNothing) {
    cGameSetup setup;
    setup.level = "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=PEBBLE;X=1;Y=2;\n";
    setup.participants = {{0, eControllerKind::Keyboard, "Tavik"}};
    cReplayHeader header{ProgramVersion(), DataDigest(), "pebble", setup};
    const std::string path = (TempDir() / "pebble.kqr").string();
    cReplayWriter writer;
    ASSERT_TRUE(writer.Begin(path, header));
    cInputRecord escape;
    escape.commands = kCommandEscape;
    writer.Step(escape);
    ASSERT_TRUE(writer.Finish(-1, -1));
    cReplay pebble;
    std::string why;
    ASSERT_TRUE(pebble.Load(path, why)) << why;

    const cWorldDigest before = DigestWorld();
    const std::string expected = "Unable to find object \"GAME SCENERY 1\"/\"PEBBLE\"";
    const cResult<cReplayCheck> checked = CheckReplay(pebble, "pebble");
    ASSERT_FALSE(checked.Ok());
    EXPECT_EQ(checked.Message(), expected);
    gPlayMode.beforeFrame = [] { ADD_FAILURE() << "a pass of the play loop"; };
    const cResult<int32_t> watched = WatchReplay(pebble, "pebble");
    gPlayMode.beforeFrame = nullptr;
    ASSERT_FALSE(watched.Ok());
    EXPECT_EQ(watched.Message(), expected);
    EXPECT_EQ(DigestWorld(), before);
}

}  // namespace
