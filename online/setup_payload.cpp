/*
 * Packs a level, a game's setup and runs of its steps into byte payloads, and reads them back.
 * Each encoder starts through Begin, which empties out and writes the part's number; each decoder
 * starts through Reader, which checks that number, and accepts the payload only if no byte is left
 * over. Steps are stored as changes from the step before, so both sides start from a default
 * cInputRecord and need the same participant mask: the setup must be known before steps can be
 * read.
 */
#include "online/setup_payload.h"

#include "core/byte_codec.h"
#include "replay/replay_format.h"

namespace {

// Sits just above the eight slot bits: slots 0 and 2 changed, with commands given, make 0x100 +
// 0x05 = 0x105.
constexpr uint32_t kCommandsFollow = 1u << 8;

cByteWriter Begin(eSetupPart part, std::vector<uint8_t>& out) {
    out.clear();
    cByteWriter writer(out);
    writer.U8(static_cast<uint8_t>(part));
    return writer;
}

// The reader comes back even when the number does not match, so callers test ok before reading on.
cByteReader Reader(std::span<const uint8_t> payload, eSetupPart part, bool& ok) {
    cByteReader in(payload.data(), payload.size());
    uint8_t kind = 0;
    ok = in.U8(kind) && kind == static_cast<uint8_t>(part);
    return in;
}

}  // namespace

void EncodeLevelPart(const std::string& levelName, const std::string& level, std::vector<uint8_t>& out) {
    cByteWriter writer = Begin(eSetupPart::Level, out);
    writer.Text(levelName);
    writer.Text(level);
}

void EncodeGamePart(const cGameSetup& setup, std::vector<uint8_t>& out) {
    cByteWriter writer = Begin(eSetupPart::Game, out);
    // Cleared in a copy, so the caller keeps its level; DecodeGamePart refuses a setup that still
    // has one.
    cGameSetup withoutLevel = setup;
    withoutLevel.level.clear();
    EncodeGameSetup(withoutLevel, writer);
}

void EncodeStepsPart(const cGameSetup& setup, int32_t first, std::span<const cInputRecord> steps,
                     std::vector<uint8_t>& out) {
    cByteWriter writer = Begin(eSetupPart::Steps, out);
    writer.Varint(static_cast<uint64_t>(first));
    writer.Varint(steps.size());
    const uint8_t mask = setup.ParticipantMask();
    cInputRecord last;
    for (const cInputRecord& step : steps) {
        uint32_t head = step.commands ? kCommandsFollow : 0;
        // An unseated slot never sets its bit, even if its input differs, because the decoder
        // refuses bits outside the mask.
        for (int slot = 0; slot < kMostParticipants; ++slot)
            if ((mask >> slot & 1) && !(step.participants[slot] == last.participants[slot])) head |= 1u << slot;
        writer.Varint(head);
        if (step.commands) writer.U8(step.commands);
        for (int slot = 0; slot < kMostParticipants; ++slot)
            if (head >> slot & 1) EncodeParticipantInput(step.participants[slot], writer);
        last = step;
    }
}

eSetupPart SetupPartOf(std::span<const uint8_t> payload) {
    if (payload.empty() || payload[0] < 1 || payload[0] > 3) return static_cast<eSetupPart>(0);
    return static_cast<eSetupPart>(payload[0]);
}

bool DecodeLevelPart(std::span<const uint8_t> payload, std::string& levelName, std::string& level) {
    bool ok = false;
    cByteReader in = Reader(payload, eSetupPart::Level, ok);
    std::string_view name, bytes;
    if (!ok || !in.Text(kMostLevelNameBytes, name) || name.empty() || !in.Text(kMostLevelBytes, bytes) || !in.AtEnd())
        return false;
    // The cast lets bytes from 0x80 up through, as in UTF-8 names: as a signed char 0xC3 would be
    // -61 and count as below 0x20.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == 0x7F) return false;
    levelName.assign(name);
    level.assign(bytes);
    return true;
}

bool DecodeGamePart(std::span<const uint8_t> payload, cGameSetup& setup, const char** why) {
    bool ok = false;
    cByteReader in = Reader(payload, eSetupPart::Game, ok);
    *why = "it is no game's setup";
    if (!ok || !DecodeGameSetup(in, setup, why)) return false;
    if (!setup.level.empty() || !in.AtEnd()) {
        *why = "its setup holds more than a game's";
        return false;
    }
    if (setup.participants.empty()) {
        *why = "its game has no players";
        return false;
    }
    return true;
}

bool DecodeStepsPart(std::span<const uint8_t> payload, const cGameSetup& setup, int32_t& first,
                     std::vector<cInputRecord>& steps) {
    bool ok = false;
    cByteReader in = Reader(payload, eSetupPart::Steps, ok);
    uint64_t from = 0, count = 0;
    if (!ok || !in.Count(kMostReplaySteps, from) || !in.Count(kMostChunkSteps, count) || count == 0) return false;
    // No step takes less than a byte: a count the bytes cannot hold is a lie.
    if (count > in.Left()) return false;
    first = static_cast<int32_t>(from);
    const uint8_t mask = setup.ParticipantMask();
    const size_t before = steps.size();
    // Lives outside the loop, so a slot whose bit is clear keeps its input from the step before.
    cInputRecord step;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t head = 0;
        if (!in.Varint(head) || head >= 2 * kCommandsFollow || ((head & 0xFF) & ~mask)) break;
        // Commands belong to one step only and, unlike inputs, do not carry over.
        step.commands = 0;
        if ((head & kCommandsFollow) && (!in.U8(step.commands) || step.commands == 0 || (step.commands & ~kCommands)))
            break;
        bool read = true;
        for (int slot = 0; slot < kMostParticipants && read; ++slot) {
            if (!(head >> slot & 1)) continue;
            cParticipantInput input;
            // The comparison needs the slot's old input, so it comes before the overwrite.
            read = DecodeParticipantInput(in, input) && !(input == step.participants[slot]);
            step.participants[slot] = input;
        }
        if (!read || !(FitInputToSetup(setup, step) == step)) break;
        steps.push_back(step);
    }
    // Each break above leaves fewer than count new steps, so this one test catches them all;
    // resize then drops only what this call added.
    if (steps.size() - before == count && in.AtEnd()) return true;
    steps.resize(before);
    return false;
}
