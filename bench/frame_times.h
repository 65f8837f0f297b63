#pragma once
// Per-frame timing for the frame benchmarks: the fastest, the median and
// the 99th percentile frame, each also as a number of plain 640 x 480 frame
// copies measured in the same run, so that figures from machines of
// different speed can be compared.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "platform/surface8.h"

class cFrameTimes {
public:
    explicit cFrameTimes(size_t frames) { seconds_.reserve(frames); }

    template <typename Frame>
    void Time(Frame&& frame) {
        const auto start = Clock::now();
        frame();
        seconds_.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }

    // Sets min_us, p50_us and p99_us, the copy time copy_us, and p50_copies
    // and p99_copies, the median and 99th percentile in frame copies.
    void Report(benchmark::State& state) {
        if (seconds_.empty()) return;
        std::sort(seconds_.begin(), seconds_.end());
        const double copy = FrameCopySeconds();
        const double p50 = At(0.50), p99 = At(0.99);
        state.counters["min_us"] = seconds_.front() * 1e6;
        state.counters["p50_us"] = p50 * 1e6;
        state.counters["p99_us"] = p99 * 1e6;
        state.counters["copy_us"] = copy * 1e6;
        state.counters["p50_copies"] = p50 / copy;
        state.counters["p99_copies"] = p99 / copy;
    }

    // The median time of copying one whole 640 x 480 frame.
    static double FrameCopySeconds() {
        platform::Surface8 from(640, 480), to(640, 480);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) from.Row(y)[x] = static_cast<uint8_t>(x * 7 + y);
        std::vector<double> times;
        for (int i = 0; i < 301; ++i) {
            const auto start = Clock::now();
            to.Copy(from, {0, 0, 640, 480}, 0, 0);
            benchmark::DoNotOptimize(to.Pixels());
            benchmark::ClobberMemory();
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + 150, times.end());
        return times[150];
    }

private:
    using Clock = std::chrono::steady_clock;

    double At(double fraction) const {
        const size_t index = static_cast<size_t>(fraction * static_cast<double>(seconds_.size() - 1) + 0.5);
        return seconds_[std::min(index, seconds_.size() - 1)];
    }

    std::vector<double> seconds_;
};
