// Damaged archives: the bytes are checked as the gravity-map archive is at
// start-up and loaded as a data-object archive, every entry is looked up
// and applied as a gravity map, and the bytes themselves are applied as a
// gravity map. Nothing may read or write outside its
// buffers, allocate more than the input holds, or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/files.h"
#include "assets/gravity_maps.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "services/report.h"

namespace {

struct Place {
    int x, y;
};
constexpr Place kPlaces[] = {{-10, -10}, {0, 0}, {20, 12}, {50, 30}};

void ApplyEverywhere(platform::Surface8& surface, const uint8_t* map, size_t size) {
    const platform::PixelRect clip{4, 2, 60, 46};
    for (const Place& place : kPlaces) ApplyGravityMap(surface, clip, place.x, place.y, map, size, 0);
    DecodeGravityMap(map, size, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    platform::Surface8 surface(64, 48);
    surface.Fill(3);

    GravityArchiveIsWhole(data, size);
    LoadDataObjectsFromMemory(data, size);
    for (cData* entry = First<cData>(gDataObjects.list); entry; entry = NextOf(entry)) {
        const cResult<const cData*> found = FindDataObjectEntry(entry->Name().c_str());
        if (!found) std::abort();  // it is in the list
        ApplyEverywhere(surface, (*found)->Data(), static_cast<size_t>((*found)->Size()));
    }
    static_cast<void>(FindDataObject("GRAY"));  // there or not
    ApplyEverywhere(surface, data, size);

    FreeDataObjects();
    ResetReporting();
    return 0;
}
