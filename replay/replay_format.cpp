/*
 * Holds the block checksum and the byte form of a world digest. EncodeWorldDigest and
 * DecodeWorldDigest must go through the same fields in the same order, for nothing in the bytes
 * names them.
 */
#include "replay/replay_format.h"

namespace {

void Fnv(uint32_t& hash, const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
}

}  // namespace

uint32_t BlockChecksum(uint8_t kind, const uint8_t* lengthBytes, size_t lengthSize, const uint8_t* payload,
                       size_t payloadSize) {
    // One hash runs on through all three parts, so their order matters: kind, length bytes,
    // payload.
    uint32_t hash = 2166136261u;
    Fnv(hash, &kind, 1);
    Fnv(hash, lengthBytes, lengthSize);
    Fnv(hash, payload, payloadSize);
    return hash;
}

void EncodeWorldDigest(const cWorldDigest& digest, cByteWriter& out) {
    out.Varint(static_cast<uint32_t>(digest.clock));
    out.U32(digest.generator);
    out.Signed(digest.camera);
    out.U32(digest.objects);
    out.U8(digest.players);
    // Only slots whose bit is set are written: players 5 (binary 101) is followed by two values,
    // for slots 0 and 2.
    for (int slot = 0; slot < kMostParticipants; ++slot)
        if ((digest.players >> slot) & 1) out.U32(digest.player[static_cast<size_t>(slot)]);
}

bool DecodeWorldDigest(cByteReader& in, cWorldDigest& digest) {
    digest = cWorldDigest{};
    uint64_t clock = 0;
    int64_t camera = 0;
    if (!in.Count(UINT32_MAX, clock) || !in.U32(digest.generator) || !in.Signed(camera) || !in.U32(digest.objects) ||
        !in.U8(digest.players))
        return false;
    // Checked before the narrowing below, which would otherwise wrap a value too wide into a wrong
    // camera.
    if (camera < INT32_MIN || camera > INT32_MAX) return false;
    // Undoes the encoder's cast: a clock of -1 travels as 4294967295 and comes back as -1.
    digest.clock = static_cast<int32_t>(static_cast<uint32_t>(clock));
    digest.camera = static_cast<int32_t>(camera);
    for (int slot = 0; slot < kMostParticipants; ++slot)
        if (((digest.players >> slot) & 1) && !in.U32(digest.player[static_cast<size_t>(slot)])) return false;
    return true;
}
