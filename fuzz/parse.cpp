// Arbitrary bytes through the scanner and every reader. Broken text is
// refused with its message and leaves no entry; nothing ends the program.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/shapes.h"
#include "defs/parse.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform.h"
#include "services/report.h"

namespace {

// The per-entry passes are quadratic in the entry count; a few entries are
// enough to reach every path of the readers.
constexpr int kEntriesRead = 32;

// Some keys that the input may hold; the readers also take the first key
// found in the input itself.
const char* const kKeys[] = {"TYPE", "NAME", "SPOT", "*MAX_SPEED", "X", "A"};

void ReadEverything(cList* list) {
    const cParse* first = First<cParse>(list);
    for (const char* key : kKeys) {
        FindString(list, key, "");
        FindInt(list, key, 0);
        FindFixed(list, key, cFixed(0));
        FindBool(list, key, 0);
    }
    int count = 0;
    for (const cParse* entry = first; entry && count < kEntriesRead; entry = NextOf(entry), ++count) {
        const char* key = entry->Key().c_str();
        FindInt(entry->Next(), key, 0);
        FindFixed(list, key, cFixed(0));
        entry->IsTrue();
        cParse copy(*entry);
        (void)copy;
    }
    cList* spots = nullptr;
    count = 0;
    for (const cParse* entry = first; entry && count < kEntriesRead; entry = NextOf(entry), ++count) {
        const char* key = entry->Key().c_str();
        int made = 0;
        for (cList* spot = spots; spot; spot = spot->Next()) --made;
        FindSpots(list, key, spots);
        for (cList* spot = spots; spot; spot = spot->Next()) ++made;
        // Values that all pass the check are all spots.
        int named = 0;
        for (const cParse* e = first; e; e = NextOf(e)) named += e->IsKey(key);
        if (CheckSpots(list, key) && made != named) std::abort();
    }
    cList::DeleteAll(spots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    cList* list = nullptr;
    if (ParseBuffer(reinterpret_cast<const char*>(data), size, "fuzz/INPUT.KQS", list)) ReadEverything(list);
    else if (list) std::abort();  // a text that does not parse leaves nothing
    cList::DeleteAll(list);
    return 0;
}
