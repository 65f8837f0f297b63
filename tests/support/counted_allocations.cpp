/*
 * Puts counting versions of the C library's allocation functions in front of its own, each passing
 * the request on to a __libc_ entry point. CountAllocations clears the shared counter, raises a
 * flag around the work and returns the sum, which stays zero where the replacements are compiled
 * out.
 */
#include "tests/support/counted_allocations.h"

#include <cstddef>

namespace {

bool gCounting = false;
long gAllocations = 0;

}  // namespace

long CountAllocations(const std::function<void()>& work) {
    gAllocations = 0;
    gCounting = true;
    work();
    gCounting = false;
    return gAllocations;
}

#if KQ_ALLOCATIONS_COUNTED
// The C library's allocator under its own names.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    if (gCounting) ++gAllocations;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    if (gCounting) ++gAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    if (gCounting) ++gAllocations;
    return __libc_realloc(block, size);
}
void* memalign(size_t alignment, size_t size) {
    if (gCounting) ++gAllocations;
    return __libc_memalign(alignment, size);
}
// Goes through the memalign above, which counts the block; counting here as well would count it
// twice.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** block, size_t alignment, size_t size) {
    void* made = memalign(alignment, size);
    if (!made) return 12;  // ENOMEM
    *block = made;
    return 0;
}
void free(void* block) { __libc_free(block); }
}
#endif
