#include "online/slot_record.h"

#include "core/byte_codec.h"

void EncodeSlotRecord(const cParticipantInput& input, uint8_t commands, std::vector<uint8_t>& out) {
    out.clear();
    cByteWriter writer(out);
    EncodeParticipantInput(input, writer);
    if (commands & kCommands) writer.U8(commands & kCommands);
}

bool DecodeSlotRecord(std::span<const uint8_t> bytes, cParticipantInput& input, uint8_t& commands) {
    cByteReader in(bytes.data(), bytes.size());
    commands = 0;
    if (!DecodeParticipantInput(in, input)) return false;
    if (in.AtEnd()) return true;
    if (!in.U8(commands) || commands == 0 || (commands & ~kCommands)) return false;
    return in.AtEnd();
}
