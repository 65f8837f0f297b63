#pragma once
// A digest of the data a game is played on: the definition file and the
// archives of pictures, sounds, colour and gravity maps. Two machines whose
// digests agree build the same world from the same setup.

#include <cstdint>

// Reads "WATER.KQS" from the data folder and the archives from the output
// folder; a file that is missing counts as empty. The digest is kept
// while the files keep their sizes and times.
uint64_t DataDigest();
