#pragma once
// What the host's setup messages hold, one part each, in the order sent:
//   1 level   Text level name, Text the level file's bytes: sent to each
//             machine as it joins, which reads it with the level loader
//   2 game    the game's setup (services/game_setup.h) without its level,
//             sent at the start: seed, options, the seated participants
//   3 steps   varint first step, varint count (1..kMostChunkSteps), then
//             for each step a varint: bit n set when slot n's input
//             changed, bit 8 when commands follow; the commands byte; each
//             changed slot's input. The first step changes from rest.
// Steps parts bring a watcher who joins late the game so far, in one go
// instead of sixty steps a second. Reading is strict: the steps of a slot
// nobody plays, an input its controller cannot give, a change that changes
// nothing, a count beyond the bound or bytes left over are refused.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/game_setup.h"
#include "services/input_record.h"

enum class eSetupPart : uint8_t { Level = 1, Game = 2, Steps = 3 };

inline constexpr int32_t kMostChunkSteps = 3600;

void EncodeLevelPart(const std::string& levelName, const std::string& level, std::vector<uint8_t>& out);
void EncodeGamePart(const cGameSetup& setup, std::vector<uint8_t>& out);
// The steps first .. first + count - 1 of a game of this setup.
void EncodeStepsPart(const cGameSetup& setup, int32_t first, std::span<const cInputRecord> steps,
                     std::vector<uint8_t>& out);

// The part a payload is, or none (0) when it is none at all.
eSetupPart SetupPartOf(std::span<const uint8_t> payload);
bool DecodeLevelPart(std::span<const uint8_t> payload, std::string& levelName, std::string& level);
// The game part, its level left empty.
bool DecodeGamePart(std::span<const uint8_t> payload, cGameSetup& setup, const char** why);
// Appends the steps to steps; first is where they begin.
bool DecodeStepsPart(std::span<const uint8_t> payload, const cGameSetup& setup, int32_t& first,
                     std::vector<cInputRecord>& steps);
