/*
 * Refills token buckets from the time passed at each call, and keeps one bucket per recent address
 * in a table that reuses the slot silent for longest.
 */
#include "platform/net/rate_limiter.h"

namespace platform::net {

bool TokenBucket::Take(uint32_t nowMs) {
    const uint32_t elapsed = nowMs - lastMs_;
    // Read as signed, so a time a little before lastMs_ adds nothing, even across the wrap.
    if (static_cast<int32_t>(elapsed) > 0) {
        const uint32_t gained = elapsed / intervalMs_;
        if (gained >= burst_ - tokens_) {
            tokens_ = burst_;
            lastMs_ = nowMs;
        } else {
            tokens_ += gained;
            // Only whole intervals are used up: at 100 ms a token, 250 ms give 2 tokens and leave
            // 50 ms for the next call.
            lastMs_ += gained * intervalMs_;
        }
    }
    if (tokens_ == 0) return false;
    --tokens_;
    return true;
}

AddressRateLimiter::AddressRateLimiter(size_t slots, uint32_t burst, uint32_t intervalMs)
    : slots_(slots ? slots : 1), burst_(burst), intervalMs_(intervalMs) {
    table_.reserve(slots_);
}

bool AddressRateLimiter::Allow(const Address& address, uint32_t nowMs) {
    Slot* quietest = nullptr;
    for (Slot& slot : table_) {
        if (slot.host.SameHost(address)) {
            // Refused calls refresh the slot too, so a busy address keeps its emptied bucket.
            slot.lastMs = nowMs;
            return slot.bucket.Take(nowMs);
        }
        if (!quietest || static_cast<int32_t>(slot.lastMs - quietest->lastMs) < 0) quietest = &slot;
    }
    Slot fresh{address, TokenBucket(burst_, intervalMs_, nowMs), nowMs};
    if (table_.size() < slots_) {
        table_.push_back(fresh);
        return table_.back().bucket.Take(nowMs);
    }
    *quietest = fresh;
    return quietest->bucket.Take(nowMs);
}

}  // namespace platform::net
