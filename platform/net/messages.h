#pragma once
// The messages of a network game and their packets. Every packet is one
// message: a type byte, then its fields (see wire.h for the integers).
// Reading is strict: a packet is taken only when every size, count, step
// and value lies within its limits, names and texts hold no control
// characters, numbers are in their shortest form and nothing is left over;
// so each message has one packet only, which EncodeMessage writes. What is
// read points into the packet's bytes (names, the setup record, input
// records): it holds while they do, and reading allocates nothing.
//
// Inputs travel on the inputs channel with pings and pongs; everything else
// on the session channel. Join comes only from clients; join refused,
// setup, start and status only from the host.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/net/transport.h"

namespace platform::net {

constexpr size_t kMaxParticipants = 8;  // player slots of a game
constexpr size_t kMaxMachines = 16;     // the players' machines and the watchers'
constexpr size_t kMaxInputWindow = 31;  // steps in one inputs message
constexpr size_t kMaxRecordBytes = 16;  // one participant's record of one step
constexpr size_t kMaxNameBytes = 32;
constexpr size_t kMaxTextBytes = 240;
constexpr size_t kMaxProgramBytes = 32;
constexpr size_t kMaxDataDigestBytes = 64;
constexpr size_t kMaxSetupBytes = size_t{1} << 20;
constexpr uint8_t kMaxControllerKind = 15;
constexpr uint8_t kMaxInputDelay = 10;

// The largest packets of each direction, sealing included: what the host's
// and the client's transports accept.
constexpr size_t kMaxClientPacketBytes = 4096;
constexpr size_t kMaxHostPacketBytes = kMaxSetupBytes + 64;

// A host's transport: the other machines, and a few more in their
// handshake; small packets only. A client's: its host alone, whose setup
// record is the one large packet.
TransportLimits HostTransportLimits();
TransportLimits ClientTransportLimits();

enum class MessageType : uint8_t {
    kJoin = 1,
    kJoinRefused,
    kSetup,
    kStart,
    kPause,
    kStatus,
    kLeave,
    kInputs,
    kDigest,
    kPing,
    kPong,
};

Channel ChannelOf(MessageType type);

enum class Sender : uint8_t { kHost, kClient };

struct Participant {
    std::string_view name;
    uint8_t controller = 0;  // the kind of controller, 0..kMaxControllerKind
};

// A client asks to join: what it runs, on which data, with whom.
struct JoinMessage {
    std::string_view program;                // the program's version
    std::span<const uint8_t> dataDigest;     // of its data folder
    bool watcher = false;                    // watchers bring no participants
    uint8_t participantCount = 0;
    std::array<Participant, kMaxParticipants> participants;
};

struct JoinRefusedMessage {
    std::string_view text;  // names what differs
};

// The game's setup record, level included, as the host decided it.
struct SetupMessage {
    std::span<const uint8_t> record;
};

struct StartMessage {
    uint32_t firstStep = 0;
    uint8_t inputDelay = 1;  // 1..kMaxInputDelay steps
};

struct PauseMessage {
    bool paused = true;
    uint32_t step = 0;
    uint8_t machine = 0;
    std::string_view who;  // the name of who paused or went on
};

enum class Phase : uint8_t { kLobby, kStarting, kPlaying, kPaused, kEnded };

struct MachineEntry {
    uint8_t number = 0;  // below kMaxMachines; the host is 0
    bool watcher = false;
    uint16_t roundTripMs = 0;
    std::string_view name;
};

struct SeatEntry {
    uint8_t slot = 0;     // the player slot, below kMaxParticipants
    uint8_t machine = 0;  // a listed machine that is no watcher
    uint8_t controller = 0;
    std::string_view name;
};

// The lobby as the host sees it, sent to each machine.
struct StatusMessage {
    Phase phase = Phase::kLobby;
    uint8_t you = 0;  // the receiving machine's number
    uint8_t inputDelay = 1;
    uint8_t machineCount = 0;  // in increasing numbers
    std::array<MachineEntry, kMaxMachines> machines;
    uint8_t seatCount = 0;  // in increasing slots
    std::array<SeatEntry, kMaxParticipants> seats;
};

enum class LeaveReason : uint8_t { kLeft, kEnded, kDropped };

struct LeaveMessage {
    LeaveReason reason = LeaveReason::kLeft;
    uint8_t machine = 0;
};

// One participant's records of consecutive steps. They may differ in
// length.
struct InputGroup {
    uint8_t slot = 0;
    std::array<std::span<const uint8_t>, kMaxInputWindow> records;
};

// The records of the steps firstStep .. firstStep + stepCount - 1 for each
// group, with the sender's acknowledgement: it has every step below
// ackedThrough from the receiver. A message without steps has no groups,
// and one with steps has groups. Sent sixty times a second, every byte
// counts:
//   type | firstStep's low 16 bits | ackedThrough - firstStep, zigzag |
//   stepCount + 32 × (groupCount - 1), or 0 | groups in increasing slots:
//   slot + 8 × (records' length + 1), or slot alone when their lengths
//   differ | one bit a step (lowest first): same record as the step
//   before | each record not the same: its length byte when the lengths
//   differ, its bytes
// The reader widens the step to the one in its window of steps.
struct InputsMessage {
    uint32_t firstStep = 0;
    uint8_t stepCount = 0;
    uint32_t ackedThrough = 0;
    uint8_t groupCount = 0;
    std::array<InputGroup, kMaxParticipants> groups;
};

struct DigestMessage {
    uint32_t step = 0;
    uint64_t digest = 0;
};

// A ping's stamp is the sender's clock; the pong sends it back.
struct PingMessage {
    uint32_t stamp = 0;
};

struct Message {
    MessageType type = MessageType::kPing;
    JoinMessage join;
    JoinRefusedMessage joinRefused;
    SetupMessage setup;
    StartMessage start;
    PauseMessage pause;
    StatusMessage status;
    LeaveMessage leave;
    InputsMessage inputs;
    DigestMessage digest;
    PingMessage ping;  // a pong's too
};

// What the reader expects of a packet.
struct ParseRules {
    Channel channel = Channel::kSession;
    Sender from = Sender::kClient;
    // The steps an inputs message may hold; at most 65536 of them count.
    // Records this end has already come again while its acknowledgement is
    // on the way, so the window reaches back a round trip's steps or more.
    uint32_t lowestStep = 0;
    uint32_t highestStep = 0xFFFFFFFF;
};

enum class ParseError : uint8_t {
    kNone,
    kEmpty,
    kUnknownType,
    kWrongChannel,
    kWrongSender,
    kCutShort,
    kBadValue,       // a size, count or value beyond its limit
    kOutOfWindow,    // steps outside the reader's window
    kTrailingBytes,
};
constexpr size_t kParseErrorCount = 9;

const char* DescribeParseError(ParseError error);

ParseError ParseMessage(std::span<const uint8_t> packet, const ParseRules& rules, Message& message);

// Writes the message of message.type in place of what out held. The message
// must be one that ParseMessage would take.
void EncodeMessage(const Message& message, std::vector<uint8_t>& out);

// The refused packets by reason: what the session counts.
struct ParseCounters {
    std::array<uint64_t, kParseErrorCount> byError{};
    void Count(ParseError error) { ++byError[static_cast<size_t>(error)]; }
    uint64_t Total() const;
};

}  // namespace platform::net
