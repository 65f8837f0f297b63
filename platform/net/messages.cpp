/*
 * Turns messages into packet bytes and back. ParseMessage takes the type from the first byte,
 * refuses a message from the wrong channel or side, and hands the rest to the reader for that
 * type. EncodeMessage writes the same fields in the same order, so a reader and its writer must
 * change together. The readers share one Reading, which keeps the reason of the first step that
 * failed. Texts, records and other byte ranges in a parsed message are views, not copies, so the
 * bytes behind them must outlive its use.
 */
#include "platform/net/messages.h"

#include <algorithm>
#include <numeric>

#include "platform/net/wire.h"

namespace platform::net {

namespace {

// Refuses only control bytes and 0x7F; bytes from 0x80 up pass, so UTF-8 text gets through.
// Without the cast, a signed char would make those negative and thus below 0x20.
bool Printable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Reading goes on while every step holds; the first that fails says why.
class Reading {
public:
    explicit Reading(std::span<const uint8_t> bytes) : in(bytes) {}

    ByteReader in;
    ParseError error = ParseError::kNone;

    // Keeps the first reason, and returns false so that a reader can record the failure and leave
    // in one expression.
    bool Fail(ParseError why) {
        if (error == ParseError::kNone) error = why;
        return false;
    }
    bool U8(uint8_t& value, uint8_t max) {
        if (!in.U8(value)) return Fail(ParseError::kCutShort);
        return value <= max || Fail(ParseError::kBadValue);
    }
    bool Flags(bool& flag) {
        uint8_t value = 0;
        if (!U8(value, 1)) return false;
        flag = value != 0;
        return true;
    }
    bool Step(uint32_t& step) {
        uint64_t value = 0;
        // Number only says true or false, so an empty rest is asked about first to be reported as
        // kCutShort; any other failure counts as a bad value.
        if (in.Left() == 0) return Fail(ParseError::kCutShort);
        if (!in.Number(value, 0xFFFFFFFF)) return Fail(ParseError::kBadValue);
        step = static_cast<uint32_t>(value);
        return true;
    }
    // A name or text of 1..max printable bytes (0..max when it may be empty).
    bool Text(size_t max, std::string_view& text, bool mayBeEmpty = false) {
        uint8_t length = 0;
        if (!in.U8(length)) return Fail(ParseError::kCutShort);
        if (length > max || (length == 0 && !mayBeEmpty)) return Fail(ParseError::kBadValue);
        std::span<const uint8_t> bytes;
        if (!in.Bytes(length, bytes)) return Fail(ParseError::kCutShort);
        text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return Printable(text) || Fail(ParseError::kBadValue);
    }
};

bool ReadJoin(Reading& r, JoinMessage& m) {
    uint8_t digestLength = 0, count = 0;
    if (!r.Text(kMaxProgramBytes, m.program) || !r.U8(digestLength, kMaxDataDigestBytes)) return false;
    if (!r.in.Bytes(digestLength, m.dataDigest)) return r.Fail(ParseError::kCutShort);
    if (!r.Flags(m.watcher) || !r.U8(count, kMaxParticipants)) return false;
    // A watcher brings no participants and anyone else at least one; a mismatch either way fails
    // here.
    if (m.watcher != (count == 0)) return r.Fail(ParseError::kBadValue);
    m.participantCount = count;
    for (size_t i = 0; i < count; ++i) {
        Participant& p = m.participants[i];
        if (!r.U8(p.controller, kMaxControllerKind) || !r.Text(kMaxNameBytes, p.name)) return false;
    }
    return true;
}

void WriteJoin(ByteWriter& w, const JoinMessage& m) {
    w.ShortText(m.program);
    w.U8(static_cast<uint8_t>(m.dataDigest.size()));
    w.Bytes(m.dataDigest);
    w.U8(m.watcher ? 1 : 0);
    w.U8(m.participantCount);
    for (size_t i = 0; i < m.participantCount; ++i) {
        w.U8(m.participants[i].controller);
        w.ShortText(m.participants[i].name);
    }
}

bool ReadSetup(Reading& r, SetupMessage& m) {
    uint64_t length = 0;
    if (r.in.Left() == 0) return r.Fail(ParseError::kCutShort);
    if (!r.in.Number(length, kMaxSetupBytes) || length == 0) return r.Fail(ParseError::kBadValue);
    if (!r.in.Bytes(static_cast<size_t>(length), m.record)) return r.Fail(ParseError::kCutShort);
    return true;
}

bool ReadStart(Reading& r, StartMessage& m) {
    if (!r.Step(m.firstStep) || !r.U8(m.inputDelay, kMaxInputDelay)) return false;
    // U8 checks only the upper limit, so the lower one is checked here: the delay runs from 1 to
    // kMaxInputDelay.
    return m.inputDelay >= 1 || r.Fail(ParseError::kBadValue);
}

bool ReadPause(Reading& r, PauseMessage& m) {
    // The order of the operands is the wire order, since each reads on where the one before
    // stopped; WritePause must keep the same order.
    return r.Flags(m.paused) && r.Step(m.step) && r.U8(m.machine, kMaxMachines - 1) && r.Text(kMaxNameBytes, m.who);
}

void WritePause(ByteWriter& w, const PauseMessage& m) {
    w.U8(m.paused ? 1 : 0);
    w.Number(m.step);
    w.U8(m.machine);
    w.ShortText(m.who);
}

bool ReadStatus(Reading& r, StatusMessage& m) {
    uint8_t phase = 0;
    if (!r.U8(phase, static_cast<uint8_t>(Phase::kEnded)) || !r.U8(m.you, kMaxMachines - 1) ||
        !r.U8(m.inputDelay, kMaxInputDelay) || !r.U8(m.machineCount, kMaxMachines))
        return false;
    m.phase = static_cast<Phase>(phase);
    if (m.inputDelay == 0) return r.Fail(ParseError::kBadValue);
    for (size_t i = 0; i < m.machineCount; ++i) {
        MachineEntry& e = m.machines[i];
        if (!r.U8(e.number, kMaxMachines - 1)) return false;
        // Strictly rising numbers rule out a machine listed twice: 0, 2, 2 fails at the third
        // entry.
        if (i > 0 && e.number <= m.machines[i - 1].number) return r.Fail(ParseError::kBadValue);
        if (!r.Flags(e.watcher)) return false;
        if (!r.in.U16(e.roundTripMs)) return r.Fail(ParseError::kCutShort);
        if (!r.Text(kMaxNameBytes, e.name)) return false;
    }
    // True only for a listed machine that isn't a watcher, so a seat can't belong to an unknown
    // machine or to one that only watches. This is why the machines come before the seats in the
    // packet.
    const auto listed = [&m](uint8_t machine) {
        for (size_t i = 0; i < m.machineCount; ++i)
            if (m.machines[i].number == machine) return !m.machines[i].watcher;
        return false;
    };
    if (!r.U8(m.seatCount, kMaxParticipants)) return false;
    for (size_t i = 0; i < m.seatCount; ++i) {
        SeatEntry& s = m.seats[i];
        if (!r.U8(s.slot, kMaxParticipants - 1) || !r.U8(s.machine, kMaxMachines - 1)) return false;
        if ((i > 0 && s.slot <= m.seats[i - 1].slot) || !listed(s.machine)) return r.Fail(ParseError::kBadValue);
        if (!r.U8(s.controller, kMaxControllerKind) || !r.Text(kMaxNameBytes, s.name)) return false;
    }
    return true;
}

void WriteStatus(ByteWriter& w, const StatusMessage& m) {
    w.U8(static_cast<uint8_t>(m.phase));
    w.U8(m.you);
    w.U8(m.inputDelay);
    w.U8(m.machineCount);
    for (size_t i = 0; i < m.machineCount; ++i) {
        const MachineEntry& e = m.machines[i];
        w.U8(e.number);
        w.U8(e.watcher ? 1 : 0);
        w.U16(e.roundTripMs);
        w.ShortText(e.name);
    }
    w.U8(m.seatCount);
    for (size_t i = 0; i < m.seatCount; ++i) {
        const SeatEntry& s = m.seats[i];
        w.U8(s.slot);
        w.U8(s.machine);
        w.U8(s.controller);
        w.ShortText(s.name);
    }
}

// Folds the sign into the lowest bit, so that small differences of either sign become small
// numbers: 0, -1, 1, -2 become 0, 1, 2, 3. For a negative value, value >> 63 is all ones and flips
// the shifted bits.
uint64_t Zigzag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
int64_t Unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

// Reads a run of steps for one or more slots. Each group has a head byte, a mask of the steps that
// repeat the one before, and the records that don't. Mask and length form must be the ones
// WriteInputs would choose; other ways to say the same are refused.
bool ReadInputs(Reading& r, const ParseRules& rules, InputsMessage& m) {
    uint16_t low = 0;
    uint64_t ack = 0;
    uint8_t counts = 0;
    if (!r.in.U16(low)) return r.Fail(ParseError::kCutShort);
    if (r.in.Left() == 0) return r.Fail(ParseError::kCutShort);
    // Two 32-bit steps differ by less than 2^32 either way, so the zigzag of the difference stays
    // under 2^33.
    if (!r.in.Number(ack, uint64_t{1} << 33)) return r.Fail(ParseError::kBadValue);
    if (!r.U8(counts, 0xFF)) return false;
    // The low five bits are the steps, the top three the groups less one: 38 is 6 steps and 2
    // groups. A packet without steps only acknowledges; it has no groups, and this byte must be 0.
    m.stepCount = counts & 31;
    m.groupCount = m.stepCount ? static_cast<uint8_t>((counts >> 5) + 1) : 0;
    if (m.stepCount == 0 && counts != 0) return r.Fail(ParseError::kBadValue);
    // The step is the one with these low bits in the window.
    const uint32_t lowest = rules.lowestStep;
    // A wider window is cut to 65536 steps, the most that 16 bits can tell apart.
    const uint32_t highest = static_cast<uint32_t>(std::min<uint64_t>(rules.highestStep, uint64_t{lowest} + 0xFFFF));
    if (highest < lowest) return r.Fail(ParseError::kOutOfWindow);
    // With lowest 70000, whose low 16 bits are 4464, a low of 4470 is 6 further on and gives
    // 70006. A low of 4460 wraps to 65532 further on, 135532, which is refused unless the window
    // reaches that far.
    m.firstStep = lowest + static_cast<uint16_t>(low - static_cast<uint16_t>(lowest));
    const uint64_t last = uint64_t{m.firstStep} + (m.stepCount ? m.stepCount - 1 : 0);
    if (m.firstStep > highest || last > highest) return r.Fail(ParseError::kOutOfWindow);
    const int64_t acked = int64_t{m.firstStep} + Unzigzag(ack);
    if (acked < 0 || acked > 0xFFFFFFFF) return r.Fail(ParseError::kBadValue);
    m.ackedThrough = static_cast<uint32_t>(acked);

    // At least 1 inside the loop below, since there are groups only when there are steps; so
    // mask[0] exists.
    const size_t maskBytes = (m.stepCount + 7u) / 8u;
    for (size_t g = 0; g < m.groupCount; ++g) {
        InputGroup& group = m.groups[g];
        uint8_t head = 0;
        if (!r.U8(head, 0xFF)) return false;
        // A head of 50 is slot 2 with length code 6: each record written is 5 bytes long.
        group.slot = head & 7;
        const size_t lengthCode = head >> 3;  // the length + 1 of every record, or 0
        if (lengthCode > kMaxRecordBytes + 1) return r.Fail(ParseError::kBadValue);
        if (g > 0 && group.slot <= m.groups[g - 1].slot) return r.Fail(ParseError::kBadValue);
        std::span<const uint8_t> mask;
        if (!r.in.Bytes(maskBytes, mask)) return r.Fail(ParseError::kCutShort);
        // The first step has nothing before it; bits past the last step are 0.
        if (mask[0] & 1) return r.Fail(ParseError::kBadValue);
        if (m.stepCount % 8 != 0 && mask[maskBytes - 1] >> (m.stepCount % 8) != 0)
            return r.Fail(ParseError::kBadValue);
        bool lengthsDiffer = false;
        for (size_t s = 0; s < m.stepCount; ++s) {
            // A set bit repeats the record before by pointing at the same bytes. Bit 0 was refused
            // above, so s - 1 is in range.
            if (mask[s / 8] >> (s % 8) & 1) {
                group.records[s] = group.records[s - 1];
                continue;
            }
            // With code 0 this wraps to 255, but U8 then replaces it with the record's own length.
            uint8_t length = static_cast<uint8_t>(lengthCode - 1);
            if (lengthCode == 0 && !r.U8(length, kMaxRecordBytes)) return false;
            if (!r.in.Bytes(length, group.records[s])) return r.Fail(ParseError::kCutShort);
            // A record the same as the one before is written as such.
            if (s > 0 && std::ranges::equal(group.records[s], group.records[s - 1]))
                return r.Fail(ParseError::kBadValue);
            // Comparing with the first record is enough: if none differs from it, all have one
            // length. Repeated steps skip this, as the record they repeat was compared already.
            lengthsDiffer |= group.records[s].size() != group.records[0].size();
        }
        // Records of one length are written with it, once.
        if (lengthCode == 0 && !lengthsDiffer) return r.Fail(ParseError::kBadValue);
    }
    return true;
}

// Needs at least one group when there are steps, as the number of groups goes out less one.
void WriteInputs(ByteWriter& w, const InputsMessage& m) {
    w.U16(static_cast<uint16_t>(m.firstStep));
    w.Number(Zigzag(int64_t{m.ackedThrough} - int64_t{m.firstStep}));
    w.U8(m.stepCount ? static_cast<uint8_t>(m.stepCount | (m.groupCount - 1) << 5) : 0);
    for (size_t g = 0; g < m.groupCount && m.stepCount; ++g) {
        const InputGroup& group = m.groups[g];
        const size_t length = group.records[0].size();
        const bool oneLength = std::all_of(group.records.begin(), group.records.begin() + m.stepCount,
                                           [length](const auto& record) { return record.size() == length; });
        // The code is length + 1, which leaves 0 free to say that the lengths differ; records that
        // are all empty give code 1.
        w.U8(static_cast<uint8_t>(group.slot | (oneLength ? (length + 1) << 3 : 0)));
        std::array<uint8_t, (kMaxInputWindow + 7) / 8> mask{};
        // Starts at 1, which leaves bit 0 clear as the reader demands. For records A, A, B, B the
        // bits of steps 1 and 3 are set, and one A and one B are written.
        for (size_t s = 1; s < m.stepCount; ++s)
            if (std::ranges::equal(group.records[s], group.records[s - 1])) mask[s / 8] |= uint8_t(1u << (s % 8));
        w.Bytes(std::span(mask).first((m.stepCount + 7u) / 8u));
        for (size_t s = 0; s < m.stepCount; ++s) {
            if (mask[s / 8] >> (s % 8) & 1) continue;
            if (!oneLength) w.U8(static_cast<uint8_t>(group.records[s].size()));
            w.Bytes(group.records[s]);
        }
    }
}

// A join is the one type that must come from a client, and ParseMessage checks that itself; types
// in neither test may come from both sides.
bool FromHostOnly(MessageType type) {
    return type == MessageType::kJoinRefused || type == MessageType::kSetup || type == MessageType::kStart ||
           type == MessageType::kStatus;
}

}  // namespace

// Inputs, pings and pongs go where a late packet is dropped instead of waited for. A new type
// lands on kSession unless it is listed here.
Channel ChannelOf(MessageType type) {
    switch (type) {
        case MessageType::kInputs:
        case MessageType::kPing:
        case MessageType::kPong:
            return Channel::kInputs;
        default:
            return Channel::kSession;
    }
}

const char* DescribeParseError(ParseError error) {
    switch (error) {
        case ParseError::kNone: return "taken";
        case ParseError::kEmpty: return "empty packet";
        case ParseError::kUnknownType: return "unknown message type";
        case ParseError::kWrongChannel: return "message on the wrong channel";
        case ParseError::kWrongSender: return "message from the wrong side";
        case ParseError::kCutShort: return "message cut short";
        case ParseError::kBadValue: return "value out of its limits";
        case ParseError::kOutOfWindow: return "steps outside the window";
        case ParseError::kTrailingBytes: return "bytes after the message";
    }
    return "unknown";
}

ParseError ParseMessage(std::span<const uint8_t> packet, const ParseRules& rules, Message& message) {
    if (packet.empty()) return ParseError::kEmpty;
    const uint8_t type = packet[0];
    // A new type has to lie between kJoin and kPong, or this range must change with it.
    if (type < static_cast<uint8_t>(MessageType::kJoin) || type > static_cast<uint8_t>(MessageType::kPong))
        return ParseError::kUnknownType;
    message.type = static_cast<MessageType>(type);
    if (ChannelOf(message.type) != rules.channel) return ParseError::kWrongChannel;
    if ((message.type == MessageType::kJoin && rules.from != Sender::kClient) ||
        (FromHostOnly(message.type) && rules.from != Sender::kHost))
        return ParseError::kWrongSender;

    Reading r(packet.subspan(1));
    bool read = false;
    switch (message.type) {
        case MessageType::kJoin: read = ReadJoin(r, message.join); break;
        case MessageType::kJoinRefused: read = r.Text(kMaxTextBytes, message.joinRefused.text); break;
        case MessageType::kSetup: read = ReadSetup(r, message.setup); break;
        case MessageType::kStart: read = ReadStart(r, message.start); break;
        case MessageType::kPause: read = ReadPause(r, message.pause); break;
        case MessageType::kStatus: read = ReadStatus(r, message.status); break;
        case MessageType::kLeave: {
            uint8_t reason = 0;
            read = r.U8(reason, static_cast<uint8_t>(LeaveReason::kDropped)) &&
                   r.U8(message.leave.machine, kMaxMachines - 1);
            message.leave.reason = static_cast<LeaveReason>(reason);
            break;
        }
        case MessageType::kInputs: read = ReadInputs(r, rules, message.inputs); break;
        case MessageType::kDigest:
            read = r.Step(message.digest.step) && (r.in.U64(message.digest.digest) || r.Fail(ParseError::kCutShort));
            break;
        case MessageType::kPing:
        case MessageType::kPong:
            read = r.in.U32(message.ping.stamp) || r.Fail(ParseError::kCutShort);
            break;
    }
    // A failed read doesn't return kNone, even if a reader gave up without calling Fail. After an
    // error the message may be partly filled.
    if (!read) return r.error == ParseError::kNone ? ParseError::kBadValue : r.error;
    return r.in.AtEnd() ? ParseError::kNone : ParseError::kTrailingBytes;
}

// Checks no limits: a caller that breaks a rule of the readers, such as a watcher with
// participants, gets a packet that ParseMessage refuses at the other end.
void EncodeMessage(const Message& message, std::vector<uint8_t>& out) {
    ByteWriter w(out);
    w.U8(static_cast<uint8_t>(message.type));
    switch (message.type) {
        case MessageType::kJoin: WriteJoin(w, message.join); break;
        case MessageType::kJoinRefused: w.ShortText(message.joinRefused.text); break;
        case MessageType::kSetup:
            w.Number(message.setup.record.size());
            w.Bytes(message.setup.record);
            break;
        case MessageType::kStart:
            w.Number(message.start.firstStep);
            w.U8(message.start.inputDelay);
            break;
        case MessageType::kPause: WritePause(w, message.pause); break;
        case MessageType::kStatus: WriteStatus(w, message.status); break;
        case MessageType::kLeave:
            w.U8(static_cast<uint8_t>(message.leave.reason));
            w.U8(message.leave.machine);
            break;
        case MessageType::kInputs: WriteInputs(w, message.inputs); break;
        case MessageType::kDigest:
            w.Number(message.digest.step);
            w.U64(message.digest.digest);
            break;
        case MessageType::kPing:
        case MessageType::kPong: w.U32(message.ping.stamp); break;
    }
}

TransportLimits HostTransportLimits() {
    TransportLimits limits;
    // The host needs no link to itself, so a full game takes kMaxMachines - 1 links, and 8 more
    // can be open beside them.
    limits.maxPeers = kMaxMachines - 1 + 8;
    // The limit is on what arrives, so the host takes the size of a client's packets and the
    // client, below, that of the host's.
    limits.maxPacketBytes = kMaxClientPacketBytes;
    limits.maxWaitingBytes = 4 * kMaxClientPacketBytes;
    return limits;
}

TransportLimits ClientTransportLimits() {
    TransportLimits limits;
    limits.maxPeers = 1;
    limits.maxPacketBytes = kMaxHostPacketBytes;
    limits.maxWaitingBytes = kMaxHostPacketBytes + 4 * kMaxClientPacketBytes;
    return limits;
}

// The uint64_t start value sets the type of the sum; a plain 0 would add up in int.
uint64_t ParseCounters::Total() const { return std::accumulate(byError.begin(), byError.end(), uint64_t{0}); }

}  // namespace platform::net
