#include "defs/candidates.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/random.h"
#include "defs/properties.h"

void cCandidateList::Append(cProperties* definition) {
    auto* node = new cContainer<cProperties>(definition);
    node->InsertLast(&entries);
    ++count;
    // The file's weights are read with atoi, so their sum may leave the
    // 32-bit range; it stops at the ends instead. Any total beyond 32767
    // picks the same as the exact one, since rand() stays below 32768.
    const int64_t sum = int64_t{total} + definition->occurrence;
    total = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

void cCandidateList::BuildForTypeAndName(const char* type, const char* name) {
    for (cProperties* d = FirstProperties(type, name); d; d = NextProperties()) Append(d);
}

void cCandidateList::BuildForPlacement(int32_t placement) {
    for (cList* node = gDefinitions.list; node; node = node->Next()) {
        auto* d = static_cast<cProperties*>(node);
        if (d->placement == placement) Append(d);
    }
}

cProperties* cCandidateList::PickWeighted() const {
    if (count == 0 || total <= 0) return nullptr;
    int32_t r = kq::rand() % total;
    for (cList* node = entries; node; node = node->Next()) {
        auto* d = static_cast<cContainer<cProperties>*>(node)->Item();
        // A definition that weighs nothing is never chosen, not even by
        // the 0 that would otherwise fall to it at the front of the list.
        if (d->occurrence <= 0) continue;
        r -= d->occurrence;
        if (r <= 0) return d;
    }
    return nullptr;
}

cProperties* cCandidateList::PickUniform() const {
    if (count == 0) return nullptr;
    int32_t i = kq::rand() % count;
    cList* node = entries;
    while (i-- > 0 && node) node = node->Next();
    return node ? static_cast<cContainer<cProperties>*>(node)->Item() : nullptr;
}

void cCandidateList::Free() {
    cList::DeleteAll(entries);
    count = 0;
    total = 0;
}
