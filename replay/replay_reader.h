#pragma once
// Reads a replay file, strictly: the whole file is checked when it is
// loaded (magic, format, every block's length and checksum, every change
// and digest, the steps in order, the level a level), so that a replay that
// loads plays to its end, and a file that is none gives one message saying
// what is wrong. Nothing is allocated beyond the file's own size.
//
// A file that ends without its end block is a replay cut off (the game was
// killed while it was recorded): it loads and plays to its last whole
// block, and says so.

#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_codec.h"
#include "replay/replay_header.h"
#include "services/input_record.h"
#include "world/world_digest.h"

struct cReplayEnd {
    int32_t steps = 0;     // the game ran this many steps
    int winnerSlot = -1;   // the participant who won, or -1
    int32_t winStep = 0;   // the step of the win
};

class cReplay {
public:
    // False when the file cannot be read or is no whole replay; why then
    // says what is wrong, without the file's name.
    bool Load(const std::string& path, std::string& why);
    bool Parse(std::vector<uint8_t> bytes, std::string& why);

    const cReplayHeader& Header() const { return header_; }
    // Steps recorded whole.
    int32_t Steps() const { return steps_; }
    // Without its end block: the game ended (for the replay) at Steps().
    bool Cut() const { return cut_; }
    const cReplayEnd& End() const { return end_; }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    size_t FirstBlock() const { return firstBlock_; }

private:
    bool ParseSteps(const uint8_t* payload, size_t size, std::string& why);

    std::vector<uint8_t> bytes_;
    cReplayHeader header_;
    cReplayEnd end_;
    size_t firstBlock_ = 0;  // where the first steps block starts
    int32_t steps_ = 0;
    bool cut_ = false;
    cInputRecord lastRecord_{};  // what every slot holds after the blocks read so far
};

// Walks a loaded replay step by step, giving each step's input record and,
// where a block ends, the digest recorded after it.
class cReplayCursor {
public:
    explicit cReplayCursor(const cReplay& replay);
    // The record of the next step; false past the last one recorded.
    bool Next(cInputRecord& record);
    // Steps taken so far.
    int32_t Step() const { return step_; }
    // The digest recorded after the step just taken, or none.
    const cWorldDigest* Digest() const { return digestDue_ ? &digest_ : nullptr; }

private:
    bool StartBlock();
    bool ReadChange();

    const cReplay& replay_;
    size_t offset_ = 0;  // the next block
    cByteReader changes_{nullptr, 0};
    int32_t blockEnd_ = 0;
    int32_t cursor_ = 0;
    // The change read ahead: its step and slot, or none.
    bool haveChange_ = false;
    int32_t changeStep_ = 0;
    uint8_t changeSlot_ = 0;
    cInputRecord current_{};
    cParticipantInput changeInput_{};
    uint8_t changeCommands_ = 0;
    cWorldDigest digest_;
    bool digestDue_ = false;
    int32_t step_ = 0;
};
