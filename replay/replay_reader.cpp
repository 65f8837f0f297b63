/*
 * Turns a replay file's bytes into a checked cReplay and hands its steps out one by one. Load
 * reads the file and Parse checks it block after block, with ParseSteps carrying lastRecord_ and
 * steps_ from one steps block to the next. A cReplayCursor decodes the same bytes a second time,
 * as steps are asked for, and keeps a reader into them, so the replay must outlive the cursor and
 * not be parsed again meanwhile. The cursor repeats few of the checks and relies on Parse having
 * accepted the replay.
 */
#include "replay/replay_reader.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "levels/level_file.h"
#include "replay/replay_format.h"

namespace {

enum class eRead { Whole, Cut, Damaged };

// payload points into the bytes given to ReadBlock and is good only as long as they are. size,
// payload and next are to be used only after eRead::Whole.
struct cBlock {
    uint8_t kind = 0;
    const uint8_t* payload = nullptr;
    size_t size = 0;
    size_t next = 0;  // where the block after it starts
};

// One block at offset: Cut when the file ends inside it, Damaged when its
// length is absurd or its checksum wrong.
eRead ReadBlock(const std::vector<uint8_t>& bytes, size_t offset, cBlock& block) {
    cByteReader in(bytes.data() + offset, bytes.size() - offset);
    uint64_t length = 0;
    if (!in.U8(block.kind)) return eRead::Cut;
    // The length's bytes are kept as they stand in the file, because the checksum covers them and
    // not the number they make.
    const uint8_t* lengthStart = in.Here();
    // A length that fails is a cut only when the file ran out within it. With enough bytes left
    // for the longest varint, it is damage.
    if (!in.Varint(length)) return in.Left() == 0 && bytes.size() - offset < 1 + kMostVarintBytes ? eRead::Cut : eRead::Damaged;
    const size_t lengthSize = static_cast<size_t>(in.Here() - lengthStart);
    if (length > kMostBlockBytes) return eRead::Damaged;
    uint32_t checksum = 0;
    if (!in.Bytes(static_cast<size_t>(length), block.payload) || !in.U32(checksum)) return eRead::Cut;
    block.size = static_cast<size_t>(length);
    if (checksum != BlockChecksum(block.kind, lengthStart, lengthSize, block.payload, block.size)) return eRead::Damaged;
    // Measured from the start of the file, not of the block, so callers can take it as their next
    // offset.
    block.next = static_cast<size_t>(in.Here() - bytes.data());
    return eRead::Whole;
}

std::string At(const char* what, size_t offset) { return std::string(what) + " at byte " + std::to_string(offset); }

// The form each kind of controller gives its input in; anything else was
// written by no recorder.
bool FitsKind(eControllerKind kind, const cParticipantInput& input) {
    const bool moving = input.dx != 0 || input.dy != 0;
    switch (kind) {
        // A keyboard may use the low six buttons, a joystick seven and a mouse three. Only a mouse
        // may report movement.
        case eControllerKind::Keyboard: return !moving && (input.buttons & ~0x3F) == 0;
        case eControllerKind::Joystick: return !moving && (input.buttons & ~0x7F) == 0;
        case eControllerKind::Mouse: return (input.buttons & ~0x07) == 0;
        case eControllerKind::None: break;
    }
    return false;
}

// The controller of the participant in the slot; None for a slot nobody
// plays in.
eControllerKind KindOf(const cGameSetup& setup, int slot) {
    for (const cParticipantSetup& p : setup.participants)
        if (p.slot == slot) return p.kind;
    return eControllerKind::None;
}

// One change of a steps block, as written: the gap to its step, the slot.
bool ReadChangeHead(cByteReader& in, uint8_t& slot, uint64_t& gap) {
    uint8_t head = 0;
    if (!in.U8(head)) return false;
    // The byte 0x25 is slot 5 with a gap of 2 steps. 0xF8 is slot 8 with the gap in a varint that
    // follows.
    slot = head & 0x0F;
    gap = head >> 4;
    // The end mark is the whole byte 0x0F, so slot 15 with any gap in the high bits is refused.
    if (slot == kEndOfChanges) return gap == 0;
    // A gap below 15 fits the high bits, so one written as a varint is refused and each gap has a
    // single form.
    if (gap == kGapFollows && (!in.Varint(gap) || gap < kGapFollows)) return false;
    return true;
}

}  // namespace

bool cReplay::Load(const std::string& path, std::string& why) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        why = "cannot be read";
        return false;
    }
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        why = "cannot be read";
        return false;
    }
    // Tested before the buffer is made, so a huge file costs no memory.
    if (static_cast<unsigned long>(size) > kMostReplayBytes) {
        why = "is too large to be a replay";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file skips the read and is turned down by Parse for its missing magic.
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        why = "cannot be read";
        return false;
    }
    return Parse(std::move(bytes), why);
}

// Everything an earlier replay left is reset first, so an object can be used again. After a false
// return the members may be half filled and must not be used.
bool cReplay::Parse(std::vector<uint8_t> bytes, std::string& why) {
    bytes_ = std::move(bytes);
    header_ = cReplayHeader{};
    end_ = cReplayEnd{};
    steps_ = 0;
    cut_ = false;
    lastRecord_ = cInputRecord{};
    auto fail = [&why](std::string text) {
        why = std::move(text);
        return false;
    };

    cByteReader start(bytes_.data(), bytes_.size());
    const uint8_t* magic = nullptr;
    uint16_t version = 0;
    if (!start.Bytes(sizeof kReplayMagic, magic) || std::memcmp(magic, kReplayMagic, sizeof kReplayMagic) != 0)
        return fail("is not a replay");
    if (!start.U16(version)) return fail("is cut off before its header");
    if (version != kReplayFormatVersion)
        return fail("is a replay of format " + std::to_string(version) + ", which this version does not read");

    cBlock block;
    // The 8 bytes of the magic and the 2 of the format version: the header block starts at byte
    // 10.
    size_t offset = sizeof kReplayMagic + 2;
    // A cut is fatal here, unlike in the loop below, since nothing can be played without the
    // header.
    switch (ReadBlock(bytes_, offset, block)) {
        case eRead::Cut: return fail("is cut off in its header");
        case eRead::Damaged: return fail(At("has a damaged block", offset));
        case eRead::Whole: break;
    }
    if (block.kind != static_cast<uint8_t>(eReplayBlock::Header)) return fail("does not begin with its header");
    {
        cByteReader in(block.payload, block.size);
        std::string_view version_, level;
        const char* setupWhy = "";
        if (!in.Text(kMostVersionBytes, version_) || !in.U64(header_.dataDigest) || !in.Text(kMostLevelNameBytes, level))
            return fail("has a damaged header");
        header_.programVersion.assign(version_);
        header_.levelName.assign(level);
        if (!DecodeGameSetup(in, header_.setup, &setupWhy)) return fail(setupWhy);
        // Bytes left over after the setup mean that the payload is not what this format writes,
        // even though its checksum was right.
        if (!in.AtEnd()) return fail("has a damaged header");
        if (!IsLevelText(header_.setup.level)) return fail("holds a level that is no level");
    }
    offset = firstBlock_ = block.next;

    bool shortBlock = false;  // only the last steps block may hold fewer than 60 steps
    while (offset < bytes_.size()) {
        const eRead read = ReadBlock(bytes_, offset, block);
        // A block the file ends in is dropped, and the whole blocks before it still make a replay.
        if (read == eRead::Cut) break;
        if (read == eRead::Damaged) return fail(At("has a damaged block", offset));
        if (block.kind == static_cast<uint8_t>(eReplayBlock::Steps)) {
            if (shortBlock) return fail(At("has a short block before others", offset));
            const int32_t before = steps_;
            std::string stepsWhy;
            if (!ParseSteps(block.payload, block.size, stepsWhy)) return fail(At(stepsWhy.c_str(), offset));
            // A block that added 60 steps leaves this false. One that added 42 sets it, and then
            // only the end block may follow.
            shortBlock = steps_ - before < kReplayBlockSteps;
        } else if (block.kind == static_cast<uint8_t>(eReplayBlock::End)) {
            cByteReader in(block.payload, block.size);
            uint64_t steps = 0, winStep = 0;
            uint8_t winner = 0;
            if (!in.Count(kMostReplaySteps, steps) || !in.U8(winner) || !in.Count(kMostReplaySteps, winStep) ||
                !in.AtEnd())
                return fail(At("has a damaged end", offset));
            // The count in the end block must agree with the steps added up from the blocks, so a
            // lost last block is noticed.
            if (static_cast<int64_t>(steps) != steps_) return fail(At("ends at another step than its steps", offset));
            // The winner is stored as slot + 1: 3 means slot 2, whose bit must be set in the
            // participants' mask. With 0, nobody won and the step of the win must be 0 too.
            if (winner > kMostParticipants || (winner && !((header_.setup.ParticipantMask() >> (winner - 1)) & 1)) ||
                winStep > steps || (!winner && winStep))
                return fail(At("names a winner who did not play", offset));
            end_.steps = steps_;
            // A stored 0 becomes -1, the mark for no winner.
            end_.winnerSlot = winner - 1;
            end_.winStep = static_cast<int32_t>(winStep);
            if (block.next != bytes_.size()) return fail("goes on after its end");
            return true;
        } else {
            return fail(At("has a block of an unknown kind", offset));
        }
        offset = block.next;
    }
    // Reached when the bytes run out before an end block, whether between two blocks or inside
    // one. The steps read whole so far stand as the game's length.
    cut_ = true;
    end_.steps = steps_;
    return true;
}

// Checks one block against the state the blocks before it left. lastRecord_ and steps_ are changed
// at the very end, so a refused block leaves them untouched.
bool cReplay::ParseSteps(const uint8_t* payload, size_t size, std::string& why) {
    cByteReader in(payload, size);
    uint64_t first = 0, count = 0;
    if (!in.Count(kMostReplaySteps, first) || !in.Count(kReplayBlockSteps, count)) {
        why = "has a damaged block";
        return false;
    }
    // Blocks must join exactly: after 120 steps the next one has to begin with step 120. A lower
    // number runs backwards, a higher one leaves a hole.
    if (static_cast<int64_t>(first) < steps_) {
        why = "has steps that run backwards";
        return false;
    }
    if (static_cast<int64_t>(first) > steps_) {
        why = "has steps missing";
        return false;
    }
    if (count == 0 || static_cast<int64_t>(first + count) > kMostReplaySteps) {
        why = "has a block without steps";
        return false;
    }
    const int32_t end = static_cast<int32_t>(first + count);
    // The values run on from block to block: only changes are written.
    cInputRecord last = lastRecord_;
    int32_t cursor = static_cast<int32_t>(first);
    int lastSlotAtCursor = -1;
    for (;;) {
        uint8_t slot = 0;
        uint64_t gap = 0;
        if (!ReadChangeHead(in, slot, gap)) {
            why = "has a damaged change";
            return false;
        }
        if (slot == kEndOfChanges) break;
        // In a block of steps 60 to 119, end is 120. From step 100 a gap of 19 reaches step 119
        // and is taken, while 20 is refused. Testing before the cast also keeps a huge gap from
        // overflowing cursor.
        if (gap >= static_cast<uint64_t>(end - cursor)) {
            why = "has a change beyond its block";
            return false;
        }
        // A new step may begin with any slot again. Within one step the slots must rise, so 2, 5,
        // 8 passes, while 5, 2 or 5 twice does not.
        if (gap > 0) lastSlotAtCursor = -1;
        cursor += static_cast<int32_t>(gap);
        if (static_cast<int>(slot) <= lastSlotAtCursor) {
            why = "has changes out of order";
            return false;
        }
        lastSlotAtCursor = slot;
        if (slot == kCommandsSlot) {
            uint8_t commands = 0;
            // Bits outside kCommands are refused, and so is a value equal to the current one,
            // since only changes are written.
            if (!in.U8(commands) || (commands & ~kCommands) || commands == last.commands) {
                why = "has a damaged command";
                return false;
            }
            last.commands = commands;
            continue;
        }
        // The slot is looked up in the setup before it indexes the participants, so a number the
        // setup does not name goes no further.
        const eControllerKind kind = KindOf(header_.setup, slot);
        if (kind == eControllerKind::None) {
            why = "has input for a participant who does not play";
            return false;
        }
        cParticipantInput input;
        if (!DecodeParticipantInput(in, input) || !FitsKind(kind, input) ||
            input == last.participants[slot]) {
            why = "has damaged input";
            return false;
        }
        last.participants[slot] = input;
    }
    cWorldDigest digest;
    if (!DecodeWorldDigest(in, digest) || !in.AtEnd()) {
        why = "has a damaged digest";
        return false;
    }
    lastRecord_ = last;
    steps_ = end;
    return true;
}

// --- walking a loaded replay -------------------------------------------------

cReplayCursor::cReplayCursor(const cReplay& replay) : replay_(replay), offset_(replay.FirstBlock()) {}

// Goes over the block's changes twice. This first pass reads past them to reach the digest, which
// Next gives out at the block's end. The changes themselves are read again, one at a time, by
// ReadChange.
bool cReplayCursor::StartBlock() {
    const std::vector<uint8_t>& bytes = replay_.Bytes();
    cBlock block;
    if (offset_ >= bytes.size() || ReadBlock(bytes, offset_, block) != eRead::Whole ||
        block.kind != static_cast<uint8_t>(eReplayBlock::Steps))
        return false;
    offset_ = block.next;
    cByteReader in(block.payload, block.size);
    uint64_t first = 0, count = 0;
    if (!in.Varint(first) || !in.Varint(count)) return false;
    // A copy of the reader, left standing at the first change while in runs on to the digest.
    changes_ = in;
    // The digest follows the changes.
    for (;;) {
        uint8_t slot = 0;
        uint64_t gap = 0;
        if (!ReadChangeHead(in, slot, gap)) return false;
        if (slot == kEndOfChanges) break;
        uint8_t commands = 0;
        cParticipantInput input;
        if (slot == kCommandsSlot ? !in.U8(commands) : !DecodeParticipantInput(in, input)) return false;
    }
    if (!DecodeWorldDigest(in, digest_)) return false;
    cursor_ = static_cast<int32_t>(first);
    blockEnd_ = static_cast<int32_t>(first + count);
    return ReadChange();
}

// Reads one change ahead and notes the step it is due at. Gaps add up from the block's first step:
// from 60, gaps of 3 and 2 fall at steps 63 and 65.
bool cReplayCursor::ReadChange() {
    uint64_t gap = 0;
    haveChange_ = false;
    if (!ReadChangeHead(changes_, changeSlot_, gap)) return false;
    // The end mark is a success with no change waiting, so the record stays as it is for the rest
    // of the block.
    if (changeSlot_ == kEndOfChanges) return true;
    cursor_ += static_cast<int32_t>(gap);
    changeStep_ = cursor_;
    if (changeSlot_ == kCommandsSlot ? !changes_.U8(changeCommands_) : !DecodeParticipantInput(changes_, changeInput_))
        return false;
    haveChange_ = true;
    return true;
}

bool cReplayCursor::Next(cInputRecord& record) {
    // Stops before the end block, or before the cut-off block of a replay without one.
    if (step_ >= replay_.Steps()) return false;
    // Both numbers begin at 0, so the first call opens the first block, and later ones open the
    // next when a block is used up.
    if (step_ == blockEnd_ && !StartBlock()) return false;
    // A loop, because several slots can change at the same step. current_ keeps the values of all
    // the others.
    while (haveChange_ && changeStep_ == step_) {
        if (changeSlot_ == kCommandsSlot)
            current_.commands = changeCommands_;
        else if (changeSlot_ < kMostParticipants)
            current_.participants[changeSlot_] = changeInput_;
        if (!ReadChange()) return false;
    }
    ++step_;
    // After the 60th step of the first block step_ is 60, equal to blockEnd_, and Digest gives
    // that block's digest until the next call.
    digestDue_ = step_ == blockEnd_;
    record = current_;
    return true;
}
