#pragma once
// The replay file: a game's setup and every step's input, small enough to
// keep a hundred of them, with the world's digest once a second so that a
// replay can be checked.
//
//   "KQREPLAY"  u16 format version
//   blocks, each:  u8 kind, varint length, payload, u32 checksum
//
// The checksum (FNV-1a of the kind, the length's bytes and the payload)
// tells a damaged block from a whole one. Blocks are appended whole, one
// write each, so a game that ends without its end block (the program was
// killed) leaves every block but perhaps a cut-off last one.
//
// Header block (first, once): Text program version, u64 digest of the data
// folder's definitions and archives, Text level name, the game's setup.
//
// Steps block: varint first step (the step after the last block's), varint
// step count (1..60), changes, the end mark 0x0F, then the world's digest
// after the block's last step. A change is a byte with the slot in its low
// four bits (0-7 a participant, 8 the commands) and the steps since the
// previous change (or the block's first step) in the high four (15: a
// varint follows), then the slot's new value: a participant's input or the
// commands byte. Only changes are written; a slot keeps its value until it
// changes.
//
// End block (last): varint steps the game ran, u8 the winner's slot + 1
// (0: nobody won), varint the step of the win.

#include <cstddef>
#include <cstdint>

inline constexpr char kReplayMagic[8] = {'K', 'Q', 'R', 'E', 'P', 'L', 'A', 'Y'};
inline constexpr uint16_t kReplayFormatVersion = 1;
inline constexpr const char* kReplayExtension = ".kqr";

enum class eReplayBlock : uint8_t { Header = 1, Steps = 2, End = 3 };

inline constexpr int kReplayBlockSteps = 60;
inline constexpr uint8_t kCommandsSlot = 8;
inline constexpr uint8_t kEndOfChanges = 0x0F;
inline constexpr uint8_t kGapFollows = 15;

// Bounds no whole replay comes near: a file or a block beyond them is not
// taken for one.
inline constexpr size_t kMostReplayBytes = size_t{256} << 20;
inline constexpr size_t kMostBlockBytes = size_t{32} << 20;
inline constexpr size_t kMostVersionBytes = 64;
inline constexpr size_t kMostLevelNameBytes = 255;
// A game of more steps than this (about a year) is no game.
inline constexpr int64_t kMostReplaySteps = int64_t{1} << 31;

uint32_t BlockChecksum(uint8_t kind, const uint8_t* lengthBytes, size_t lengthSize, const uint8_t* payload,
                       size_t payloadSize);

#include "core/byte_codec.h"
#include "world/world_digest.h"

void EncodeWorldDigest(const cWorldDigest& digest, cByteWriter& out);
bool DecodeWorldDigest(cByteReader& in, cWorldDigest& digest);
