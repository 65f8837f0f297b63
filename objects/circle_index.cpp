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

bool cCircleIndex::Attach(cList** head) {
    Detach();
    if (!cList::AttachIndex(head, this)) return false;
    head_ = head;
    int64_t order = 0;
    for (cList* node = *head; node; node = node->Next()) {
        boxes_[static_cast<size_t>(Take(node))].order = order;
        order += kOrderSpacing;
    }
    return true;
}

void cCircleIndex::Detach() {
    if (!head_) return;
    cList::DetachIndex(head_);
    for (cList* node = *head_; node; node = node->Next()) Member(node)->circleIndexSlot = -1;
    head_ = nullptr;
    boxes_.clear();
    entries_.clear();
    free_.clear();
    dirty_.clear();
    std::fill(rows_.begin(), rows_.end(), 0);
}

int32_t cCircleIndex::SlotOf(const cList* node) const {
    const int32_t slot = Member(node)->circleIndexSlot;
    if (slot < 0 || static_cast<size_t>(slot) >= boxes_.size()) return -1;
    return boxes_[static_cast<size_t>(slot)].node == node ? slot : -1;
}

int32_t cCircleIndex::Take(cList* node) {
    int32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int32_t>(boxes_.size());
        if (boxes_.size() + 1 > words_ * 64) Grow();
        boxes_.emplace_back();
        entries_.emplace_back();
    }
    Entry& entry = entries_[static_cast<size_t>(slot)];
    const bool queued = entry.queued;
    entry = Entry{};
    entry.dirty = true;
    entry.queued = true;
    if (!queued) dirty_.push_back(slot);
    boxes_[static_cast<size_t>(slot)] = Box{};
    boxes_[static_cast<size_t>(slot)].node = node;
    Member(node)->circleIndexSlot = slot;
    ++changes_;
    return slot;
}

void cCircleIndex::Joined(cList* node) {
    Box& box = boxes_[static_cast<size_t>(Take(node))];
    // Its number lies between those of its neighbours.
    const int32_t before = node->Prev() ? SlotOf(node->Prev()) : -1;
    const int32_t after = node->Next() ? SlotOf(node->Next()) : -1;
    const auto order = [&](int32_t slot) { return boxes_[static_cast<size_t>(slot)].order; };
    if (!node->Prev() && !node->Next()) {
        box.order = 0;
    } else if (!node->Prev() && after >= 0) {
        box.order = order(after) - kOrderSpacing;
    } else if (!node->Next() && before >= 0) {
        box.order = order(before) + kOrderSpacing;
    } else if (before >= 0 && after >= 0 && order(after) - order(before) > 1) {
        box.order = order(before) + (order(after) - order(before)) / 2;
    } else {
        Renumber();
    }
}

void cCircleIndex::Left(cList* node) {
    const int32_t slot = SlotOf(node);
    if (slot < 0) return;
    Entry& entry = entries_[static_cast<size_t>(slot)];
    MarkRows(entry, slot, false);
    const bool queued = entry.queued;
    entry = Entry{};
    entry.queued = queued;
    boxes_[static_cast<size_t>(slot)] = Box{};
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
    ++changes_;
}

void cCircleIndex::Measure(const cList* node, Box& box, Entry& rows) {
    const cDisplayable* o = Member(node);
    bool any = false;
    int64_t left = 0, right = -1, low = 0, high = -1;
    for (const cList* c = o->circleShapes; c; c = c->Next()) {
        const auto* circle = static_cast<const cCircle*>(c);
        const int64_t x = int64_t{o->x} + circle->x, y = int64_t{o->y} - circle->y;
        const int64_t r = Size(circle->radius);
        left = any ? std::min(left, x - r) : x - r;
        right = any ? std::max(right, x + r) : x + r;
        low = any ? std::min(low, y - r) : y - r;
        high = any ? std::max(high, y + r) : y + r;
        any = true;
    }
    box.left = Clamped(left);
    box.right = Clamped(right);
    box.low = Clamped(low);
    box.high = Clamped(high);
    // Arithmetic shifts round toward minus infinity, as rows must.
    rows.firstRow = any ? low >> kRowShift : 0;
    rows.lastRow = any ? high >> kRowShift : -1;
}

void cCircleIndex::Look(int32_t slot) {
    Entry& entry = entries_[static_cast<size_t>(slot)];
    Box& box = boxes_[static_cast<size_t>(slot)];
    entry.queued = false;
    if (!entry.dirty || !box.node) return;
    entry.dirty = false;
    Entry now;
    Measure(box.node, box, now);
    if (now.firstRow != entry.firstRow || now.lastRow != entry.lastRow) {
        MarkRows(entry, slot, false);
        entry.firstRow = now.firstRow;
        entry.lastRow = now.lastRow;
        MarkRows(entry, slot, true);
    }
}

void cCircleIndex::MarkRows(const Entry& entry, int32_t slot, bool on) {
    if (entry.lastRow < entry.firstRow) return;
    const int64_t count = std::min<int64_t>(entry.lastRow - entry.firstRow + 1, kRows);
    const size_t word = static_cast<size_t>(slot) / 64;
    const uint64_t bit = uint64_t{1} << (slot % 64);
    for (int64_t i = 0; i < count; ++i) {
        const auto row = static_cast<size_t>((entry.firstRow + i) & (kRows - 1));
        uint64_t& bits = rows_[row * words_ + word];
        bits = on ? bits | bit : bits & ~bit;
    }
}

void cCircleIndex::Renumber() {
    int64_t order = 0;
    for (cList* node = *head_; node; node = node->Next()) {
        const int32_t slot = SlotOf(node);
        if (slot >= 0) boxes_[static_cast<size_t>(slot)].order = order;
        order += kOrderSpacing;
    }
}

void cCircleIndex::Grow() {
    const size_t words = std::max<size_t>(words_ * 2, 4);
    std::vector<uint64_t> rows(kRows * words, 0);
    for (size_t row = 0; row < kRows; ++row)
        std::copy_n(rows_.begin() + static_cast<ptrdiff_t>(row * words_), words_,
                    rows.begin() + static_cast<ptrdiff_t>(row * words));
    rows_.swap(rows);
    words_ = words;
    found_.assign(words_, 0);
    // Room for as many members as there are bits, so that a list that
    // stays within them never allocates again.
    const size_t members = words_ * 64;
    boxes_.reserve(members);
    entries_.reserve(members);
    free_.reserve(members);
    dirty_.reserve(members);
    ordered_.resize(members);
    near_.reserve(members);
}

const std::vector<cList*>& cCircleIndex::Near(int64_t left, int64_t right, int64_t low, int64_t high) {
    for (const int32_t slot : dirty_) Look(slot);
    dirty_.clear();
    assert(Agrees() && "a member of an indexed list changed without telling the index");
    near_.clear();
    if (right < left || high < low || words_ == 0) return near_;

    const int64_t firstRow = low >> kRowShift;
    const int64_t count = std::min<int64_t>((high >> kRowShift) - firstRow + 1, kRows);
    std::fill(found_.begin(), found_.end(), 0);
    for (int64_t i = 0; i < count; ++i) {
        const uint64_t* bits = &rows_[static_cast<size_t>((firstRow + i) & (kRows - 1)) * words_];
        for (size_t w = 0; w < words_; ++w) found_[w] |= bits[w];
    }
    // Without branches on the boxes, whose outcome is anybody's guess: every
    // candidate is written, and counted when its box overlaps.
    const int32_t l = Clamped(left), r = Clamped(right), b = Clamped(low), t = Clamped(high);
    std::pair<int64_t, cList*>* const ordered = ordered_.data();
    size_t found = 0;
    for (size_t w = 0; w < words_; ++w) {
        for (uint64_t bits = found_[w]; bits; bits &= bits - 1) {
            const Box& box = boxes_[w * 64 + static_cast<size_t>(__builtin_ctzll(bits))];
            ordered[found] = {box.order, box.node};
            found += (box.left <= r) & (l <= box.right) & (box.low <= t) & (b <= box.high);
        }
    }
    // Seldom more than a handful, but a blast meets many.
    if (found > 16) {
        std::sort(ordered, ordered + found);
    } else {
        for (size_t i = 1; i < found; ++i)
            for (size_t j = i; j > 0 && ordered[j].first < ordered[j - 1].first; --j) std::swap(ordered[j], ordered[j - 1]);
    }
    for (size_t i = 0; i < found; ++i) near_.push_back(ordered[i].second);
    return near_;
}

bool cCircleIndex::Agrees() {
    if (!head_) return true;
    size_t members = 0;
    bool first = true;
    int64_t previous = 0;
    for (cList* node = *head_; node; node = node->Next(), ++members) {
        const int32_t slot = SlotOf(node);
        if (slot < 0) return false;
        const Box& box = boxes_[static_cast<size_t>(slot)];
        const Entry& entry = entries_[static_cast<size_t>(slot)];
        if (!first && box.order <= previous) return false;
        first = false;
        previous = box.order;
        if (entry.dirty) continue;  // looked at again before the next search
        Box now;
        Entry rows;
        Measure(node, now, rows);
        if (now.left != box.left || now.right != box.right || now.low != box.low || now.high != box.high ||
            rows.firstRow != entry.firstRow || rows.lastRow != entry.lastRow)
            return false;
    }
    return members == boxes_.size() - free_.size();
}
