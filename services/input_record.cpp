/*
 * Holds the current step's input and translates input to and from a compact byte form. A
 * participant at rest or with buttons alone takes one byte; a flag in it announces a second byte
 * that tells what else follows. The decoders refuse what the encoders would not write, so equal
 * inputs have equal bytes.
 */
#include "services/input_record.h"

cInputRecord gStepInput;

void ResetStepInput() { gStepInput = cInputRecord{}; }

namespace {

constexpr uint8_t kMoreFollows = 0x80;
// The bits of the byte of what else there is.
constexpr uint8_t kSidewaysFollows = 1 << 0;
constexpr uint8_t kDownwardFollows = 1 << 1;
constexpr uint8_t kNoDevice = 1 << 2;
constexpr uint8_t kKnownMore = 0x07;

// Zero is refused because the encoder leaves out an axis without motion. The range is checked
// before the cast, which could otherwise bring a huge value back into range.
bool ReadMotion(cByteReader& in, int16_t& value) {
    int64_t motion = 0;
    if (!in.Signed(motion) || motion == 0 || motion < -kMostMouseMotion || motion > kMostMouseMotion) return false;
    value = static_cast<int16_t>(motion);
    return true;
}

}  // namespace

// A mouse with its primary button down and dx 5 becomes 0x81, 0x01, 0x0A: button and flag,
// sideways motion, then 5 zigzagged to 10. Motion is not clamped here, so it must already be
// within kMostMouseMotion.
void EncodeParticipantInput(const cParticipantInput& input, cByteWriter& out) {
    // A missing device reads at rest, whatever else the input says.
    const uint8_t buttons = input.noDevice ? 0 : input.buttons & kInputButtons;
    const uint8_t more = input.noDevice ? kNoDevice
                                        : static_cast<uint8_t>((input.dx != 0 ? kSidewaysFollows : 0) |
                                                               (input.dy != 0 ? kDownwardFollows : 0));
    out.U8(static_cast<uint8_t>(buttons | (more ? kMoreFollows : 0)));
    if (!more) return;
    out.U8(more);
    if (more & kSidewaysFollows) out.Signed(input.dx);
    if (more & kDownwardFollows) out.Signed(input.dy);
}

bool DecodeParticipantInput(cByteReader& in, cParticipantInput& input) {
    uint8_t first = 0;
    if (!in.U8(first)) return false;
    input = cParticipantInput{};
    input.buttons = first & kInputButtons;
    if (!(first & kMoreFollows)) return true;
    uint8_t more = 0;
    if (!in.U8(more) || more == 0 || (more & ~kKnownMore)) return false;
    if (more & kNoDevice) {
        input.noDevice = true;
        return more == kNoDevice && input.buttons == 0;
    }
    if ((more & kSidewaysFollows) && !ReadMotion(in, input.dx)) return false;
    return !(more & kDownwardFollows) || ReadMotion(in, input.dy);
}

// The mask is not written, so the reader must be given the same one or it will take one
// participant's bytes for another's.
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
