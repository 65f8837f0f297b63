// Arbitrary bytes through the scanner and every reader. A fatal error is an
// expected outcome for broken input: the end-of-program handler throws back
// here instead of ending the fuzzer, and the entries made so far are freed.

#include <cstddef>
#include <cstdint>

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
    try {
        count = 0;
        for (const cParse* entry = first; entry && count < kEntriesRead; entry = NextOf(entry), ++count)
            FindSpots(list, entry->Key().c_str(), spots);
    } catch (const cFuzzEnd&) {
    }
    cList::DeleteAll(spots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzRun();
    cList* list = nullptr;
    try {
        ParseBuffer(reinterpret_cast<const char*>(data), size, "fuzz/INPUT.KQS", list);
        ReadEverything(list);
    } catch (const cFuzzEnd&) {
    }
    cList::DeleteAll(list);
    return 0;
}
