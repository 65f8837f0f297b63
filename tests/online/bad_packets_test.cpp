// What a machine that is in the game (it holds the key) may send and the
// host refuses: each packet of the table is counted and struck against it,
// changes nothing the host confirms, and one that keeps sending them is
// dropped while the others play on.

#include "online/client_session.h"
#include "tests/online/session_fixture.h"

namespace online_test {
namespace {

std::vector<uint8_t> Encoded(const Message& message) {
    std::vector<uint8_t> bytes;
    EncodeMessage(message, bytes);
    return bytes;
}

// Inputs for one slot: steps [first, first + count) of one record each.
Message Inputs(uint8_t slot, uint32_t first, uint8_t count, uint32_t acked, std::vector<uint8_t>* record) {
    Message m;
    m.type = MessageType::kInputs;
    m.inputs.firstStep = first;
    m.inputs.stepCount = count;
    m.inputs.ackedThrough = acked;
    m.inputs.groupCount = 1;
    m.inputs.groups[0].slot = slot;
    // The record is copied into each step and the pointer is not kept, so callers may pass the
    // address of a local.
    for (size_t s = 0; s < count; ++s) m.inputs.groups[0].records[s] = *record;
    return m;
}

// The rogue's packets go out through its own sealed transport, so the host takes them as coming
// from a machine of the game and has only their content or channel to object to. The cases run one
// at a time against the host's counters, then the games are compared, and a flood comes last.
TEST_F(OnlineTest, PacketsAMachineOfTheGameMayNotSendAreRefusedAndCounted) {
    Machine& host = Host({Keys(0, "Tavik")});
    Machine& honest = Join({Keys(0, "Sorla")});
    Machine& rogue = Join({Keys(1, "Gundo")});
    JoinAllAndStart();
    ASSERT_TRUE(Play(60));
    auto& session = static_cast<cClientSession&>(*rogue.session);
    SecureTransport& sealed = session.Sealed();
    const PeerId toHost = session.HostPeer();
    // LocalSlots is indexed by the seat in the game and is negative where the seat belongs to
    // another machine. The rogue has one participant, so one seat matches.
    int rogueSlot = -1;
    for (int slot = 0; slot < kMostParticipants; ++slot)
        if (rogue.session->LocalSlots()[slot] >= 0) rogueSlot = slot;
    ASSERT_GE(rogueSlot, 0);
    // A seat that is not the rogue's: 1 if the rogue sits in 2, and 2 if it sits in 1.
    const int honestSlot = rogueSlot == 1 ? 2 : 1;
    // Inputs that start here lie inside the host's window, so each case built on it is refused for
    // its own fault and not for its step.
    const uint32_t next = static_cast<uint32_t>(rogue.session->NextScheduled());
    const uint32_t confirmed = static_cast<uint32_t>(host.session->ConfirmedThrough());

    std::vector<uint8_t> rest = {0x00}, fire = {kInputFire}, escape = {kInputFire, kCommandEscape},
                         moving = {0x80, 0x01, 0x02}, pause = {0x00, kCommandPause};
    Message join;
    join.type = MessageType::kJoin;
    join.join.program = "1.0";
    join.join.watcher = true;
    Message pauseMessage;
    pauseMessage.type = MessageType::kPause;
    pauseMessage.pause = {true, 10, 2, "Gundo"};
    Message leaveOther;
    leaveOther.type = MessageType::kLeave;
    leaveOther.leave = {LeaveReason::kLeft, 1};
    Message digestOdd;
    digestOdd.type = MessageType::kDigest;
    // Digests belong to steps that are multiples of 30, so 31 can be none of them.
    digestOdd.digest = {31, 5};
    Message digestAhead;
    digestAhead.type = MessageType::kDigest;
    // Rounds to a multiple of 30 well ahead of what is confirmed: 75 gives 75 + 600 - 15 = 660.
    // The step is then a proper digest step, and being unconfirmed is all that is wrong with it.
    digestAhead.digest = {confirmed + 600 - confirmed % 30, 5};
    // An acceptable packet but for the one byte added after it.
    std::vector<uint8_t> trailing = Encoded(Inputs(static_cast<uint8_t>(rogueSlot), next, 1, 0, &fire));
    trailing.push_back(0);
    std::vector<uint8_t> inputsOnSession = Encoded(Inputs(static_cast<uint8_t>(rogueSlot), next, 1, 0, &fire));

    const struct {
        const char* what;
        Channel channel;
        std::vector<uint8_t> packet;
        ParseError error;  // kNone: read, but no message the host takes
    } cases[] = {
        {"an unknown type", Channel::kSession, {0xEE, 1, 2}, ParseError::kUnknownType},
        {"a refusal, which only the host sends", Channel::kSession, {2, 3, 'n', 'o', '!'}, ParseError::kWrongSender},
        {"inputs on the session channel", Channel::kSession, inputsOnSession, ParseError::kWrongChannel},
        {"bytes after a message", Channel::kInputs, trailing, ParseError::kTrailingBytes},
        {"steps beyond the window", Channel::kInputs,
         Encoded(Inputs(static_cast<uint8_t>(rogueSlot), next + 5000, 1, 0, &fire)), ParseError::kOutOfWindow},
        {"a join once in", Channel::kSession, Encoded(join), ParseError::kNone},
        {"a pause message", Channel::kSession, Encoded(pauseMessage), ParseError::kNone},
        {"the leave of another machine", Channel::kSession, Encoded(leaveOther), ParseError::kNone},
        {"a digest of no digest's step", Channel::kSession, Encoded(digestOdd), ParseError::kNone},
        {"a digest of a step not confirmed", Channel::kSession, Encoded(digestAhead), ParseError::kNone},
        {"inputs for another machine's seat", Channel::kInputs,
         Encoded(Inputs(static_cast<uint8_t>(honestSlot), next, 1, 0, &fire)), ParseError::kNone},
        {"the host's Escape", Channel::kInputs, Encoded(Inputs(static_cast<uint8_t>(rogueSlot), next, 1, 0, &escape)),
         ParseError::kNone},
        {"a key set that moves like a mouse", Channel::kInputs,
         Encoded(Inputs(static_cast<uint8_t>(rogueSlot), next, 1, 0, &moving)), ParseError::kNone},
        {"steps acknowledged that were never sent", Channel::kInputs,
         Encoded(Inputs(static_cast<uint8_t>(rogueSlot), next, 1, confirmed + 1000, &rest)), ParseError::kNone},
    };
    auto& hostBase = host.Base();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters run on through the whole table, so each case compares with what they held
        // just before its packet.
        const uint64_t refusedBefore = hostBase.Refused().Total(), takenBefore = hostBase.RefusedInputs();
        const uint64_t errorBefore = hostBase.Refused().byError[static_cast<size_t>(c.error)];
        const uint64_t strikes = hostBase.Security().strikes;
        ASSERT_TRUE(sealed.Send(toHost, c.channel, c.packet));
        sealed.Flush();
        // Both kinds of refusal add a strike, so waiting for one works for every case and means
        // the other counters can be read.
        ASSERT_TRUE(PumpUntil([&] { return hostBase.Security().strikes > strikes; }, 200));
        // A packet that fails to parse is counted under its error. One that parses but is not
        // accepted goes to RefusedInputs instead, even when it is a join or a pause, and leaves
        // the parse total alone.
        if (c.error == ParseError::kNone) {
            EXPECT_EQ(hostBase.RefusedInputs(), takenBefore + 1);
            EXPECT_EQ(hostBase.Refused().Total(), refusedBefore);
        } else {
            EXPECT_EQ(hostBase.Refused().byError[static_cast<size_t>(c.error)], errorBefore + 1);
        }
        // The strikes come slowly enough to stay in.
        clock.Advance(200);
    }
    // Nothing of it made its way into the game.
    ASSERT_TRUE(Play(300));
    EXPECT_EQ(host.ran, honest.ran);
    // The record with Escape in it was sent for the rogue's own seat, so this shows that the
    // command was not let through with the rest.
    for (const cInputRecord& step : host.ran) EXPECT_EQ(step.commands & kCommandEscape, 0);
    // The honest client had nothing to refuse, so the host passed none of the bad packets on to
    // it.
    EXPECT_EQ(honest.Base().Refused().Total() + honest.Base().RefusedInputs(), 0u);

    // A flood of them: the machine is dropped, the others play on.
    const uint64_t dropped = hostBase.Security().peersDropped;
    const std::vector<uint8_t> unknown = {0xEE};
    // All forty go out without the clock moving, unlike the cases above with 200 ms after each, so
    // the strikes pile up faster than they are forgiven.
    for (int i = 0; i < 40; ++i) sealed.Send(toHost, Channel::kSession, unknown);
    sealed.Flush();
    rogue.stopped = true;
    ASSERT_TRUE(PumpUntil([&] { return hostBase.Security().peersDropped > dropped; }, 200));
    EXPECT_TRUE(Play(600));
    EXPECT_EQ(host.ran, honest.ran);
}

}  // namespace
}  // namespace online_test
