#pragma once
// A set of whole numbers kept as sorted, disjoint, closed spans: the
// positions a character in the air may still be at, in fixed-point x.

#include <cstdint>
#include <vector>

class cSpanSet {
public:
    struct cSpan {
        int64_t from, to;  // from <= to
    };

    cSpanSet() = default;
    cSpanSet(int64_t from, int64_t to) { Add(from, to); }

    bool Empty() const { return spans_.empty(); }
    const std::vector<cSpan>& Spans() const { return spans_; }

    // Adds [from, to]; nothing when from > to.
    void Add(int64_t from, int64_t to);
    // Every span grows by d at both ends; spans that meet merge.
    void Grow(int64_t d);
    // Keeps only what lies in [from, to].
    void Clip(int64_t from, int64_t to);
    // Whether some member lies in [from, to].
    bool Meets(int64_t from, int64_t to) const;
    // Takes [from, to] out.
    void Remove(int64_t from, int64_t to);
    // Adds what other holds within [from, to].
    void AddPart(const cSpanSet& other, int64_t from, int64_t to);

private:
    std::vector<cSpan> spans_;
};
