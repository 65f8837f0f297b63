/*
 * Writes one participant's input with an optional commands byte, and reads it back strictly. The
 * decoder works out how long the shortest encoding of the decoded input is and refuses a record
 * that used more bytes.
 */
#include "online/slot_record.h"

#include "core/byte_codec.h"

void EncodeSlotRecord(const cParticipantInput& input, uint8_t commands, std::vector<uint8_t>& out) {
    out.clear();
    cByteWriter writer(out);
    EncodeParticipantInput(input, writer);
    // Bits outside kCommands are dropped, and if none remain no byte is written, since the decoder
    // refuses a zero one.
    if (commands & kCommands) writer.U8(commands & kCommands);
}

namespace {

// Seven bits go in each byte: 300 >> 7 is 2, so 300 takes two.
size_t VarintBytes(uint64_t value) {
    size_t bytes = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++bytes;
    }
    return bytes;
}

// What EncodeParticipantInput writes of the input, in bytes.
size_t ParticipantBytes(const cParticipantInput& input) {
    if (input.noDevice) return 2;
    size_t bytes = 1;
    if (input.dx != 0 || input.dy != 0) ++bytes;
    if (input.dx != 0) bytes += VarintBytes(cByteWriter::Zigzag(input.dx));
    if (input.dy != 0) bytes += VarintBytes(cByteWriter::Zigzag(input.dy));
    return bytes;
}

}  // namespace

bool DecodeSlotRecord(std::span<const uint8_t> bytes, cParticipantInput& input, uint8_t& commands) {
    cByteReader in(bytes.data(), bytes.size());
    commands = 0;
    if (!DecodeParticipantInput(in, input)) return false;
    // Numbers in their shortest form only, so that one input has one record.
    if (bytes.size() - in.Left() != ParticipantBytes(input)) return false;
    if (in.AtEnd()) return true;
    if (!in.U8(commands) || commands == 0 || (commands & ~kCommands)) return false;
    return in.AtEnd();
}
