/*
 * Turns a game's steps into a file of checksummed blocks: a header, blocks of steps and an end
 * block. Begin comes first and Finish last; between them Step adds input changes to a buffer,
 * which WriteSteps closes with a digest of the world. step_ counts the recorded steps, blockFirst_
 * marks where the open block starts and cursor_ where the last change fell. A failed write sets
 * failed_, after which blocks are dropped and Finish leaves the file unrenamed.
 */
#include "replay/replay_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "replay/replay_format.h"
#include "world/world_digest.h"

const char* ProgramVersion() { return KQ_VERSION; }

namespace {

// Room for a block of 60 steps in which every slot changes at every step.
constexpr size_t kBlockRoom = 60 * 9 * (2 + kMostParticipantBytes) + 256;

// A write may take just part of the bytes, so the loop goes on from where it stopped. An
// interruption by a signal is retried; a result of zero counts as failure, since looping on it
// might not end.
bool WriteAll(int file, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(file, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

cReplayWriter::cReplayWriter() {
    // The room comes to 60 * 9 * 8 + 256 = 4576 bytes; the nine are eight participants and the
    // commands.
    changes_.reserve(kBlockRoom);
    payload_.reserve(kBlockRoom);
    block_.reserve(kBlockRoom + 16);
}

cReplayWriter::~cReplayWriter() { Close(); }

void cReplayWriter::Close() {
    if (file_ >= 0) ::close(file_);
    file_ = -1;
}

bool cReplayWriter::Begin(const std::string& path, const cReplayHeader& header) {
    Close();
    path_ = path;
    failed_ = false;
    step_ = blockFirst_ = cursor_ = 0;
    last_ = cInputRecord{};
    changes_.clear();
    participants_ = header.setup.ParticipantMask();
    file_ = ::open((path + ".part").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file_ < 0) {
        failed_ = true;
        return false;
    }
    // Held while the game is recorded: a ".part" file nobody holds is left
    // from a game that ended without its end, and may be given its name.
    ::flock(file_, LOCK_EX | LOCK_NB);
    std::vector<uint8_t> start(kReplayMagic, kReplayMagic + sizeof kReplayMagic);
    cByteWriter(start).U16(kReplayFormatVersion);
    failed_ = !WriteAll(file_, start.data(), start.size());

    std::vector<uint8_t> payload;
    cByteWriter out(payload);
    out.Text(header.programVersion);
    out.U64(header.dataDigest);
    out.Text(header.levelName.substr(0, kMostLevelNameBytes));
    EncodeGameSetup(header.setup, out);
    WriteBlock(static_cast<uint8_t>(eReplayBlock::Header), payload);
    return !failed_;
}

// Packs the steps since the last change and the slot into one byte: a gap of 3 in slot 2 gives
// 0x32, if 3 is below kGapFollows. A second change in the same step has gap 0. The caller must
// append the value at once, before another change begins.
cByteWriter cReplayWriter::AddChange(uint8_t slot) {
    cByteWriter out(changes_);
    const int32_t gap = step_ - cursor_;
    if (gap < kGapFollows) {
        out.U8(static_cast<uint8_t>(gap << 4 | slot));
    } else {
        out.U8(static_cast<uint8_t>(kGapFollows << 4 | slot));
        out.Varint(static_cast<uint32_t>(gap));
    }
    cursor_ = step_;
    return out;
}

void cReplayWriter::Step(const cInputRecord& record) {
    if (file_ < 0) return;
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        if (!((participants_ >> slot) & 1)) continue;
        const cParticipantInput& input = record.participants[static_cast<size_t>(slot)];
        if (input == last_.participants[static_cast<size_t>(slot)]) continue;
        cByteWriter out = AddChange(static_cast<uint8_t>(slot));
        EncodeParticipantInput(input, out);
        last_.participants[static_cast<size_t>(slot)] = input;
    }
    const uint8_t commands = record.commands & kCommands;
    if (commands != last_.commands) {
        AddChange(kCommandsSlot).U8(commands);
        last_.commands = commands;
    }
    ++step_;
    if (step_ - blockFirst_ == kReplayBlockSteps) WriteSteps();
}

void cReplayWriter::WriteSteps() {
    payload_.clear();
    cByteWriter out(payload_);
    out.Varint(static_cast<uint32_t>(blockFirst_));
    out.Varint(static_cast<uint32_t>(step_ - blockFirst_));
    out.Bytes(changes_.data(), changes_.size());
    out.U8(kEndOfChanges);
    EncodeWorldDigest(DigestWorld(), out);
    WriteBlock(static_cast<uint8_t>(eReplayBlock::Steps), payload_);
    changes_.clear();
    // Gaps start afresh in each block, but last_ is kept, so a block's changes build on the inputs
    // of earlier blocks.
    blockFirst_ = cursor_ = step_;
}

void cReplayWriter::WriteBlock(uint8_t kind, const std::vector<uint8_t>& payload) {
    if (file_ < 0 || failed_) return;
    block_.clear();
    cByteWriter out(block_);
    out.U8(kind);
    out.Varint(payload.size());
    // The bytes the length took, without the kind's byte: a two-byte length makes block_ three
    // long here.
    const size_t lengthSize = block_.size() - 1;
    out.Bytes(payload.data(), payload.size());
    out.U32(BlockChecksum(kind, block_.data() + 1, lengthSize, payload.data(), payload.size()));
    if (!WriteAll(file_, block_.data(), block_.size())) failed_ = true;
}

bool cReplayWriter::Finish(int winnerSlot, int32_t winStep) {
    if (file_ < 0) return false;
    // Skipped when a full block has just gone out, so that no block of zero steps is written.
    if (step_ > blockFirst_) WriteSteps();
    payload_.clear();
    cByteWriter out(payload_);
    out.Varint(static_cast<uint32_t>(step_));
    // Slot 2 is stored as 3, which leaves 0 for no winner.
    out.U8(static_cast<uint8_t>(winnerSlot >= 0 && winnerSlot < kMostParticipants ? winnerSlot + 1 : 0));
    out.Varint(static_cast<uint32_t>(winnerSlot >= 0 ? winStep : 0));
    WriteBlock(static_cast<uint8_t>(eReplayBlock::End), payload_);
    Close();
    if (!failed_ && std::rename((path_ + ".part").c_str(), path_.c_str()) != 0) failed_ = true;
    return !failed_;
}
