/*
 * Gathers definitions by type and name or by placement, then picks one with a random number, by
 * occurrence or by position. Append keeps count and total in step with the list, and the picks
 * rely on them. Building adds to what is already there until Free is called.
 */
#include "levels/candidates.h"

#include "core/random.h"
#include "defs/properties.h"

void cCandidateList::Append(cProperties* definition) {
    // A definition is itself a list node, so a container lets it stand here without leaving its
    // own list.
    auto* node = new cContainer<cProperties>(definition);
    node->InsertLast(&entries);
    ++count;
    total += definition->occurrence;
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
    // A total of zero would make the remainder below divide by zero.
    if (count == 0 || total <= 0) return nullptr;
    int32_t r = kq::rand() % total;
    for (cList* node = entries; node; node = node->Next()) {
        auto* d = static_cast<cContainer<cProperties>*>(node)->Item();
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
