#pragma once
// Every block a test program takes from the C library's allocator, counted
// while counting is on: a program that links counted_allocations.cpp
// replaces malloc and its kin with counting ones (operator new, Qt's own
// containers and the rest all take theirs there). Only such programs may
// link it. The sanitizer build keeps the allocator to itself, so nothing
// is counted there.

#include <functional>

#ifndef __has_feature
#define KQ_HAS_FEATURE(x) 0
#else
#define KQ_HAS_FEATURE(x) __has_feature(x)
#endif
#if defined(__SANITIZE_ADDRESS__) || KQ_HAS_FEATURE(address_sanitizer)
#define KQ_ALLOCATIONS_COUNTED 0
#else
#define KQ_ALLOCATIONS_COUNTED 1
#endif

inline constexpr bool kAllocationsCounted = KQ_ALLOCATIONS_COUNTED;

// The blocks taken while `work` runs.
long CountAllocations(const std::function<void()>& work);

// Allocations per round over `rounds` rounds of `round`.
inline double AllocationsPerRound(int rounds, const std::function<void()>& round) {
    const long blocks = CountAllocations([&] {
        for (int i = 0; i < rounds; ++i) round();
    });
    return static_cast<double>(blocks) / rounds;
}
