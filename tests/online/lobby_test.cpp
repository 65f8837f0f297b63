// The lobby: who gets in and who does not, with the words each is told,
// and the seats the host gives and changes.

#include "tests/online/session_fixture.h"

namespace online_test {
namespace {

// One host stays up while the machines of the table try it in turn, each wrong in its own way.
// Every one must end with its own reason and words and leave no trace in the lobby.
TEST_F(OnlineTest, MachinesThatDoNotFitAreRefusedWithWhatDiffers) {
    Host({Keys(0, "Tavik")});
    // The digests that fit are 1 to 5 in order. A changed first one is reported as the
    // definitions, the third as the sounds and the fifth as the gravity maps, and the text lists
    // every one that differs, not just the first.
    const struct {
        const char* what;
        std::string version;
        std::vector<uint64_t> digests;
        std::string code;
        eSessionEnd end;
        std::string text;
    } cases[] = {
        {"another version", "2.0", {1, 2, 3, 4, 5}, "", eSessionEnd::Refused,
         "The host runs version 1.0 of Krombit Quorvane; this machine runs version 2.0."},
        {"other definitions", "1.0", {9, 2, 3, 4, 5}, "", eSessionEnd::Refused,
         "The host plays on other data: the definitions (WATER.KQS) differs from this machine's."},
        {"other sounds and gravity maps", "1.0", {1, 2, 9, 4, 9}, "", eSessionEnd::Refused,
         "The host plays on other data: the sounds (Wave.dat), the gravity maps (Gravity.dat) differ from this "
         "machine's."},
        {"a wrong code", "1.0", {1, 2, 3, 4, 5}, TestCode(2), eSessionEnd::WrongCode, "Wrong join code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These fixture fields are set before Join makes the machine. The host was made before the
        // loop, so it keeps version 1.0 and the matching digests.
        version = c.version;
        digests = c.digests;
        Machine& joining = Join({Keys(0, "Sorla")}, false, c.code);
        ASSERT_TRUE(PumpUntil([&] { return joining.session->Phase() == eSessionPhase::Ended; }));
        EXPECT_EQ(joining.session->EndReason(), c.end);
        EXPECT_EQ(joining.session->EndText(), c.text);
        // Nobody of them is in the host's lobby.
        Pump(50);
        // The one machine left is the host itself.
        EXPECT_EQ(machines[0]->session->Lobby().machines.size(), 1u);
    }
    // Machines turned away at the door are not announced to the host's players either.
    EXPECT_TRUE(machines[0]->session->TakeNotices().empty());
}

TEST_F(OnlineTest, ALevelTheLoaderRefusesIsSaidWithItsMessage) {
    // The temporary stream is destroyed at the end of the statement, which closes the file, so the
    // text is on disk before HostSession reads it.
    std::ofstream(levelPath) << "GIF89a";
    std::string error;
    cHostOptions options;
    options.levelPath = levelPath;
    options.code = TestCode();
    machines.push_back(std::make_unique<Machine>());
    EXPECT_EQ(HostSession(options, Environment({}, HostTransportLimits(), *machines.back()), error), nullptr);
    EXPECT_EQ(error, "Parse error in file: pasted.kql, line 1.");
}

TEST_F(OnlineTest, SeatsFollowTheHostsChoiceAndEveryMachineSeesThem) {
    Machine& host = Host({Keys(0, "Tavik"), Keys(1, "Sorla")});
    Machine& client = Join({Mouse("Mirel"), Pad(1, "Oltan")});
    Machine& watcher = Join({}, true);
    // Seats fill in the order of joining: Tavik 0, Sorla 1, Mirel 2, Oltan 3. The watcher takes no
    // seat but counts as the third machine.
    ASSERT_TRUE(PumpUntil([&] {
        return client.session->Lobby().SeatedCount() == 4 && watcher.session->Lobby().machines.size() == 3;
    }));
    // A reference to the host's live lobby, not a copy: it changes with the seating below.
    const cLobbyState& lobby = host.session->Lobby();
    EXPECT_EQ(lobby.seats[2].name, "Mirel");
    EXPECT_EQ(lobby.seats[3].name, "Oltan");
    // localSlot is the participant's place on its own machine, not its seat in the game; Seat
    // takes this number to say who is meant.
    EXPECT_EQ(lobby.seats[3].localSlot, 5);
    const int clientNumber = lobby.seats[2].machine;
    // Oltan to slot 0: Tavik takes Oltan's old seat. Sorla out.
    ASSERT_TRUE(host.session->Seat(0, clientNumber, 5));
    ASSERT_TRUE(host.session->Unseat(1));
    // The client's participants are in its local slots 3 and 5, so there is nobody in 2 to seat.
    EXPECT_FALSE(host.session->Seat(1, clientNumber, 2)) << "no such participant";
    EXPECT_FALSE(client.session->Seat(1, 0, 1)) << "only the host seats";
    // The client's lobby follows the host's by way of packets, so it is compared only once the two
    // agree.
    ASSERT_TRUE(PumpUntil([&] { return client.session->Lobby().seats == host.session->Lobby().seats; }));
    EXPECT_EQ(client.session->Lobby().seats[0].name, "Oltan");
    EXPECT_EQ(client.session->Lobby().seats[3].name, "Tavik");
    // A machine number of -1 marks an empty seat.
    EXPECT_EQ(client.session->Lobby().seats[1].machine, -1);
    const cLobbyMachine* you = client.session->Lobby().You();
    ASSERT_NE(you, nullptr);
    // Seating changes who sits where, not who belongs to a machine: both of the client's
    // participants are still listed.
    EXPECT_EQ(you->participants.size(), 2u);
    EXPECT_TRUE(watcher.session->Lobby().Machine(you->number)->participants.size() == 2);

    std::string why;
    EXPECT_FALSE(client.session->CanStart(&why));
    EXPECT_EQ(why, "Only the host starts the game.");
    JoinAllAndStart();
    const cGameSetup& setup = client.session->Setup();
    // The setup lists only the taken seats, without gaps: with seat 1 empty, entries 0, 1 and 2
    // are seats 0, 2 and 3. That is why entry 2 has slot 3 and is Tavik on the keyboard.
    ASSERT_EQ(setup.participants.size(), 3u);
    EXPECT_EQ(setup.participants[0].name, "Oltan");
    EXPECT_EQ(setup.participants[0].kind, eControllerKind::Joystick);
    EXPECT_EQ(setup.participants[2].slot, 3);
    EXPECT_EQ(setup.participants[2].kind, eControllerKind::Keyboard);
    EXPECT_EQ(setup.level, host.session->Setup().level);
    EXPECT_EQ(client.session->LevelName(), "pebble");
    // Indexed by seat and giving the local slot: Oltan in seat 0 is local 5, Mirel in seat 2 is
    // local 3, and seat 3 is -1 since Tavik plays on the host.
    const auto local = client.session->LocalSlots();
    EXPECT_EQ(local[0], 5);
    EXPECT_EQ(local[2], 3);
    EXPECT_EQ(local[3], -1);
    EXPECT_TRUE(watcher.session->Watching());
    EXPECT_FALSE(host.session->Seat(1, 0, 1)) << "the game has begun";
}

TEST_F(OnlineTest, PlayersCalledTheSameOnTheirMachinesAreToldApartByNumbers) {
    // Every machine starts with the same names until somebody renames them.
    Machine& host = Host({Keys(0, "Tavik"), Keys(1, "Sorla")});
    Machine& second = Join({Keys(0, "Tavik"), Keys(1, "Sorla")});
    Machine& third = Join({Keys(0, "Tavik"), Mouse("Mirel")});
    // A name at the most bytes makes room for its number.
    Machine& fourth = Join({Keys(0, "Tavikkkkkkkkkkk")});
    Machine& fifth = Join({Keys(0, "Tavikkkkkkkkkkk")});
    ASSERT_TRUE(PumpUntil([&] { return fifth.session->Lobby().SeatedCount() == 8; }));
    std::vector<std::string> seated;
    for (const cLobbySeat& seat : host.session->Lobby().seats) seated.push_back(seat.name);
    // The number counts players with the same name in the order of their seats, so the third Tavik
    // is "Tavik 3", while Mirel, the only one so called, stays as given.
    EXPECT_EQ(seated, (std::vector<std::string>{"Tavik", "Sorla", "Tavik 2", "Sorla 2", "Tavik 3", "Mirel",
                                                "Tavikkkkkkkkkkk", "Tavikkkkkkkkk 2"}));
    EXPECT_EQ(second.session->Lobby().seats, host.session->Lobby().seats);
    // A machine is called by its participants' names as the host changed them, joined with a
    // comma.
    EXPECT_EQ(third.session->Lobby().You()->name, "Tavik 3, Mirel");
    (void)fourth;
}

TEST_F(OnlineTest, MachinesThatJoinInAnotherOrderThanTheyConnectedInAreListedByTheirNumbers) {
    Machine& host = Host({Keys(0, "Tavik")});
    Machine& first = Join({Keys(0, "Sorla")});
    // The first through the handshake says who it is last: it is silent
    // from the moment the host has taken its proof.
    for (int round = 0; round < 1000 && host.Base().Security().joined == 0; ++round) {
        host.session->Poll(0);
        // The client is not polled again once the host has counted it as joined, so it cannot yet
        // act on having been let in.
        if (host.Base().Security().joined == 0) first.session->Poll(0);
        clock.Advance(1);
    }
    ASSERT_EQ(host.Base().Security().joined, 1u);
    first.silent = true;
    // Gets all the way into the lobby while the first is silent, and so says who it is before the
    // first does.
    Machine& second = Join({Keys(0, "Gundo")});
    ASSERT_TRUE(PumpUntil([&] { return second.session->Phase() == eSessionPhase::Lobby; }));
    first.silent = false;
    JoinAllAndStart();
    const auto& listed = first.session->Lobby().machines;
    ASSERT_EQ(listed.size(), 3u);
    // Gundo connected second but has the lower number, so numbers follow the order of joining and
    // not that of connecting.
    EXPECT_LT(listed[1].number, listed[2].number);
    EXPECT_EQ(listed[1].name, "Gundo");
    // Being overtaken in the middle of joining must not make any machine send something that
    // another refuses.
    for (auto& m : machines) EXPECT_EQ(m->Base().Refused().Total(), 0u);
}

TEST_F(OnlineTest, ThePlayersWhoArriveAfterTheStartAreToldOnlyWatchersMayJoin) {
    Host({Keys(0, "Tavik")});
    Join({Keys(0, "Sorla")});
    JoinAllAndStart();
    Machine& late = Join({Keys(0, "Gundo")});
    ASSERT_TRUE(PumpUntil([&] { return late.session->Phase() == eSessionPhase::Ended; }));
    EXPECT_EQ(late.session->EndText(), "The game has begun: only watchers can join it now.");
}

TEST_F(OnlineTest, AHostThatCannotBeReachedIsSaidSo) {
    Host({Keys(0, "Tavik")});
    // A host is started only to learn a port, which is then given up, so that nothing should
    // answer there.
    const uint16_t port = machines[0]->session->Port();
    // The session goes before its transport, so that it is never left running on one that is gone.
    machines[0]->session.reset();
    machines[0]->transport.reset();
    machines.clear();
    machines.push_back(std::make_unique<Machine>());
    Machine& m = *machines.back();
    cJoinOptions options;
    options.where = "127.0.0.1:" + std::to_string(port);
    options.code = TestCode();
    std::string error;
    m.session = JoinSession(options, Environment({Keys(0, "Sorla")}, ClientTransportLimits(), m), error);
    // An address nobody answers at is no error when the session is made; it shows only later, when
    // the session ends by itself.
    ASSERT_TRUE(m.session) << error;
    ASSERT_TRUE(PumpUntil([&] { return m.session->Phase() == eSessionPhase::Ended; }, 7000));
    EXPECT_EQ(m.session->EndReason(), eSessionEnd::Unreachable);
    EXPECT_EQ(m.session->EndText(), "No host answered at 127.0.0.1:" + std::to_string(port) + ".");
}

TEST_F(OnlineTest, WhereToJoinMustBeAnAddressOrACode) {
    machines.push_back(std::make_unique<Machine>());
    std::string error;
    cJoinOptions options;
    options.where = "not an address at all!";
    EXPECT_EQ(JoinSession(options, Environment({}, ClientTransportLimits(), *machines.back()), error), nullptr);
    EXPECT_EQ(error, "not an address at all! is neither an address nor a join code");
    // The address is well formed this time, but no code has been set in the options, so joining
    // fails at the next check with another message.
    options.where = "127.0.0.1:4000";
    EXPECT_EQ(JoinSession(options, Environment({}, ClientTransportLimits(), *machines.back()), error), nullptr);
    EXPECT_EQ(error, "Joining by address needs the join code too");
}

}  // namespace
}  // namespace online_test
