// Damaged image archives: the start-up check and the loader over the same
// bytes. The loader keeps only records the check would take, allocates
// nothing beyond the bytes, and every picture it makes can be drawn.
#include <cstddef>
#include <cstdint>

#include "assets/images.h"
#include "fuzz/fuzz_support.h"
#include "platform/surface8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    ImageArchiveIsWhole(data, size, {"BACKGR", "DOT"});
    LoadImageArchiveFromMemory(data, size, IdentityPixelTable(), 254);
    platform::Surface8 target(64, 48);
    for (cBMP* bitmap = First<cBMP>(gImages.list); bitmap; bitmap = NextOf(bitmap)) {
        LookupImage(bitmap->name.c_str());
        target.CopyKeyed(bitmap->surface, {0, 0, bitmap->width, bitmap->height}, 60 - bitmap->width, 2, 254);
    }
    ResetImages();
    ResetReporting();
    return 0;
}
