/*
 * Pairs the digests of a step whichever side comes first: Own settles what waited for its step,
 * and Theirs compares with a kept digest of this machine or waits.
 */
#include "online/digest_check.h"

void cDigestCheck::Differs(int32_t step) {
    // Digests can be compared out of step order, so the lowest step wins: 90, then 60, leaves 60.
    if (mismatch_ < 0 || step < mismatch_) mismatch_ = step;
}

cDigestCheck::cEntry* cDigestCheck::OwnOf(int32_t step) {
    for (cEntry& entry : own_)
        if (entry.step == step) return &entry;
    return nullptr;
}

void cDigestCheck::Own(int32_t step, uint64_t digest) {
    if (step <= newestOwn_) return;
    newestOwn_ = step;
    // Unused entries have step -1, so they are filled before the oldest digest is overwritten.
    cEntry* oldest = &own_[0];
    for (cEntry& entry : own_)
        if (entry.step < oldest->step) oldest = &entry;
    *oldest = {step, digest};
    for (cEntry& waiting : waiting_) {
        if (waiting.step != step) continue;
        if (waiting.digest != digest) Differs(step);
        waiting = cEntry{};
    }
}

void cDigestCheck::Theirs(int32_t step, uint64_t digest) {
    if (step <= newestOwn_) {
        if (const cEntry* own = OwnOf(step); own && own->digest != digest) Differs(step);
        return;
    }
    // Two other machines may differ before this one gets there.
    for (cEntry& waiting : waiting_) {
        if (waiting.step != step) continue;
        if (waiting.digest != digest) Differs(step);
        return;
    }
    cEntry* slot = &waiting_[0];
    for (cEntry& waiting : waiting_)
        if (waiting.step < slot->step) slot = &waiting;
    *slot = {step, digest};
}
