// Presenting one frame on a 1920 x 1080 screen: the palette lookup and the
// enlargement by 2 into the window's picture, without the copy to the screen.
#include <benchmark/benchmark.h>

#include <QImage>

#include "platform/qt/game_window.h"

namespace {

void PresentFullScreenFrame(benchmark::State& state) {
    platform::Surface8 frame(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame.Row(y)[x] = static_cast<uint8_t>(x ^ y);
    std::array<uint32_t, 256> lookup{};
    for (int i = 0; i < 256; ++i) lookup[i] = 0xFF000000u | uint32_t(i) * 0x010203u;
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(0xFF000000u);
    const platform::FrameLayout layout = platform::FitWholeFactor(1920, 1080, 640, 480);
    for (auto _ : state) {
        platform::ConvertFrame(frame, lookup, layout, picture);
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(PresentFullScreenFrame)->Unit(benchmark::kMillisecond);

void PresentWindowFrame(benchmark::State& state) {
    platform::Surface8 frame(640, 480);
    frame.Fill(3);
    std::array<uint32_t, 256> lookup{};
    QImage picture(640, 480, QImage::Format_RGB32);
    const platform::FrameLayout layout = platform::FitWholeFactor(640, 480, 640, 480);
    for (auto _ : state) {
        platform::ConvertFrame(frame, lookup, layout, picture);
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PresentWindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace
