// Palette files: the first two bytes give the gamma (in hundredths, as the
// settings store it), the rest is KROMBIT.PAL. The display is opened with
// it, and the grey colour map is computed from the corrected palette.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "assets/colour_maps.h"
#include "display/display_device.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/headless.h"
#include "services/settings.h"

namespace {

// A folder of this run for the palette file, removed when the run ends.
char gFolder[] = "/tmp/kq-fuzz-palette-XXXXXX";

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

void EnterFolder() {
    static const bool entered = [] {
        if (!mkdtemp(gFolder) || chdir(gFolder) != 0) std::abort();
        std::atexit(RemoveFolder);
        return true;
    }();
    (void)entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnterFolder();
    static platform::HeadlessMachine machine;  // lives for the fuzzer's whole run
    machine.Install();
    PrepareFuzzRun();
    if (size < 2) return 0;
    const unsigned hundredths = data[0] | data[1] << 8;
    gSettings.gamma = hundredths * 0.01;
    if (std::FILE* file = std::fopen("KROMBIT.PAL", "wb")) {
        std::fwrite(data + 2, 1, size - 2, file);
        std::fclose(file);
    }
    // A file too short for the palette is refused with its message.
    if (OpenWindowDisplay()) {
        const platform::Palette palette = DisplayPalette();
        const cNearestColour nearest(palette);
        ComputeGrayMap(palette, nearest);
        MatchColour(data[0], data[1], 255);
    }
    CloseDisplay();
    ResetDisplay();
    ResetReporting();
    return 0;
}
