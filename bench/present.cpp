// Presenting frames: the palette lookup and the enlargement of a 640 x 480
// frame into a screen's pixels, as the window's paint does it, without the
// window system's copy to the screen; and finding what changed between two
// frames, which decides how much of the screen is painted at all.
// "core_at_60fps_percent" is the share of one core that 60 of them a
// second take.
#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>

#include "platform/qt/frame_scaler.h"
#include "platform/qt/shown_frame.h"

namespace {

constexpr int kFrameWidth = 640, kFrameHeight = 480;

platform::Surface8 PatternFrame() {
    platform::Surface8 frame(kFrameWidth, kFrameHeight);
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) frame.Row(y)[x] = static_cast<uint8_t>(x ^ y);
    return frame;
}

std::array<uint32_t, 256> PatternLookup() {
    std::array<uint32_t, 256> lookup{};
    for (int i = 0; i < 256; ++i) lookup[i] = 0xFF000000u | uint32_t(i) * 0x010203u;
    return lookup;
}

// The share of one core that 60 such iterations a second take, in per cent.
class CoreShare {
public:
    CoreShare() : start_(std::chrono::steady_clock::now()) {}
    void Report(benchmark::State& state) const {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        if (state.iterations() > 0)
            state.counters["core_at_60fps_percent"] = spent.count() / static_cast<double>(state.iterations()) * 6000.0;
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// A whole frame converted onto a screen of width x height.
void ConvertWholeFrame(benchmark::State& state, platform::Scaling scaling, int width, int height) {
    const platform::Surface8 frame = PatternFrame();
    const std::array<uint32_t, 256> lookup = PatternLookup();
    QImage screen(width, height, QImage::Format_RGB32);
    screen.fill(0xFF000000u);
    platform::FrameScaler scaler;
    scaler.Prepare(platform::FitFrame(scaling, width, height, kFrameWidth, kFrameHeight), kFrameWidth,
                   kFrameHeight);
    auto* pixels = reinterpret_cast<uint32_t*>(screen.bits());
    const ptrdiff_t stride = screen.bytesPerLine() / 4;
    const CoreShare share;
    for (auto _ : state) {
        scaler.Convert(frame, lookup, scaler.PictureArea(), pixels, stride);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameWidth * kFrameHeight);
    share.Report(state);
}
BENCHMARK_CAPTURE(ConvertWholeFrame, fill_1920x1080, platform::Scaling::Fill, 1920, 1080)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ConvertWholeFrame, whole_factor_1920x1080, platform::Scaling::WholeFactor, 1920, 1080)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ConvertWholeFrame, fill_1366x768, platform::Scaling::Fill, 1366, 768)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ConvertWholeFrame, fill_2560x1440, platform::Scaling::Fill, 2560, 1440)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ConvertWholeFrame, window_640x480, platform::Scaling::OneToOne, 640, 480)
    ->Unit(benchmark::kMicrosecond);

// The screen area that a 24 x 24 block of the frame (a character walking)
// covers at 1920 x 1080, filled: what a quiet frame converts.
void ConvertChangedBlock(benchmark::State& state) {
    const platform::Surface8 frame = PatternFrame();
    const std::array<uint32_t, 256> lookup = PatternLookup();
    QImage screen(1920, 1080, QImage::Format_RGB32);
    screen.fill(0xFF000000u);
    platform::FrameScaler scaler;
    scaler.Prepare(platform::FitFrame(platform::Scaling::Fill, 1920, 1080, kFrameWidth, kFrameHeight), kFrameWidth,
                   kFrameHeight);
    auto* pixels = reinterpret_cast<uint32_t*>(screen.bits());
    const ptrdiff_t stride = screen.bytesPerLine() / 4;
    const QRect area = scaler.ScreenArea(QRect(301, 203, 24, 24));
    const CoreShare share;
    for (auto _ : state) {
        scaler.Convert(frame, lookup, area, pixels, stride);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    share.Report(state);
}
BENCHMARK(ConvertChangedBlock)->Unit(benchmark::kMicrosecond);

// Taking over a frame that differs from the last one in a 24 x 24 block
// (a character walking), or not at all.
void FindChanges(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    platform::Surface8 frame = PatternFrame();
    platform::ShownFrame shown;
    shown.Take(frame);
    int step = 0;
    const CoreShare share;
    for (auto _ : state) {
        if (moving) {
            const int x = 100 + step % 400;
            frame.Fill(static_cast<uint8_t>(step), {x, 200, x + 24, 224});
            ++step;
        }
        benchmark::DoNotOptimize(shown.Take(frame));
    }
    share.Report(state);
}
BENCHMARK(FindChanges)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
