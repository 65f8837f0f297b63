/*
 * Finds the members of a list whose circles or platform lines lie near a world box, without
 * walking the list. A slot number ties the data together: it indexes entries_ and both layers of
 * boxes_, and names a bit in rows_. Joined and Changed push a slot onto dirty_ to be measured
 * later, while Left clears its bits at once. A search first measures the waiting slots, then
 * merges the bits of the rows and bands it covers, compares the boxes of the marked members and,
 * for Near and NearLines, sorts the matches by their place in the list.
 */
#include "objects/circle_index.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "core/shapes.h"
#include "objects/displayable.h"

namespace {

// Members are numbered this far apart, so that one put between two others
// seldom needs the list numbered again.
constexpr int64_t kOrderSpacing = int64_t{1} << 20;

// Widened before the sign is turned, so that even the lowest int has a size.
int64_t Size(int radius) { return radius < 0 ? -int64_t{radius} : int64_t{radius}; }

// Clamping keeps the order of coordinates, so two ranges that overlap still
// overlap once clamped.
int32_t Clamped(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Every member of an indexed list is a displayable, which holds its slot.
cDisplayable* Member(cList* node) { return static_cast<cDisplayable*>(node); }
const cDisplayable* Member(const cList* node) { return static_cast<const cDisplayable*>(node); }

}  // namespace

cCircleIndex::~cCircleIndex() { Detach(); }

// Nothing is measured here: Take leaves each slot dirty for the first search. head_ is set only
// once the list has accepted the index, so a refusal leaves the index detached.
bool cCircleIndex::Attach(cList** head) {
    Detach();
    if (!cList::AttachIndex(head, this)) return false;
    head_ = head;
    int64_t order = 0;
    for (cList* node = *head; node; node = node->Next()) {
        SetOrder(Take(node), order);
        order += kOrderSpacing;
    }
    return true;
}

// Walks the list once more to take the slot numbers back, so the list head must still exist. The
// row bits are zeroed because slots are handed out from 0 again and would inherit the old members'
// bits; words_ and the storage stay for the next Attach.
void cCircleIndex::Detach() {
    if (!head_) return;
    cList::DetachIndex(head_);
    for (cList* node = *head_; node; node = node->Next()) Member(node)->circleIndexSlot = -1;
    head_ = nullptr;
    for (std::vector<Box>& boxes : boxes_) boxes.clear();
    entries_.clear();
    free_.clear();
    dirty_.clear();
    for (std::vector<uint64_t>& rows : rows_) std::fill(rows.begin(), rows.end(), 0);
}

// The number is kept in both layers, so that a search reads the boxes of one layer only.
void cCircleIndex::SetOrder(int32_t slot, int64_t order) {
    for (std::vector<Box>& boxes : boxes_) boxes[static_cast<size_t>(slot)].order = order;
}

int32_t cCircleIndex::SlotOf(const cList* node) const {
    const int32_t slot = Member(node)->circleIndexSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= entries_.size()) return -1;
    // The slot must also name this very node, so a number that does not belong to it here is not
    // taken for a member.
    return boxes_[kCircles][static_cast<size_t>(slot)].node == node ? slot : -1;
}

int32_t cCircleIndex::Take(cList* node) {
    int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int32_t>(entries_.size());
        // One bit per slot is needed: with 4 words there is room for 256 members, and the 257th
        // makes the rows grow. The first member of a new index grows them from nothing.
        if (entries_.size() + 1 > words_ * 64) Grow();
        for (std::vector<Box>& boxes : boxes_) boxes.emplace_back();
        entries_.emplace_back();
    }
    Entry& entry = entries_[static_cast<size_t>(slot)];
    // A reused slot may still wait in dirty_ from its earlier member. Keeping the flag across the
    // reset stops it from being pushed twice, which also holds dirty_ to one place per slot.
    const bool queued = entry.queued;
    entry = Entry{};
    entry.dirty = true;
    entry.queued = true;
    if (!queued) dirty_.push_back(slot);
    for (std::vector<Box>& boxes : boxes_) {
        boxes[static_cast<size_t>(slot)] = Box{};
        boxes[static_cast<size_t>(slot)].node = node;
    }
    Member(node)->circleIndexSlot = slot;
    ++changes_;
    return slot;
}

// The node must already be linked in, since its number comes from its neighbours. At either end of
// the list it goes one full spacing beyond the neighbour.
void cCircleIndex::Joined(cList* node) {
    const int32_t slot = Take(node);
    // Its number lies between those of its neighbours.
    const int32_t before = node->Prev() ? SlotOf(node->Prev()) : -1;
    const int32_t after = node->Next() ? SlotOf(node->Next()) : -1;
    if (!node->Prev() && !node->Next()) {
        SetOrder(slot, 0);
    } else if (!node->Prev() && after >= 0) {
        SetOrder(slot, OrderOf(after) - kOrderSpacing);
    } else if (!node->Next() && before >= 0) {
        SetOrder(slot, OrderOf(before) + kOrderSpacing);
    } else if (before >= 0 && after >= 0 && OrderOf(after) - OrderOf(before) > 1) {
        // Halfway between the two: between 0 and 1048576 it gets 524288. Joining again and again
        // at the same spot halves the gap each time, so after 20 such joins the gap is 1 and the
        // next one renumbers.
        SetOrder(slot, OrderOf(before) + (OrderOf(after) - OrderOf(before)) / 2);
    } else {
        // Reached when no whole number is free between the neighbours, or when a neighbour has no
        // slot to take a number from.
        Renumber();
    }
}

void cCircleIndex::Left(cList* node) {
    const int32_t slot = SlotOf(node);
    if (slot < 0) return;
    Entry& entry = entries_[static_cast<size_t>(slot)];
    // Clears by the rows kept in the entry, not by the shapes as they are now: the kept rows are
    // the ones whose bits were set, even if the member has moved since.
    for (int layer = 0; layer < kLayers; ++layer) MarkRows(layer, entry.rows[layer], slot, false);
    const bool queued = entry.queued;
    entry = Entry{};
    // The slot may still be listed in dirty_; Look skips it there if no new member has taken it by
    // then.
    entry.queued = queued;
    for (std::vector<Box>& boxes : boxes_) boxes[static_cast<size_t>(slot)] = Box{};
    free_.push_back(slot);
    Member(node)->circleIndexSlot = -1;
    ++changes_;
}

void cCircleIndex::Changed(cList* node) {
    const int32_t slot = SlotOf(node);
    if (slot < 0) return;
    Entry& entry = entries_[static_cast<size_t>(slot)];
    entry.dirty = true;
    if (!entry.queued) {
        entry.queued = true;
        dirty_.push_back(slot);
    }
    // Counted even when the slot is already waiting, because a search under way must notice each
    // change.
    ++changes_;
}

// Shape offsets count downward while world heights count upward, hence the minus on y. For an
// object at (100, 200), a circle at (10, 20) of radius 5 gives the box 105 to 115 by 175 to 185,
// which lies in row 5 and band 0. Without shapes the box and rows come out empty, with each end
// below its start.
void cCircleIndex::Measure(int layer, const cList* node, Box& box, Rows& rows) {
    const cDisplayable* o = Member(node);
    bool any = false;
    int64_t left = 0, right = -1, low = 0, high = -1;
    const auto take = [&](int64_t l, int64_t r, int64_t b, int64_t t) {
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        low = any ? std::min(low, b) : b;
        high = any ? std::max(high, t) : t;
        any = true;
    };
    if (layer == kCircles) {
        for (const cList* c = o->circleShapes; c; c = c->Next()) {
            const auto* circle = static_cast<const cCircle*>(c);
            const int64_t x = int64_t{o->x} + circle->x, y = int64_t{o->y} - circle->y;
            const int64_t r = Size(circle->radius);
            take(x - r, x + r, y - r, y + r);
        }
    } else {
        // Platform lines are horizontal: the height of their top end.
        for (const cList* l = o->lineShapes; l; l = l->Next()) {
            const auto* line = static_cast<const cLine*>(l);
            const int64_t h = int64_t{o->y} - line->top;
            take(int64_t{o->x} + std::min(line->left, line->right), int64_t{o->x} + std::max(line->left, line->right),
                 h, h);
        }
    }
    box.left = Clamped(left);
    box.right = Clamped(right);
    box.low = Clamped(low);
    box.high = Clamped(high);
    // Arithmetic shifts round toward minus infinity, as rows must.
    rows.first = any ? low >> kRowShift[layer] : 0;
    rows.last = any ? high >> kRowShift[layer] : -1;
    rows.firstBand = any ? BandOf(left) : 0;
    rows.lastBand = any ? BandOf(right) : -1;
}

// Brings one waiting slot up to date. The queued flag is dropped even for a slot with nothing to
// measure, since Candidates empties dirty_ right after; left set, it would keep later changes from
// being queued.
void cCircleIndex::Look(int32_t slot) {
    Entry& entry = entries_[static_cast<size_t>(slot)];
    entry.queued = false;
    if (!entry.dirty || !boxes_[kCircles][static_cast<size_t>(slot)].node) return;
    entry.dirty = false;
    for (int layer = 0; layer < kLayers; ++layer) {
        Box& box = boxes_[layer][static_cast<size_t>(slot)];
        Rows now;
        Measure(layer, box.node, box, now);
        Rows& kept = entry.rows[layer];
        // Measure has already renewed the box, so a member that moved within the same rows and
        // bands needs no bits touched.
        if (!(now == kept)) {
            // The old bits go before the new ones are set: the two ranges often share rows, and
            // clearing last would wipe the shared bits.
            MarkRows(layer, kept, slot, false);
            kept = now;
            MarkRows(layer, kept, slot, true);
        }
    }
}

void cCircleIndex::MarkRows(int layer, const Rows& rows, int32_t slot, bool on) {
    if (rows.last < rows.first || rows.lastBand < rows.firstBand) return;
    // A box taller than the whole wrap marks each row once instead of going round again.
    const int64_t count = std::min<int64_t>(rows.last - rows.first + 1, kRows[layer]);
    const size_t word = static_cast<size_t>(slot) / 64;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    for (int64_t i = 0; i < count; ++i) {
        // The row counts are powers of two, so the mask wraps negative rows as well: row -1 of the
        // circles becomes row 63.
        const auto row = static_cast<size_t>((rows.first + i) & (kRows[layer] - 1));
        for (int band = rows.firstBand; band <= rows.lastBand; ++band) {
            uint64_t& bits = rows_[layer][(row * kBands + static_cast<size_t>(band)) * words_ + word];
            bits = on ? bits | bit : bits & ~bit;
        }
    }
}

// Spaces the whole list out evenly again. The list order stays as it was, so only the numbers
// change and no box or row needs another look.
void cCircleIndex::Renumber() {
    int64_t order = 0;
    for (cList* node = *head_; node; node = node->Next()) {
        const int32_t slot = SlotOf(node);
        if (slot >= 0) SetOrder(slot, order);
        order += kOrderSpacing;
    }
}

void cCircleIndex::Grow() {
    // Doubles the width, starting from 4 words, so growing gets rarer as the list gets longer.
    const size_t words = std::max<size_t>(words_ * 2, 4);
    for (int layer = 0; layer < kLayers; ++layer) {
        std::vector<uint64_t>& kept = rows_[layer];
        const size_t cells = static_cast<size_t>(kRows[layer]) * kBands;
        std::vector<uint64_t> rows(cells * words, 0);
        // A band's words lie side by side, so a wider band moves all the bands after it; each is
        // copied to its new place and the added words stay zero.
        for (size_t row = 0; row < cells; ++row)
            std::copy_n(kept.begin() + static_cast<ptrdiff_t>(row * words_), words_,
                        rows.begin() + static_cast<ptrdiff_t>(row * words));
        kept.swap(rows);
    }
    words_ = words;
    found_.assign(words_, 0);
    // Room for as many members as there are bits, so that a list that
    // stays within them never allocates again.
    const size_t members = words_ * 64;
    for (std::vector<Box>& boxes : boxes_) boxes.reserve(members);
    entries_.reserve(members);
    free_.reserve(members);
    dirty_.reserve(members);
    // Given its full length, not just reserved, because Candidates writes to it by index.
    ordered_.resize(members);
    near_.reserve(members);
}

const std::vector<cList*>& cCircleIndex::Near(int64_t left, int64_t right, int64_t low, int64_t high) {
    return Search(kCircles, left, right, low, high);
}

const std::vector<cList*>& cCircleIndex::NearLines(int64_t left, int64_t right, int64_t low, int64_t high) {
    return Search(kLines, left, right, low, high);
}

// Measuring comes first, as the bits and boxes of a waiting slot are out of date. An empty world
// box, or an index that never had a member, yields 0.
size_t cCircleIndex::Candidates(int layer, int64_t left, int64_t right, int64_t low, int64_t high) {
    for (const int32_t slot : dirty_) Look(slot);
    dirty_.clear();
    assert(Agrees() && "a member of an indexed list changed without telling the index");
    if (right < left || high < low || words_ == 0) return 0;

    const int64_t firstRow = low >> kRowShift[layer];
    // Circles between heights 100 and 130 lie in rows 3 and 4, so two rows are read; a very tall
    // search reads each row once.
    const int64_t count = std::min<int64_t>((high >> kRowShift[layer]) - firstRow + 1, kRows[layer]);
    const int firstBand = BandOf(left), lastBand = BandOf(right);
    std::fill(found_.begin(), found_.end(), 0);
    for (int64_t i = 0; i < count; ++i) {
        const auto row = static_cast<size_t>((firstRow + i) & (kRows[layer] - 1));
        for (int band = firstBand; band <= lastBand; ++band) {
            const uint64_t* bits = &rows_[layer][(row * kBands + static_cast<size_t>(band)) * words_];
            // Merging with OR makes a member that spans several rows or bands turn up once.
            for (size_t w = 0; w < words_; ++w) found_[w] |= bits[w];
        }
    }
    // Without branches on the boxes, whose outcome is anybody's guess: every
    // candidate is written, and counted when its box overlaps.
    const int32_t l = Clamped(left), r = Clamped(right), b = Clamped(low), t = Clamped(high);
    std::pair<int64_t, cList*>* const ordered = ordered_.data();
    const Box* const boxes = boxes_[layer].data();
    size_t found = 0;
    for (size_t w = 0; w < words_; ++w) {
        // Each round drops the lowest set bit, so the loop runs once per marked member and skips
        // the rest.
        for (uint64_t bits = found_[w]; bits; bits &= bits - 1) {
            const Box& box = boxes[w * 64 + static_cast<size_t>(__builtin_ctzll(bits))];
            ordered[found] = {box.order, box.node};
            // The single & evaluates all four tests without a jump, and their result adds 0 or 1.
            // A member that fails is overwritten by the next, and found never exceeds the
            // candidates already seen, so the write stays within ordered_.
            found += (box.left <= r) & (l <= box.right) & (box.low <= t) & (b <= box.high);
        }
    }
    return found;
}

const std::vector<cList*>& cCircleIndex::Search(int layer, int64_t left, int64_t right, int64_t low,
                                                int64_t high) {
    const size_t found = Candidates(layer, left, right, low, high);
    std::pair<int64_t, cList*>* const ordered = ordered_.data();
    // Seldom more than a handful, but a blast meets many.
    if (found > 16) {
        // Members have distinct numbers, so the comparison of pairs never gets as far as the node
        // pointers.
        std::sort(ordered, ordered + found);
    } else {
        for (size_t i = 1; i < found; ++i)
            for (size_t j = i; j > 0 && ordered[j].first < ordered[j - 1].first; --j) std::swap(ordered[j], ordered[j - 1]);
    }
    // Refilled in place; its reserved room covers as many members as there are slots.
    near_.clear();
    for (size_t i = 0; i < found; ++i) near_.push_back(ordered[i].second);
    return near_;
}

// Measures afresh and compares with what is kept, changing nothing itself.
bool cCircleIndex::Agrees() {
    if (!head_) return true;
    size_t members = 0;
    bool first = true;
    int64_t previous = 0;
    for (cList* node = *head_; node; node = node->Next(), ++members) {
        const int32_t slot = SlotOf(node);
        if (slot < 0) return false;
        const Entry& entry = entries_[static_cast<size_t>(slot)];
        // Numbers must rise strictly, or a sorted result could differ from a walk of the list.
        if (!first && OrderOf(slot) <= previous) return false;
        first = false;
        previous = OrderOf(slot);
        if (entry.dirty) continue;  // looked at again before the next search
        for (int layer = 0; layer < kLayers; ++layer) {
            const Box& box = boxes_[layer][static_cast<size_t>(slot)];
            // The number in previous was read from the circle layer, so this also shows whether
            // the line layer still has the same one.
            if (box.order != previous || box.node != node) return false;
            Box now;
            Rows rows;
            Measure(layer, node, now, rows);
            if (now.left != box.left || now.right != box.right || now.low != box.low || now.high != box.high ||
                !(rows == entry.rows[layer]))
                return false;
        }
    }
    // Slots in use must equal the nodes walked; a surplus means that a node went without Left
    // being called.
    return members == entries_.size() - free_.size();
}
