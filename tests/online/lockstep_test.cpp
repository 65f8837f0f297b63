// Lockstep between machines on the loopback twin: every machine runs the
// same confirmed steps, each participant's inputs land in its seat the
// input delay after they were given, and a late or lost packet makes the
// game wait, never differ.

#include "tests/online/session_fixture.h"

namespace online_test {
namespace {

// What a machine's participants gave, as every machine must have run it.
void ExpectEveryoneRanWhatWasGiven(const std::vector<std::unique_ptr<Machine>>& machines,
                                   int32_t steps) {
    const Machine& host = *machines.front();
    ASSERT_EQ(static_cast<int32_t>(host.ran.size()), steps);
    const int delay = host.session->InputDelay();
    for (size_t i = 0; i < machines.size(); ++i) {
        const Machine& m = *machines[i];
        ASSERT_EQ(m.ran.size(), host.ran.size()) << "machine " << i;
        for (int32_t s = 0; s < steps; ++s) ASSERT_EQ(m.ran[s], host.ran[s]) << "machine " << i << ", step " << s;
        const auto slots = m.session->LocalSlots();
        for (int32_t s = 0; s < steps; ++s) {
            const cInputRecord given = s < delay ? cInputRecord{} : Rhythm(i, s);
            for (int slot = 0; slot < kMostParticipants; ++slot) {
                if (slots[slot] < 0) continue;
                cInputRecord one;
                one.participants[slot] = given.participants[slots[slot]];
                one = FitInputToSetup(host.session->Setup(), one);
                ASSERT_EQ(host.ran[s].participants[slot], one.participants[slot])
                    << "machine " << i << ", slot " << slot << ", step " << s;
            }
        }
    }
}

TEST_F(OnlineTest, ThreeMachinesRunTheSameStepsWithEveryonesInputsInTheirSeats) {
    Host({Keys(0, "Tavik"), Mouse("Mirel")});
    Join({Keys(0, "Sorla")});
    Join({Keys(1, "Gundo"), Pad(0, "Bexa")});
    JoinAllAndStart();
    const cGameSetup& setup = machines[0]->session->Setup();
    ASSERT_EQ(setup.participants.size(), 5u);
    // The clients' key sets sit in seats of their own, the pad's too.
    EXPECT_EQ(setup.participants[2].kind, eControllerKind::Keyboard);
    EXPECT_EQ(setup.participants[2].name, "Sorla");
    EXPECT_EQ(setup.participants[4].kind, eControllerKind::Joystick);
    EXPECT_EQ(machines[0]->session->InputDelay(), InputDelayForRoundTrip(1));
    ASSERT_TRUE(Play(600));
    ExpectEveryoneRanWhatWasGiven(machines, 600);
}

TEST_F(OnlineTest, OverABadLinkNothingDiffersAndTheDelayFollowsTheRoundTrip) {
    LinkConditions bad;
    bad.delayMs = 80;
    bad.jitterMs = 20;
    bad.lossPerMille = 50;
    network->SetConditions(bad);
    Host({Keys(0, "Tavik")});
    Join({Keys(0, "Sorla")});
    Join({Mouse("Mirel")});
    JoinAllAndStart();
    const uint32_t roundTrip = machines[0]->session->Lobby().roundTripMs;
    EXPECT_GE(roundTrip, 140u);
    EXPECT_LE(roundTrip, 220u);
    EXPECT_GE(machines[0]->session->InputDelay(), InputDelayForRoundTrip(roundTrip));
    for (auto& m : machines) EXPECT_EQ(m->session->InputDelay(), machines[0]->session->InputDelay());
    ASSERT_TRUE(Play(600));
    ExpectEveryoneRanWhatWasGiven(machines, 600);
    for (auto& m : machines) EXPECT_EQ(m->Base().Refused().Total() + m->Base().RefusedInputs(), 0u);
}

}  // namespace
}  // namespace online_test
