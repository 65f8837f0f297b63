#pragma once
// Memory for ENet, kept for reuse. ENet takes a block for every packet it
// sends or receives and for every command it queues, sixty times a second
// and more for each peer; these blocks come back from what earlier packets
// gave back, so that a network game asks the system for nothing once it
// runs. Blocks are kept in a few sizes up to 4 KB (a datagram and more);
// larger ones (a level sent whole, a host's table of peers) go to the
// system and back at once. What is kept is bounded: past a number of
// blocks of one size, one given back goes to the system.

#include <cstddef>
#include <cstdint>

namespace platform::net {

void* TakeBlock(size_t bytes);
// Takes null too.
void GiveBackBlock(void* block);

struct BlockPoolCounts {
    uint64_t fromSystem = 0;  // blocks the system was asked for
    uint64_t reused = 0;      // blocks taken from those given back
};
BlockPoolCounts CountBlockPool();

}  // namespace platform::net
