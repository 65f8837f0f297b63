#pragma once
// Records a game into a replay file step by step. The file is written
// under its name with ".part" added and renamed to its name only when the
// game has ended, so a file under a replay's name is always whole; a game
// that never ends (the program killed) leaves the ".part" file whole up
// to its last block, a second of play at most before the end.
//
// Recording costs next to nothing in a step: the record is compared with
// the last one and its changes are added to a block kept in memory; once a
// second the block, with the world's digest, goes to the file in one write.
// Nothing is allocated after Begin.

#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_codec.h"
#include "replay/replay_header.h"
#include "services/input_record.h"

class cReplayWriter {
public:
    cReplayWriter();
    ~cReplayWriter();
    cReplayWriter(const cReplayWriter&) = delete;
    cReplayWriter& operator=(const cReplayWriter&) = delete;

    // Creates path + ".part" and writes the header; false when it cannot
    // be written.
    bool Begin(const std::string& path, const cReplayHeader& header);
    // After each step of the game, with the record it ran on. Every 60
    // steps a block is written, with the world's digest after its last.
    void Step(const cInputRecord& record);
    // The last steps and the end block; then the file takes its name.
    // winnerSlot -1: nobody won. False when anything could not be written.
    bool Finish(int winnerSlot, int32_t winStep);

    bool Failed() const { return failed_; }
    int32_t Steps() const { return step_; }
    const std::string& Path() const { return path_; }

private:
    // Starts a change of the slot at this step; its value follows.
    cByteWriter AddChange(uint8_t slot);
    void WriteSteps();
    void WriteBlock(uint8_t kind, const std::vector<uint8_t>& payload);
    void Close();

    int file_ = -1;
    std::string path_;
    uint8_t participants_ = 0;
    cInputRecord last_{};
    std::vector<uint8_t> changes_;  // of the block being gathered
    std::vector<uint8_t> payload_;
    std::vector<uint8_t> block_;
    int32_t blockFirst_ = 0;
    int32_t cursor_ = 0;  // the step of the last change, or the block's first step
    int32_t step_ = 0;    // steps recorded
    bool failed_ = false;
};
