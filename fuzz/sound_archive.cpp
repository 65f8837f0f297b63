// Damaged sound archives: the start-up check and the loader over the same
// bytes, then every wave played through the silent device, whose clock
// turns bytes into time by the wave's own format.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    static platform::VirtualClock clock;  // lives for the fuzzer's whole run, like the device
    static platform::SilentSoundDevice device(clock);
    ResetSound();
    gSound.device = &device;
    SoundArchiveIsWhole(data, size, {"ALARM"});
    // A record the device cannot play ends the loading with its message;
    // the waves before it play.
    static_cast<void>(LoadSoundArchiveFromMemory(data, size));
    for (cWAV* wave = First<cWAV>(gSound.waves); wave; wave = NextOf(wave)) {
        auto playing = StartWave(*wave, 0, 0, false);
        clock.Advance(250);
        playing->Position();
        playing->IsPlaying();
    }
    ResetSound();
    ResetReporting();
    return 0;
}
