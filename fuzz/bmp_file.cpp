// Loose BMP files: the bytes are converted as a file of the Bmp folder
// would be, and the record made of them must be one the image archive
// takes whole; the picture is then loaded and drawn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/images.h"
#include "fuzz/fuzz_support.h"
#include "platform/surface8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    // A file that is no such bitmap is refused with its message.
    const cResult<cRecordWriter> record = BitmapRecord(data, size, "Bmp/FUZZ.BMP", "FUZZ");
    if (record) {
        const std::vector<uint8_t>& bytes = record->Bytes();
        // What the build writes, the start-up check must accept.
        if (!ImageArchiveIsWhole(bytes.data(), bytes.size(), {"FUZZ"})) std::abort();
        LoadImageArchiveFromMemory(bytes.data(), bytes.size(), IdentityPixelTable(), 254);
        const cResult<cBMP*> found = FindImage("FUZZ");
        if (!found) std::abort();
        const cBMP& bitmap = **found;
        platform::Surface8 target(64, 48);
        target.CopyKeyed(bitmap.surface, {0, 0, bitmap.width, bitmap.height}, -3, 5, 254);
    }
    ResetImages();
    ResetReporting();
    return 0;
}
