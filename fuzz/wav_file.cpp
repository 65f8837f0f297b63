// Loose WAV files: the bytes are converted as a file of the Wav folder
// would be, and a record made of them must be one the sound archive takes
// whole; it is then loaded into a buffer and played for a while.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    static platform::VirtualClock clock;  // lives for the fuzzer's whole run, like the device
    static platform::SilentSoundDevice device(clock);
    ResetSound();
    gSound.device = &device;
    // A file the device cannot play is refused with its message; what the
    // build writes, the start-up check and the device take.
    const cResult<cRecordWriter> record = WaveRecord(data, size, "Wav/FUZZ.WAV", "FUZZ");
    if (record) {
        const std::vector<uint8_t>& bytes = record->Bytes();
        if (!SoundArchiveIsWhole(bytes.data(), bytes.size(), {"FUZZ"})) std::abort();
        if (!LoadSoundArchiveFromMemory(bytes.data(), bytes.size())) std::abort();
        const cResult<cWAV*> wave = FindWave("FUZZ");
        if (!wave) std::abort();
        auto playing = StartWave(**wave, -300, 500, true);
        clock.Advance(1000);
        playing->Position();
        playing->IsPlaying();
    }
    ResetSound();
    ResetReporting();
    return 0;
}
