/*
 * Finds a list's kept order by its head pointer and, when the pass ends, records how many nodes it
 * noted.
 */
#include "core/walk_hints.h"

#include <algorithm>

cWalkHints::cKept cWalkHints::table_[kLists];

cWalkHints::cWalkHints(cList* first, size_t bytes) : bytes_(bytes) {
    if (!first || !first->Head()) return;
    cList* const* head = first->Head();
    cKept* empty = nullptr;
    for (cKept& entry : table_) {
        if (entry.head == head) {
            kept_ = &entry;
            break;
        }
        // The search goes on, since a later entry may already hold this list.
        if (!entry.head && !empty) empty = &entry;
    }
    if (!kept_ && empty) {
        empty->head = head;
        empty->count = 0;
        kept_ = empty;
    }
    if (!kept_) return;
    count_ = kept_->count;
    for (int i = 0; i < std::min(kAhead, count_); ++i) Ask(kept_->nodes[i]);
}

cWalkHints::~cWalkHints() {
    // Visit counts on past the array's end: 600 steps keep 512.
    if (kept_) kept_->count = std::min(step_, kKept);
}

void cWalkHints::Forget() {
    for (cKept& entry : table_) {
        entry.head = nullptr;
        entry.count = 0;
    }
}
