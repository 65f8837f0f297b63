#pragma once
// A digest of the data a game is played on: the definition file and the
// archives of pictures, sounds, colour and gravity maps. Two machines whose
// digests agree build the same world from the same setup.

#include <array>
#include <cstddef>
#include <cstdint>

// Reads "WATER.KQS" from the data folder and the archives from the output
// folder; a file that is missing counts as empty. The digest is kept
// while the files keep their sizes and times.
uint64_t DataDigest();

// The files of the digest, each on its own: what two machines compare to
// say which of them differs.
inline constexpr size_t kDataParts = 5;
std::array<uint64_t, kDataParts> DataDigestParts();
// "the definitions (WATER.KQS)", "the pictures (Bitmaps.dat)"...; null
// beyond the last.
const char* DataPartName(size_t part);
