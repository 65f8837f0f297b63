// A network game through the play loop, its world in this process: the
// host's game against a client whose world, as its digests say, came out
// otherwise. The host stops with the step, and keeps its replay and the
// state of its world.

#include "online/online_game.h"
#include "services/game_clock.h"
#include "play/play_mode.h"
#include "tests/online/session_fixture.h"
#include "tests/support/shaft_game.h"

namespace online_test {
namespace {

class OnlineGameTest : public OnlineTest {
protected:
    void TearDown() override {
        shaft.End();
        OnlineTest::TearDown();
    }
    // Each frame of the host's loop: the client's time passes and it
    // schedules its inputs and gives digests that are not the host's.
    static void Frame() {
        OnlineGameTest& test = *running;
        test.machine.clock.AdvanceFrame();
        Machine& client = *test.machines[1];
        for (int ms = 0; ms < 17; ++ms) {
            cOnlineSession& s = *client.session;
            while (s.NextScheduled() <= s.ConfirmedThrough() + s.InputDelay()) s.Schedule(s.NextScheduled(), {});
            for (int32_t step = 30; step <= s.ConfirmedThrough(); step += 30)
                if (step > test.digested) {
                    s.Digest(step, 12345);
                    test.digested = step;
                }
            s.Poll(0);
            test.clock.Advance(1);
        }
        if (++test.frames == 3000) test.machine.messageQueue.PostKey(27);
    }

    cShaftGame shaft;
    int32_t digested = 0;
    int frames = 0;
    static OnlineGameTest* running;
};
OnlineGameTest* OnlineGameTest::running = nullptr;

TEST_F(OnlineGameTest, WorldsThatDifferStopTheGameWithTheStepAndLeaveTheReplayAndTheStateOfTheWorld) {
    shaft.Start(TempDir() / "world");
    cHostOptions options;
    options.levelPath = (TempDir() / "world" / cShaftGame::kLevel).string();
    Machine& host = Host({Keys(0, "Tavik")}, options);
    Join({Keys(0, "Sorla")});
    JoinAllAndStart();
    running = this;
    gPlayMode.beforeFrame = Frame;
    cOnlineGameOptions play;
    play.recordTo = (TempDir() / "host.kqr").string();
    const cResult<cOnlineGameEnd> ended = PlayOnlineGame(*host.session, play);
    ASSERT_TRUE(ended.Ok()) << ended.Message();
    EXPECT_EQ(ended->reason, eSessionEnd::OutOfStep);
    EXPECT_EQ(ended->text.rfind("The game went out of step at step 30: the machines' worlds differ.", 0), 0u)
        << ended->text;
    EXPECT_LT(ended->steps, 30 + 2 * 10 + 30);
    EXPECT_TRUE(std::filesystem::exists(TempDir() / "host.kqr"));
    const std::filesystem::path dump = TempDir() / "host.kqr.state.txt";
    ASSERT_TRUE(std::filesystem::exists(dump));
    EXPECT_NE(ended->text.find(dump.string()), std::string::npos);
    std::ifstream in(dump);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind("clock ", 0), 0u);
}

}  // namespace
}  // namespace online_test
