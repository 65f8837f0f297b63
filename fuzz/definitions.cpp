// Definition files against the shipped pictures, colour maps, gravity maps
// and sounds: the bytes are read as WATER.KQS in place of the shipped one,
// an object of every definition that has a type is placed (with its linked
// objects), and the world runs a few frames with them.
#include <cstddef>
#include <cstdint>

#include "defs/parse.h"
#include "defs/properties.h"
#include "fuzz/fuzz_game.h"
#include "world/type_table.h"

namespace {

void ForgetDefinitions() {
    for (cCandidateList* pool : {&gAssets.bubbles, &gAssets.flares, &gAssets.hurting, &gAssets.rolling, &gAssets.parts})
        pool->Free();
    gAssets.mine = gAssets.bullet = gAssets.rocket = gAssets.thumper = gAssets.waterDrop = nullptr;
    FreeDefinitions();
}

// Enough objects to meet each other, few enough to stay quick.
constexpr int kMostObjects = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool shippedGone = [] {
        FuzzGame();
        ForgetDefinitions();
        return true;
    }();
    (void)shippedGone;
    PrepareFuzzRun();
    cList* entries = nullptr;
    // Definitions that do not read are refused with their message; the
    // standard ones are taken where the input has them.
    bool loaded = ParseBuffer(reinterpret_cast<const char*>(data), size, "WATER.KQS", entries).Ok() &&
                  LoadDefinitions(entries).Ok();
    if (loaded) {
        static_cast<void>(LookUpStandardDefinitions());
        // A link to a definition the input lacks is a fatal error of play.
        try {
            StartLevel();
            int placed = 0;
            for (cProperties* d = First<cProperties>(gDefinitions.list); d && placed < kMostObjects; d = NextOf(d))
                if (d->typeRow) CreateObject(40 + (placed * 67) % 480, 60 + placed * 23, d, true), ++placed;
        } catch (const cFuzzEnd&) {
            loaded = false;
        }
    }
    if (loaded) RunWorld(5);
    EndLevel();
    ForgetDefinitions();
    cList::DeleteAll(entries);
    ResetReporting();
    return 0;
}
