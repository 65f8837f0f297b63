// Damaged colour-map archives: the start-up check and the loader over the
// same bytes, then every entry looked up as a colour map and, when it is
// one, drawn through by the colour-mapped blitters, which read all of it.
#include <cstddef>
#include <cstdint>

#include "assets/colour_maps.h"
#include "assets/files.h"
#include "core/fixed.h"
#include "display/blit.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    ColourMapArchiveIsWhole(data, size);
    LoadDataObjectsFromMemory(data, size);
    platform::Surface8 target(64, 48), picture(16, 16);
    for (int i = 0; i < 256; ++i) picture.Pixels()[i] = static_cast<uint8_t>(i);
    for (cData* entry = First<cData>(gDataObjects.list); entry; entry = NextOf(entry)) {
        const cResult<const uint8_t*> map = FindColourMap(entry->Name().c_str());
        if (!map) continue;  // no whole table: refused with its message
        MapCopy(target, {4, 4, 20, 20}, picture, {0, 0, 16, 16}, *map);
        RotateScaleMapped(target, {20, 10, 60, 46}, picture, 40, 28, cFixed(40), cFixed(2), *map);
    }
    FreeDataObjects();
    ResetReporting();
    return 0;
}
