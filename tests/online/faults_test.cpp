// Machines that leave, die or fall silent, pauses and the host's end, a
// watcher who comes late, and worlds that differ.

#include "tests/online/session_fixture.h"

namespace online_test {
namespace {

std::vector<std::string> Notices(Machine& m) { return m.session->TakeNotices(); }

// The whole notice has to match, so the tests also fix its exact wording.
bool Heard(const std::vector<std::string>& notices, const std::string& text) {
    return std::find(notices.begin(), notices.end(), text) != notices.end();
}

// The seats of a machine stand still from some step on, the same on all.
int32_t StandsStillFrom(const Machine& m, int slot) {
    // Walks back over the idle steps at the end. If the last input was in step 303, the result is
    // 304; it is 0 for a seat that never gave any, and the number of steps for one still active in
    // the last.
    int32_t from = static_cast<int32_t>(m.ran.size());
    while (from > 0 && m.ran[from - 1].participants[slot] == cParticipantInput{}) --from;
    return from;
}

TEST_F(OnlineTest, AClientThatFallsSilentIsDroppedAfterFiveSecondsAndTheOthersPlayOn) {
    Machine& host = Host({Keys(0, "Tavik")});
    Join({Keys(0, "Sorla")});
    Machine& other = Join({Keys(1, "Gundo")});
    JoinAllAndStart();
    ASSERT_TRUE(Play(300));
    // The machine hangs: it says nothing more.
    machines[1]->silent = true;
    const uint32_t died = clock.Milliseconds();
    std::vector<std::string> heard;
    ASSERT_TRUE(PumpUntil([&] {
        // Gathered over all the rounds, since a notice taken in one round need not be handed out
        // again in the next.
        for (std::string& notice : Notices(host)) heard.push_back(notice);
        return Heard(heard, "Sorla was dropped: nothing heard from it for 5 seconds");
    }, 8000)) << testing::PrintToString(heard);
    // The host counts from the last packet it heard, which may have come shortly before the
    // silence began; the 100 ms allow for that.
    EXPECT_GE(clock.Milliseconds() - died, kSilentMs - 100);
    EXPECT_TRUE(Heard(Notices(other), "Sorla was dropped: nothing heard from it for 5 seconds"));
    ASSERT_TRUE(Play(1200));
    ASSERT_EQ(host.ran, other.ran);
    // Sorla stands still from the first step the host did not have.
    const int32_t still = StandsStillFrom(host, 1);
    // Idle steps at the end of what Sorla gave count as standing still too, so the result may fall
    // a little short of 300. Above it there is room for inputs already scheduled ahead by the
    // delay when the machine hung.
    EXPECT_GT(still, 290);
    EXPECT_LT(still, 300 + 2 * host.session->InputDelay() + 5);
}

TEST_F(OnlineTest, AClientThatLeavesStandsStillAndTheOthersAreTold) {
    Machine& host = Host({Keys(0, "Tavik")});
    Machine& leaving = Join({Keys(0, "Sorla")});
    Machine& other = Join({Keys(1, "Gundo")});
    JoinAllAndStart();
    ASSERT_TRUE(Play(200));
    leaving.session->Leave();
    leaving.stopped = true;
    // Checked with nothing pumped in between: a client that leaves has its end reason at once,
    // without an answer from the host.
    EXPECT_EQ(leaving.session->EndReason(), eSessionEnd::LeftHere);
    ASSERT_TRUE(Play(400));
    EXPECT_TRUE(Heard(Notices(host), "Sorla left the game"));
    EXPECT_TRUE(Heard(Notices(other), "Sorla left the game"));
    ASSERT_EQ(host.ran, other.ran);
    // Tighter than for a machine that hangs: no more than one input delay past step 200, plus two
    // steps.
    EXPECT_LE(StandsStillFrom(host, 1), 200 + host.session->InputDelay() + 2);
}

TEST_F(OnlineTest, APauseByAClientPausesEveryMachineWithItsName) {
    Machine& host = Host({Keys(0, "Tavik")});
    Machine& client = Join({Keys(0, "Sorla")});
    JoinAllAndStart();
    // Indexed by machine and then by the step in which the command runs, as the checks on ran[100]
    // and ran[160] show. They have to be set before Play reaches those steps.
    commands[1][100] = kCommandPause;
    commands[0][160] = kCommandResume;
    // Steps go on being run during the pause; the resume is itself a command carried in step 160,
    // so a pause that stopped the steps could never end.
    ASSERT_TRUE(Play(300));
    ASSERT_EQ(host.ran, client.ran);
    EXPECT_EQ(host.ran[100].commands, kCommandPause);
    EXPECT_EQ(host.ran[160].commands, kCommandResume);
    const auto heard = Notices(client);
    EXPECT_TRUE(Heard(heard, "Paused by Sorla"));
    EXPECT_TRUE(Heard(heard, "Tavik resumed the game"));
    EXPECT_TRUE(Heard(Notices(host), "Paused by Sorla"));
}

TEST_F(OnlineTest, TheHostsEndEndsTheGameInOneStepForAll) {
    Machine& host = Host({Keys(0, "Tavik")});
    Machine& client = Join({Keys(0, "Sorla")});
    JoinAllAndStart();
    ASSERT_TRUE(Play(200));
    // The host's session does not end here. Leaving puts an Escape into a coming step, so that
    // every machine stops after the same one.
    host.session->Leave();
    // The game runs to the end step the host stamped, and no further.
    EXPECT_FALSE(Play(400, 3000));
    ASSERT_EQ(host.ran, client.ran);
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(host.ran.empty());
    EXPECT_EQ(host.ran.back().commands & kCommandEscape, kCommandEscape);
    // The last steps have to reach the client before Finish closes the session, or it could end
    // without having run the final one.
    ASSERT_TRUE(PumpUntil([&] { return host.session->Delivered(); }));
    host.session->Finish(eSessionEnd::HostEnded);
    ASSERT_TRUE(PumpUntil([&] { return client.session->Phase() == eSessionPhase::Ended; }));
    EXPECT_EQ(client.session->EndReason(), eSessionEnd::HostEnded);
    EXPECT_EQ(client.session->EndText(), "The host ended the game.");
}

TEST_F(OnlineTest, AHostThatFallsSilentEndsTheGameOnEveryClient) {
    Host({Keys(0, "Tavik")});
    Machine& client = Join({Keys(0, "Sorla")});
    JoinAllAndStart();
    ASSERT_TRUE(Play(100));
    machines[0]->silent = true;
    ASSERT_TRUE(PumpUntil([&] { return client.session->Phase() == eSessionPhase::Ended; }, 8000));
    // Silence gives HostLost, with a text of its own, where an orderly end gives HostEnded.
    EXPECT_EQ(client.session->EndReason(), eSessionEnd::HostLost);
    EXPECT_EQ(client.session->EndText(), "The host left the game.");
}

TEST_F(OnlineTest, AWatcherWhoComesLateGetsTheWholeGame) {
    Machine& host = Host({Keys(0, "Tavik")});
    Join({Keys(0, "Sorla")});
    JoinAllAndStart();
    ASSERT_TRUE(Play(5000, 400000));
    Machine& watcher = Join({}, true);
    // The game is long under way, yet a watcher is let in, because it needs no seat.
    ASSERT_TRUE(PumpUntil([&] { return watcher.session->Phase() == eSessionPhase::Playing; }));
    ASSERT_TRUE(Play(6000, 400000));
    EXPECT_TRUE(watcher.session->Watching());
    // The watcher must also have the steps run before it joined, so its record is as long as the
    // host's and not just equal from some point on.
    ASSERT_EQ(watcher.ran.size(), host.ran.size());
    EXPECT_EQ(watcher.ran, host.ran);
    EXPECT_EQ(watcher.Base().Refused().Total(), 0u);
}

TEST_F(OnlineTest, DigestsThatDifferStopEveryMachineAtTheirStep) {
    Machine& host = Host({Keys(0, "Tavik")});
    Machine& a = Join({Keys(0, "Sorla")});
    Machine& b = Join({Keys(1, "Gundo")});
    JoinAllAndStart();
    ASSERT_TRUE(Play(100));
    for (int32_t step : {30, 60, 90}) {
        host.session->Digest(step, 1000 + step);
        a.session->Digest(step, 1000 + step);
        // Steps 30 and 60 agree everywhere, for example 1030 at step 30. Only at 90 does one
        // machine give 7 against 1090, so 90 is the one step that may be reported.
        b.session->Digest(step, step == 90 ? 7 : 1000 + step);
    }
    // OutOfStepAt is negative until a difference is known. The machine whose digests matched the
    // host's has to stop as well.
    ASSERT_TRUE(PumpUntil([&] {
        return host.session->OutOfStepAt() >= 0 && a.session->OutOfStepAt() >= 0 && b.session->OutOfStepAt() >= 0;
    }));
    EXPECT_EQ(host.session->OutOfStepAt(), 90);
    EXPECT_EQ(a.session->OutOfStepAt(), 90);
    EXPECT_EQ(b.session->OutOfStepAt(), 90);
}

}  // namespace
}  // namespace online_test
