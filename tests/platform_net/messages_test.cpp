// The session's messages: each one's packet reads back as the same message,
// and a packet that breaks any rule is refused with its reason.

#include <gtest/gtest.h>

#include <string>

#include "platform/net/messages.h"

namespace {

using namespace platform::net;

// Encodes sample messages, parses the packets under given rules and compares, then feeds the
// parser packets that each break one rule. Sample supplies a filled-in message of any type;
// Packet, Edited, Cut and Appended turn it into damaged bytes for the table of refusals. The rules
// say who sent the packet, on which channel, and which window of steps is acceptable. Texts and
// records in a message are views, so the strings or packet they point into must outlive it.
std::span<const uint8_t> View(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Picks the channel that belongs to the type, so a test using these rules is not stopped by the
// channel check. The step window keeps its defaults until the caller sets it.
ParseRules From(Sender sender, MessageType type) {
    ParseRules rules;
    rules.from = sender;
    rules.channel = ChannelOf(type);
    return rules;
}

// Encodes, reads back, encodes again: the same packet both times. What is
// read points into the packet, which the caller keeps.
void RoundTrip(const Message& message, Sender sender, Message& read, std::vector<uint8_t>& packet,
               ParseRules rules = {}) {
    std::vector<uint8_t> again;
    EncodeMessage(message, packet);
    // Sender and channel are overwritten, while the step window the caller passed in stays as it
    // was.
    rules.from = sender;
    rules.channel = ChannelOf(message.type);
    EXPECT_EQ(ParseMessage(packet, rules, read), ParseError::kNone) << static_cast<int>(message.type);
    EncodeMessage(read, again);
    // Comparing whole packets also covers fields that the tests do not look at one by one.
    EXPECT_EQ(packet, again);
}

const std::string kDigest(32, '\x5a');
const std::string kSetup = "LEVEL\nbytes of the setup record\n";
// Two records of equal length that differ in one byte, so that a change between them can be
// encoded without length bytes.
const uint8_t kKeys[] = {0x11, 0x12}, kOtherKeys[] = {0x13, 0x12};
const uint8_t kMouse[] = {0x40, 0xFE, 0x03, 0x01, 0x00, 0x00};

// Fills in the parts of all message types whatever the type asked for, so a test can switch or
// alter parts freely. The views point to constants of this file and to literals, and so remain
// valid after the return.
Message Sample(MessageType type) {
    Message m;
    m.type = type;
    m.join.program = "0.1.0";
    m.join.dataDigest = View(kDigest);
    m.join.participantCount = 2;
    m.join.participants[0] = {"Tavik", 1};
    m.join.participants[1] = {"Sorla", 2};
    m.joinRefused.text = "The host plays with other data: WATER.KQS differs";
    m.setup.record = View(kSetup);
    m.start = {0, 3};
    m.pause = {true, 1234, 2, "Mirel"};
    m.status.phase = Phase::kLobby;
    m.status.you = 1;
    m.status.inputDelay = 2;
    m.status.machineCount = 3;
    // Machine numbers rise but may leave gaps: 0, 1, 4. Machine 4 is a watcher and may hold no
    // seat, and there is no machine 9; the table of bad packets relies on both.
    m.status.machines[0] = {0, false, 0, "host"};
    m.status.machines[1] = {1, false, 48, "attic"};
    m.status.machines[2] = {4, true, 120, "watcher"};
    m.status.seatCount = 2;
    m.status.seats[0] = {0, 0, 1, "Tavik"};
    m.status.seats[1] = {3, 1, 4, "Mirel"};
    m.leave = {LeaveReason::kDropped, 3};
    // In hex 36000 is 0x8CA0. A packet carries only these low 16 bits, as the bytes A0 8C, which
    // reappear in the packets written out by hand.
    m.inputs.firstStep = 36000;
    m.inputs.stepCount = 9;
    m.inputs.ackedThrough = 35990;
    m.inputs.groupCount = 2;
    m.inputs.groups[0].slot = 0;
    m.inputs.groups[1].slot = 3;
    for (size_t s = 0; s < 9; ++s) {
        // The first group changes once, at step 4, so it needs just two records written. The
        // second has lengths 6, 1, 2, 6, 1, 2 and so on, so no step repeats the one before and the
        // lengths must be written.
        m.inputs.groups[0].records[s] = s < 4 ? std::span(kKeys) : std::span(kOtherKeys);
        m.inputs.groups[1].records[s] = s % 3 == 0 ? std::span(kMouse) : std::span(kMouse).first(s % 3);
    }
    m.digest = {36000, 0x0123456789ABCDEFull};
    m.ping.stamp = 0xFEDCBA98;
    return m;
}

TEST(Messages, EachReadsBackAsWritten) {
    // Both are reused throughout. What was read points into the packet, so the checks on one
    // message have to come before the next RoundTrip.
    Message read;
    std::vector<uint8_t> packet;
    RoundTrip(Sample(MessageType::kJoin), Sender::kClient, read, packet);
    EXPECT_EQ(read.join.program, "0.1.0");
    EXPECT_EQ(read.join.participantCount, 2);
    EXPECT_EQ(read.join.participants[1].name, "Sorla");
    EXPECT_EQ(read.join.participants[1].controller, 2);

    RoundTrip(Sample(MessageType::kJoinRefused), Sender::kHost, read, packet);
    EXPECT_EQ(read.joinRefused.text, Sample(MessageType::kJoinRefused).joinRefused.text);

    RoundTrip(Sample(MessageType::kSetup), Sender::kHost, read, packet);
    EXPECT_TRUE(std::ranges::equal(read.setup.record, View(kSetup)));

    RoundTrip(Sample(MessageType::kStart), Sender::kHost, read, packet);
    EXPECT_EQ(read.start.inputDelay, 3);

    RoundTrip(Sample(MessageType::kPause), Sender::kClient, read, packet);
    EXPECT_EQ(read.pause.step, 1234u);
    EXPECT_EQ(read.pause.who, "Mirel");

    RoundTrip(Sample(MessageType::kStatus), Sender::kHost, read, packet);
    EXPECT_EQ(read.status.machines[2].roundTripMs, 120);
    EXPECT_TRUE(read.status.machines[2].watcher);
    EXPECT_EQ(read.status.seats[1].name, "Mirel");

    RoundTrip(Sample(MessageType::kLeave), Sender::kHost, read, packet);
    EXPECT_EQ(read.leave.reason, LeaveReason::kDropped);

    RoundTrip(Sample(MessageType::kDigest), Sender::kClient, read, packet);
    EXPECT_EQ(read.digest.digest, 0x0123456789ABCDEFull);

    RoundTrip(Sample(MessageType::kPing), Sender::kClient, read, packet);
    RoundTrip(Sample(MessageType::kPong), Sender::kHost, read, packet);
    EXPECT_EQ(read.ping.stamp, 0xFEDCBA98u);
}

TEST(Messages, InputsKeepEveryRecordAndWidenTheStepInTheWindow) {
    const Message sample = Sample(MessageType::kInputs);
    ParseRules window = From(Sender::kHost, MessageType::kInputs);
    // The window decides which full step the 16 bits in the packet stand for, here the one between
    // 35990 and 36100.
    window.lowestStep = 35990;
    window.highestStep = 36100;
    Message read;
    std::vector<uint8_t> packet;
    RoundTrip(sample, Sender::kHost, read, packet, window);
    EXPECT_EQ(read.inputs.firstStep, 36000u);
    EXPECT_EQ(read.inputs.ackedThrough, 35990u);
    for (size_t g = 0; g < 2; ++g)
        for (size_t s = 0; s < 9; ++s)
            EXPECT_TRUE(std::ranges::equal(read.inputs.groups[g].records[s], sample.inputs.groups[g].records[s]));
    // Repeated records cost a bit, and records of one length no length
    // bytes: 9 steps of keys with one change.
    Message keysOnly = sample;
    keysOnly.inputs.groupCount = 1;
    std::vector<uint8_t> small;
    EncodeMessage(keysOnly, small);
    // One byte of type, two of step, one of ack and one for step and group counts, then the group:
    // one byte of slot and length, two of mask for nine steps, and two records of two bytes. That
    // makes 12 bytes.
    EXPECT_EQ(small.size(), 1 + 2 + 1 + 1 + (1 + 2 + 2 + 2));
    // The same low bits in a window 65536 steps on are another step.
    window.lowestStep += 65536;
    window.highestStep += 65536;
    // The packet is unchanged; with the window moved on by 65536, the same bits now read as step
    // 101536.
    ASSERT_EQ(ParseMessage(packet, window, read), ParseError::kNone);
    EXPECT_EQ(read.inputs.firstStep, 36000u + 65536);
}

// The change is applied before encoding. EncodeMessage writes the altered values as they are, so
// it is the parser's check that gets tested.
std::vector<uint8_t> Packet(MessageType type, void (*change)(Message&) = nullptr) {
    Message m = Sample(type);
    if (change) change(m);
    std::vector<uint8_t> packet;
    EncodeMessage(m, packet);
    return packet;
}

std::vector<uint8_t> Edited(std::vector<uint8_t> packet, size_t at, uint8_t value) {
    // An offset beyond the packet throws instead of writing past its end, which shows up a table
    // entry that no longer fits the layout.
    packet.at(at) = value;
    return packet;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> packet, size_t less) {
    // Must not take off more bytes than there are, or the unsigned size would wrap round.
    packet.resize(packet.size() - less);
    return packet;
}

std::vector<uint8_t> Appended(std::vector<uint8_t> packet, uint8_t byte) {
    packet.push_back(byte);
    return packet;
}

struct BadPacket {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char* name;
    std::vector<uint8_t> packet;
    Sender from;
    ParseError error;
    // Entries for inputs, ping and pong name the other channel, except where the wrong channel is
    // the point.
    Channel channel = Channel::kSession;
};

class BadPackets : public ::testing::TestWithParam<BadPacket> {};

TEST_P(BadPackets, AreRefusedWithTheirReason) {
    const BadPacket& bad = GetParam();
    ParseRules rules;
    rules.from = bad.from;
    rules.channel = bad.channel;
    // One window serves the whole table. Nine steps from 36095 end at 36103 and run past it, while
    // 35980 lies before it.
    rules.lowestStep = 35990;
    rules.highestStep = 36100;
    Message read;
    EXPECT_EQ(ParseMessage(bad.packet, rules, read), bad.error) << DescribeParseError(bad.error);
}

// A join whose first name is the given text.
std::vector<uint8_t> JoinNamed(const std::string& name) {
    static std::string kept;
    // The text has to stay in place until EncodeMessage has put it into the packet.
    kept = name;
    Message m = Sample(MessageType::kJoin);
    m.join.participants[0].name = kept;
    std::vector<uint8_t> packet;
    EncodeMessage(m, packet);
    return packet;
}

constexpr Channel kIn = Channel::kInputs;
using E = ParseError;
using T = MessageType;

// Edited offsets follow the samples' layout. In the join, 1 byte of type, 6 of program and 33 of
// digest put the watcher flag at 40 and the participant count at 41. In the inputs, byte 5 holds
// slot and length and bytes 6 and 7 the mask, whose set bits mean "same as the step before": 0xEE
// and 0x01 for the sample. So 0xEF makes the first step repeat nothing, and 0x03 marks a tenth
// step. Byte 15 is the second group's first record length. The setup length 0x81 0x80 0x40 is
// 1048577, one over 1 MiB.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPackets,
    ::testing::Values(
        BadPacket{"Empty", {}, Sender::kClient, E::kEmpty},
        BadPacket{"TypeZero", {0}, Sender::kClient, E::kUnknownType},
        BadPacket{"TypeBeyondTheLast", {12, 0, 0}, Sender::kClient, E::kUnknownType},
        BadPacket{"InputsOnTheSessionChannel", Packet(T::kInputs), Sender::kClient, E::kWrongChannel},
        BadPacket{"SetupOnTheInputsChannel", Packet(T::kSetup), Sender::kHost, E::kWrongChannel, kIn},
        BadPacket{"JoinFromTheHost", Packet(T::kJoin), Sender::kHost, E::kWrongSender},
        BadPacket{"SetupFromAClient", Packet(T::kSetup), Sender::kClient, E::kWrongSender},
        BadPacket{"StatusFromAClient", Packet(T::kStatus), Sender::kClient, E::kWrongSender},
        BadPacket{"JoinCutShort", Cut(Packet(T::kJoin), 1), Sender::kClient, E::kCutShort},
        BadPacket{"JoinWithAByteOver", Appended(Packet(T::kJoin), 0), Sender::kClient, E::kTrailingBytes},
        BadPacket{"JoinWithNineParticipants",
                  Edited(Packet(T::kJoin), 1 + 6 + 33 + 1, 9), Sender::kClient, E::kBadValue},
        BadPacket{"JoinAsWatcherWithParticipants",
                  Edited(Packet(T::kJoin), 1 + 6 + 33, 1), Sender::kClient, E::kBadValue},
        BadPacket{"JoinWithAnEmptyName", JoinNamed(""), Sender::kClient, E::kBadValue},
        BadPacket{"JoinWithANameTooLong", JoinNamed(std::string(33, 'a')), Sender::kClient, E::kBadValue},
        BadPacket{"JoinWithAControlCharacter", JoinNamed("Ta\nvik"), Sender::kClient, E::kBadValue},
        BadPacket{"SetupLongerThanItsPacket", Cut(Packet(T::kSetup), 1), Sender::kHost, E::kCutShort},
        BadPacket{"SetupOfZeroBytes", {3, 0}, Sender::kHost, E::kBadValue},
        BadPacket{"SetupOverTheCap", {3, 0x81, 0x80, 0x40}, Sender::kHost, E::kBadValue},
        BadPacket{"NumberNotInItsShortestForm", {4, 0x80, 0x00, 3}, Sender::kHost, E::kBadValue},
        BadPacket{"NumberOverThirtyTwoBits", {4, 0x80, 0x80, 0x80, 0x80, 0x10, 3}, Sender::kHost, E::kBadValue},
        BadPacket{"StartWithNoDelay", {4, 0, 0}, Sender::kHost, E::kBadValue},
        BadPacket{"StartWithDelayOverTen", {4, 0, 11}, Sender::kHost, E::kBadValue},
        BadPacket{"PauseFlagsBeyondTheFirstBit", Edited(Packet(T::kPause), 1, 2), Sender::kClient, E::kBadValue},
        BadPacket{"StatusSeatOnAWatcher",
                  Packet(T::kStatus, [](Message& m) { m.status.seats[1].machine = 4; }), Sender::kHost, E::kBadValue},
        BadPacket{"StatusSeatOnNoMachine",
                  Packet(T::kStatus, [](Message& m) { m.status.seats[1].machine = 9; }), Sender::kHost, E::kBadValue},
        BadPacket{"StatusSeatsTwiceTheSame",
                  Packet(T::kStatus, [](Message& m) { m.status.seats[1].slot = 0; }), Sender::kHost, E::kBadValue},
        BadPacket{"StatusMachinesOutOfOrder",
                  Packet(T::kStatus, [](Message& m) { m.status.machines[2].number = 1; }), Sender::kHost, E::kBadValue},
        BadPacket{"LeaveForAnUnknownReason", {7, 3, 0}, Sender::kHost, E::kBadValue},
        BadPacket{"LeaveOfMachineSixteen", {7, 0, 16}, Sender::kHost, E::kBadValue},
        BadPacket{"DigestCutShort", Cut(Packet(T::kDigest), 1), Sender::kClient, E::kCutShort},
        BadPacket{"PingCutShort", {10, 1, 2, 3}, Sender::kClient, E::kCutShort, kIn},
        BadPacket{"PongWithAByteOver", {11, 1, 2, 3, 4, 5}, Sender::kClient, E::kTrailingBytes, kIn},
        // inputs: type, step (2), ack, steps, groups, then slot and mask
        BadPacket{"InputsBeforeTheWindow",
                  Packet(T::kInputs, [](Message& m) { m.inputs.firstStep = 35980; }), Sender::kHost, E::kOutOfWindow, kIn},
        BadPacket{"InputsRunningPastTheWindow",
                  Packet(T::kInputs, [](Message& m) { m.inputs.firstStep = 36095; }), Sender::kHost, E::kOutOfWindow, kIn},
        BadPacket{"InputsGroupsWithoutSteps", {8, 0xA0, 0x8C, 0, 0x20}, Sender::kHost, E::kBadValue, kIn},
        BadPacket{"InputsRecordsOfOneLengthOverSixteen", Edited(Packet(T::kInputs), 5, 18 << 3), Sender::kHost,
                  E::kBadValue, kIn},
        BadPacket{"InputsLengthsWrittenThoughTheyAreOne", {8, 0xA0, 0x8C, 0, 2, 1, 0, 1, 'a', 1, 'b'}, Sender::kHost,
                  E::kBadValue, kIn},
        BadPacket{"InputsSlotsOutOfOrder",
                  Packet(T::kInputs, [](Message& m) { m.inputs.groups[1].slot = 0; }), Sender::kHost, E::kBadValue, kIn},
        BadPacket{"InputsFirstStepSameAsNothing", Edited(Packet(T::kInputs), 6, 0xEF), Sender::kHost, E::kBadValue, kIn},
        BadPacket{"InputsMaskBitsPastTheLastStep", Edited(Packet(T::kInputs), 7, 0x03), Sender::kHost, E::kBadValue, kIn},
        BadPacket{"InputsRecordOverSixteenBytes", Edited(Packet(T::kInputs), 15, 17), Sender::kHost, E::kBadValue, kIn},
        BadPacket{"InputsRecordCutShort", Cut(Packet(T::kInputs), 1), Sender::kHost, E::kCutShort, kIn},
        BadPacket{"InputsOfAStepOutsideTheWindow", {8, 0, 0, 1, 0, 0}, Sender::kHost, E::kOutOfWindow, kIn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Messages, RecordsOfDifferentLengthsCarryTheirLengths) {
    // Read in order: type 8, step 0x8CA0, ack 0 steps away, two steps of one group, slot 1 with no
    // common length, a mask without repeats, then 'a' with length 1 and 'bc' with length 2.
    const std::vector<uint8_t> packet = {8, 0xA0, 0x8C, 0, 2, 1, 0, 1, 'a', 2, 'b', 'c'};
    ParseRules rules = From(Sender::kClient, MessageType::kInputs);
    rules.lowestStep = 36000;
    rules.highestStep = 36010;
    Message read;
    ASSERT_EQ(ParseMessage(packet, rules, read), ParseError::kNone);
    EXPECT_EQ(read.inputs.groups[0].slot, 1);
    EXPECT_EQ(read.inputs.groups[0].records[1].size(), 2u);
    std::vector<uint8_t> again;
    EncodeMessage(read, again);
    // Coming out the same shows that the encoder also chooses the form with lengths when they
    // differ.
    EXPECT_EQ(again, packet);
}

TEST(Messages, AnAckBelowStepZeroIsRefused) {
    Message m = Sample(MessageType::kInputs);
    m.inputs.firstStep = 5;
    m.inputs.ackedThrough = 0;
    std::vector<uint8_t> packet;
    EncodeMessage(m, packet);
    // The ack is stored as a distance from the first step. The encoder wrote 9, for -5 and so step
    // 0; 11 means -6, and 5 - 6 is -1.
    packet[3] = 11;  // zigzag of -6
    ParseRules rules = From(Sender::kHost, MessageType::kInputs);
    // Steps 5 to 13 lie inside this window, so the ack is all that can be refused.
    rules.lowestStep = 0;
    rules.highestStep = 100;
    Message read;
    EXPECT_EQ(ParseMessage(packet, rules, read), ParseError::kBadValue);
}

TEST(Messages, TheCountersAddUpTheRefusals) {
    ParseCounters counters;
    counters.Count(ParseError::kBadValue);
    counters.Count(ParseError::kBadValue);
    counters.Count(ParseError::kEmpty);
    // The counts are indexed by the error's own value, and Total adds them up over the different
    // errors: 2 + 1 = 3.
    EXPECT_EQ(counters.byError[static_cast<size_t>(ParseError::kBadValue)], 2u);
    EXPECT_EQ(counters.Total(), 3u);
}

}  // namespace
