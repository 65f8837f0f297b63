#pragma once
// One participant's input of one step as the inputs messages carry it: the
// participant's bytes as a replay writes them, and on the record of the
// step's first slot (upstream: the machine's own first slot) the commands
// given in that step, one byte, only when there are any. Every record has
// one form: the reader takes nothing else.

#include <cstdint>
#include <span>
#include <vector>

#include "services/input_record.h"

inline constexpr size_t kMostSlotRecordBytes = kMostParticipantBytes + 1;

// Writes the record in place of what out held.
void EncodeSlotRecord(const cParticipantInput& input, uint8_t commands, std::vector<uint8_t>& out);
// False for anything EncodeSlotRecord does not write.
bool DecodeSlotRecord(std::span<const uint8_t> bytes, cParticipantInput& input, uint8_t& commands);
