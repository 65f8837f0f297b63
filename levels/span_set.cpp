/*
 * Edits the span list in place so that after each call the spans ascend, with at least one missing
 * number between neighbours. Add, Meets and Remove need that order to find their first span by
 * binary search; Add and Remove then walk right until a span starts past the range. Grow and Clip
 * rewrite the list in one pass, and AddPart builds on Add.
 */
#include "levels/span_set.h"

#include <algorithm>

void cSpanSet::Add(int64_t from, int64_t to) {
    if (from > to) return;
    // Spans that overlap or touch the new one merge with it.
    auto first = std::lower_bound(spans_.begin(), spans_.end(), from,
                                  [](const cSpan& s, int64_t v) { return s.to + 1 < v; });
    auto last = first;
    // With [1,3] and [8,9] held, adding [4,6] takes in [1,3], since 3 + 1 reaches 4, but stops at
    // 8, leaving [1,6] and [8,9].
    while (last != spans_.end() && last->from <= to + 1) {
        from = std::min(from, last->from);
        to = std::max(to, last->to);
        ++last;
    }
    first = spans_.erase(first, last);
    spans_.insert(first, cSpan{from, to});
}

void cSpanSet::Grow(int64_t d) {
    if (spans_.empty()) return;
    size_t kept = 0;
    for (size_t i = 0; i < spans_.size(); ++i) {
        cSpan s{spans_[i].from - d, spans_[i].to + d};
        // Growing [0,2] and [7,9] by 2 gives [-2,4] and [5,11], which touch and become [-2,11].
        if (kept > 0 && spans_[kept - 1].to + 1 >= s.from) {
            spans_[kept - 1].to = std::max(spans_[kept - 1].to, s.to);
        } else {
            spans_[kept++] = s;
        }
    }
    spans_.resize(kept);
}

void cSpanSet::Clip(int64_t from, int64_t to) {
    size_t kept = 0;
    for (const cSpan& s : spans_) {
        const cSpan c{std::max(s.from, from), std::min(s.to, to)};
        if (c.from <= c.to) spans_[kept++] = c;
    }
    spans_.resize(kept);
}

bool cSpanSet::Meets(int64_t from, int64_t to) const {
    auto it = std::lower_bound(spans_.begin(), spans_.end(), from,
                               [](const cSpan& s, int64_t v) { return s.to < v; });
    return it != spans_.end() && it->from <= to;
}

void cSpanSet::Remove(int64_t from, int64_t to) {
    if (from > to) return;
    auto it = std::lower_bound(spans_.begin(), spans_.end(), from,
                               [](const cSpan& s, int64_t v) { return s.to < v; });
    while (it != spans_.end() && it->from <= to) {
        if (it->from < from && it->to > to) {
            // The hole splits the span in two.
            const cSpan right{to + 1, it->to};
            // The insert may move the storage, so right was built beforehand and the iterator is
            // not used afterwards.
            it->to = from - 1;
            spans_.insert(it + 1, right);
            return;
        }
        if (it->from < from) {
            it->to = from - 1;
            ++it;
        } else if (it->to > to) {
            it->from = to + 1;
            return;
        } else {
            it = spans_.erase(it);
        }
    }
}

// other must be a different set, because Add changes spans_ during the loop.
void cSpanSet::AddPart(const cSpanSet& other, int64_t from, int64_t to) {
    for (const cSpan& s : other.spans_) {
        if (s.to < from) continue;
        if (s.from > to) break;
        Add(std::max(s.from, from), std::min(s.to, to));
    }
}
