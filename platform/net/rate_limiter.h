#pragma once
// Limits on how often something may happen: a bucket holds up to burst
// tokens, gains one every intervalMs and loses one each time; when it is
// empty the thing is refused. Times are milliseconds of any clock that
// wraps at 2^32.

#include <cstdint>
#include <vector>

#include "platform/net/address.h"

namespace platform::net {

class TokenBucket {
public:
    TokenBucket(uint32_t burst, uint32_t intervalMs, uint32_t nowMs)
        : burst_(burst), intervalMs_(intervalMs ? intervalMs : 1), tokens_(burst), lastMs_(nowMs) {}
    bool Take(uint32_t nowMs);

private:
    uint32_t burst_;
    uint32_t intervalMs_;
    uint32_t tokens_;
    uint32_t lastMs_;
};

// One bucket for each machine (address without port) among the last few
// seen, in a table of fixed size: a flood from many addresses takes the
// slots of the quietest ones, never more memory.
class AddressRateLimiter {
public:
    AddressRateLimiter(size_t slots, uint32_t burst, uint32_t intervalMs);
    bool Allow(const Address& address, uint32_t nowMs);

private:
    struct Slot {
        Address host;
        TokenBucket bucket;
        uint32_t lastMs;
    };
    size_t slots_;
    uint32_t burst_, intervalMs_;
    std::vector<Slot> table_;
};

}  // namespace platform::net
