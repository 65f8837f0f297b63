#pragma once
#include <chrono>

#include "platform/clock.h"

namespace platform {

// Milliseconds of the machine's monotonic clock.
class SteadyClock : public Clock {
public:
    uint32_t Milliseconds() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

}  // namespace platform
