/*
 * Finds the members of a list whose circles may touch a search box, and gives them in list order.
 * Each member holds a slot in a table of entries, and each horizontal row keeps one bit per slot
 * for the members that reach into it. Joining, leaving and reported changes come from the list;
 * joins and changes just queue the slot. The next search measures what is queued, gathers the bits
 * of its rows, tests the boxes and sorts the hits by their order numbers.
 */
#include "core/circle_index.h"

#include <algorithm>
#include <cassert>

#include "core/displayable.h"
#include "core/shapes.h"

namespace {

// Members are numbered this far apart, so that one put between two others
// seldom needs the list numbered again.
constexpr int64_t kOrderSpacing = int64_t{1} << 20;

// Widened before the sign is turned, so the smallest int has a positive size too.
int64_t Size(int radius) { return radius < 0 ? -int64_t{radius} : int64_t{radius}; }

// Every member of an indexed list is a displayable, which holds its slot.
cDisplayable* Member(cList* node) { return static_cast<cDisplayable*>(node); }
const cDisplayable* Member(const cList* node) { return static_cast<const cDisplayable*>(node); }

}  // namespace

// Detaching walks the list, so the head variable must still exist here.
cCircleIndex::~cCircleIndex() { Detach(); }

// Returns false, and stays detached, when no more lists can have an index. Members already in the
// list are numbered 0, 1048576, 2097152 and so on.
bool cCircleIndex::Attach(cList** head) {
    Detach();
    if (!cList::AttachIndex(head, this)) return false;
    head_ = head;
    int64_t order = 0;
    for (cList* node = *head; node; node = node->Next()) {
        Take(node).order = order;
        order += kOrderSpacing;
    }
    return true;
}

// The row table keeps its size and just loses its bits, so attaching again need not grow it from
// nothing.
void cCircleIndex::Detach() {
    if (!head_) return;
    cList::DetachIndex(head_);
    for (cList* node = *head_; node; node = node->Next()) Member(node)->circleIndexSlot = -1;
    head_ = nullptr;
    entries_.clear();
    free_.clear();
    dirty_.clear();
    std::fill(rows_.begin(), rows_.end(), 0);
}

// The entry must point back at the node: a slot number that is out of range or belongs to another
// node gives null.
cCircleIndex::Entry* cCircleIndex::EntryOf(const cList* node) {
    const int32_t slot = Member(node)->circleIndexSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= entries_.size()) return nullptr;
    Entry& entry = entries_[static_cast<size_t>(slot)];
    return entry.node == node ? &entry : nullptr;
}

// A reused slot may still stand in the dirty queue from its former holder. Keeping its queued flag
// stops it from being queued twice, so the queue never outgrows the room reserved for it.
cCircleIndex::Entry& cCircleIndex::Take(cList* node) {
    int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int32_t>(entries_.size());
        // With 4 words there are 256 bits, so the 257th slot doubles the words to 8 before it is
        // used.
        if (entries_.size() + 1 > words_ * 64) Grow();
        entries_.emplace_back();
    }
    Entry& entry = entries_[static_cast<size_t>(slot)];
    const bool queued = entry.queued;
    entry = Entry{};
    entry.node = node;
    entry.dirty = true;
    entry.queued = true;
    if (!queued) dirty_.push_back(slot);
    Member(node)->circleIndexSlot = slot;
    ++changes_;
    return entry;
}

void cCircleIndex::Joined(cList* node) {
    Entry& entry = Take(node);
    // Its number lies between those of its neighbours.
    const Entry* before = node->Prev() ? EntryOf(node->Prev()) : nullptr;
    const Entry* after = node->Next() ? EntryOf(node->Next()) : nullptr;
    if (!node->Prev() && !node->Next()) {
        entry.order = 0;
    } else if (!node->Prev() && after) {
        entry.order = after->order - kOrderSpacing;
    } else if (!node->Next() && before) {
        entry.order = before->order + kOrderSpacing;
    } else if (before && after && after->order - before->order > 1) {
        // Between 0 and 1048576 the newcomer gets 524288. Neighbours whose numbers differ by 1
        // leave no whole number between them, and then the list is renumbered.
        entry.order = before->order + (after->order - before->order) / 2;
    } else {
        Renumber();
    }
}

// The row bits go first, while the entry still knows its rows. If the slot is queued it stays so,
// and the next search passes over it because it has no node.
void cCircleIndex::Left(cList* node) {
    Entry* entry = EntryOf(node);
    if (!entry) return;
    const auto slot = static_cast<int32_t>(entry - entries_.data());
    MarkRows(*entry, slot, false);
    const bool queued = entry->queued;
    *entry = Entry{};
    entry->queued = queued;
    free_.push_back(slot);
    Member(node)->circleIndexSlot = -1;
    ++changes_;
}

// Several changes between two searches cost a single measurement.
void cCircleIndex::Changed(cList* node) {
    Entry* entry = EntryOf(node);
    if (!entry) return;
    entry->dirty = true;
    if (!entry->queued) {
        entry->queued = true;
        dirty_.push_back(static_cast<int32_t>(entry - entries_.data()));
    }
    ++changes_;
}

void cCircleIndex::Measure(const cList* node, Entry& box) {
    const cDisplayable* o = Member(node);
    bool any = false;
    for (const cList* c = o->circleShapes; c; c = c->Next()) {
        const auto* circle = static_cast<const cCircle*>(c);
        // A circle's y counts against the object's: an object at 100 with a circle at 10 of radius
        // 5 spans 85 to 95.
        const int64_t x = int64_t{o->x} + circle->x, y = int64_t{o->y} - circle->y;
        const int64_t r = Size(circle->radius);
        if (!any) {
            box.left = x - r;
            box.right = x + r;
            box.low = y - r;
            box.high = y + r;
            any = true;
            continue;
        }
        box.left = std::min(box.left, x - r);
        box.right = std::max(box.right, x + r);
        box.low = std::min(box.low, y - r);
        box.high = std::max(box.high, y + r);
    }
    if (!any) {
        // The missing row bits are what keep a member without circles out of a search; the box
        // test alone would let 0 to -1 pass a search from -10 to 10.
        box.left = box.low = 0;
        box.right = box.high = -1;
        box.firstRow = 0;
        box.lastRow = -1;
        return;
    }
    // Arithmetic shifts round toward minus infinity, as rows must.
    box.firstRow = box.low >> kRowShift;
    box.lastRow = box.high >> kRowShift;
}

void cCircleIndex::Look(int32_t slot) {
    Entry& entry = entries_[static_cast<size_t>(slot)];
    entry.queued = false;
    if (!entry.dirty || !entry.node) return;
    entry.dirty = false;
    Entry now;
    Measure(entry.node, now);
    if (now.firstRow != entry.firstRow || now.lastRow != entry.lastRow) {
        // The old bits must be cleared before the stored rows are replaced, or they would stay set
        // for good.
        MarkRows(entry, slot, false);
        entry.firstRow = now.firstRow;
        entry.lastRow = now.lastRow;
        MarkRows(entry, slot, true);
    }
    entry.left = now.left;
    entry.right = now.right;
    entry.low = now.low;
    entry.high = now.high;
}

void cCircleIndex::MarkRows(const Entry& entry, int32_t slot, bool on) {
    if (entry.lastRow < entry.firstRow) return;
    // Rows wrap round the table, so a box taller than the table marks each row once. Far apart
    // rows share bits; the box test in the search tells them apart.
    const int64_t count = std::min<int64_t>(entry.lastRow - entry.firstRow + 1, kRows);
    const size_t word = static_cast<size_t>(slot) / 64;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    for (int64_t i = 0; i < count; ++i) {
        const auto row = static_cast<size_t>((entry.firstRow + i) & (kRows - 1));
        uint64_t& bits = rows_[row * words_ + word];
        bits = on ? bits | bit : bits & ~bit;
    }
}

// Runs after the newcomer is linked and has its slot, so it is numbered along with the rest.
void cCircleIndex::Renumber() {
    int64_t order = 0;
    for (cList* node = *head_; node; node = node->Next()) {
        if (Entry* entry = EntryOf(node)) entry->order = order;
        order += kOrderSpacing;
    }
}

void cCircleIndex::Grow() {
    const size_t words = std::max<size_t>(words_ * 2, 4);
    std::vector<uint64_t> rows(kRows * words, 0);
    // A row starts at row times the word count, so a wider table needs its rows copied one by one,
    // still with the old count.
    for (size_t row = 0; row < kRows; ++row)
        std::copy_n(rows_.begin() + static_cast<ptrdiff_t>(row * words_), words_,
                    rows.begin() + static_cast<ptrdiff_t>(row * words));
    rows_.swap(rows);
    words_ = words;
    found_.assign(words_, 0);
    // Room for as many members as there are bits, so that a list that
    // stays within them never allocates again.
    const size_t members = words_ * 64;
    entries_.reserve(members);
    free_.reserve(members);
    dirty_.reserve(members);
    ordered_.reserve(members);
    near_.reserve(members);
}

// Bounds are inclusive, and an inverted box finds nothing. The result is overwritten by the next
// search.
const std::vector<cList*>& cCircleIndex::Near(int64_t left, int64_t right, int64_t low, int64_t high) {
    for (const int32_t slot : dirty_) Look(slot);
    dirty_.clear();
    assert(Agrees() && "a member of an indexed list changed without telling the index");
    near_.clear();
    ordered_.clear();
    if (right < left || high < low || words_ == 0) return near_;

    const int64_t firstRow = low >> kRowShift;
    const int64_t count = std::min<int64_t>((high >> kRowShift) - firstRow + 1, kRows);
    std::fill(found_.begin(), found_.end(), 0);
    for (int64_t i = 0; i < count; ++i) {
        const uint64_t* bits = &rows_[static_cast<size_t>((firstRow + i) & (kRows - 1)) * words_];
        for (size_t w = 0; w < words_; ++w) found_[w] |= bits[w];
    }
    for (size_t w = 0; w < words_; ++w) {
        // Each step drops the lowest set bit, so the bit count never sees zero.
        for (uint64_t bits = found_[w]; bits; bits &= bits - 1) {
            const Entry& e = entries_[w * 64 + static_cast<size_t>(__builtin_ctzll(bits))];
            if (e.left <= right && left <= e.right && e.low <= high && low <= e.high)
                ordered_.emplace_back(e.order, e.node);
        }
    }
    // Seldom more than a handful, but a blast meets many.
    if (ordered_.size() > 16) {
        std::sort(ordered_.begin(), ordered_.end());
    } else {
        for (size_t i = 1; i < ordered_.size(); ++i)
            for (size_t j = i; j > 0 && ordered_[j].first < ordered_[j - 1].first; --j)
                std::swap(ordered_[j], ordered_[j - 1]);
    }
    for (const auto& found : ordered_) near_.push_back(found.second);
    return near_;
}

// Checks that slots exist, order numbers rise and settled boxes match a fresh measurement. It
// walks the whole list, and the search calls it just inside an assert.
bool cCircleIndex::Agrees() {
    if (!head_) return true;
    size_t members = 0;
    bool first = true;
    int64_t previous = 0;
    for (cList* node = *head_; node; node = node->Next(), ++members) {
        const Entry* entry = EntryOf(node);
        if (!entry) return false;
        if (!first && entry->order <= previous) return false;
        first = false;
        previous = entry->order;
        if (entry->dirty) continue;  // looked at again before the next search
        Entry now;
        Measure(node, now);
        if (now.left != entry->left || now.right != entry->right || now.low != entry->low ||
            now.high != entry->high || now.firstRow != entry->firstRow || now.lastRow != entry->lastRow)
            return false;
    }
    return members == entries_.size() - free_.size();
}
