#pragma once
// ENet's memory, from a pool of blocks kept for reuse. ENet takes a block
// for every packet it sends or receives and for every command it queues,
// sixty times a second and more for each peer; from the pool they come
// back from what earlier packets gave back, so that a network game asks
// the system for nothing once it runs. ENet gives a block back by its
// address alone, so each block begins with the size it was taken with.

#include <cstddef>
#include <cstdint>

namespace platform::net {

// Null when the system has no memory, as ENet expects of malloc.
void* TakeEnetBlock(size_t bytes);
// Takes null too.
void GiveBackEnetBlock(void* block);

struct EnetMemoryCounts {
    size_t chunkBytes = 0;  // what the pool holds from the system
    uint64_t taken = 0;     // blocks ENet has taken
};
EnetMemoryCounts CountEnetMemory();

}  // namespace platform::net
