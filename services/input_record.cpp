#include "services/input_record.h"

cInputRecord gStepInput;

void ResetStepInput() { gStepInput = cInputRecord{}; }

namespace {

constexpr uint8_t kMotionFollows = 0x80;

bool ReadMotion(cByteReader& in, int16_t& value) {
    int64_t motion = 0;
    if (!in.Signed(motion) || motion < -kMostMouseMotion || motion > kMostMouseMotion) return false;
    value = static_cast<int16_t>(motion);
    return true;
}

}  // namespace

void EncodeParticipantInput(const cParticipantInput& input, cByteWriter& out) {
    const bool moving = input.dx != 0 || input.dy != 0;
    out.U8(static_cast<uint8_t>((input.buttons & kInputButtons) | (moving ? kMotionFollows : 0)));
    if (!moving) return;
    out.Signed(input.dx);
    out.Signed(input.dy);
}

bool DecodeParticipantInput(cByteReader& in, cParticipantInput& input) {
    uint8_t first = 0;
    if (!in.U8(first)) return false;
    input = cParticipantInput{};
    input.buttons = first & kInputButtons;
    if (!(first & kMotionFollows)) return true;
    return ReadMotion(in, input.dx) && ReadMotion(in, input.dy) && (input.dx != 0 || input.dy != 0);
}

void EncodeInputRecord(const cInputRecord& record, uint8_t participants, cByteWriter& out) {
    out.U8(record.commands & kCommands);
    for (int i = 0; i < kMostParticipants; ++i)
        if (participants & (1u << i)) EncodeParticipantInput(record.participants[i], out);
}

bool DecodeInputRecord(cByteReader& in, uint8_t participants, cInputRecord& record) {
    record = cInputRecord{};
    if (!in.U8(record.commands) || (record.commands & ~kCommands)) return false;
    for (int i = 0; i < kMostParticipants; ++i)
        if ((participants & (1u << i)) && !DecodeParticipantInput(in, record.participants[i])) return false;
    return true;
}
