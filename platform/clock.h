#pragma once
#include <cstdint>

namespace platform {

// Milliseconds from an arbitrary start; wraps around at 2^32 like any
// millisecond counter. Only differences are meaningful.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() = 0;
};

}  // namespace platform
