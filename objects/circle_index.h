#pragma once
// Where the circles and the platform lines of one list's members lie, by
// rows of the world, so that a swept circle test, or a landing, meets only
// the members near its path instead of walking the whole list.
//
// The index keeps, for each member and each kind of shape, the box around
// all its shapes of that kind (each circle's radius taken as its size,
// whatever its sign; a line from its one end to the other at its height)
// and the rows of 32 pixels that box covers, as one bit per member in each
// row. The rows wrap around every 2048 pixels, which only lets a few far
// members through to the box test. A member is kept in step by the list
// (joining and leaving) and by the member itself: the position setters,
// SetCircleShapes and SetLineShapes say that it changed, and the index
// looks at it again before the next search. The shapes themselves are the
// type's, which never change while objects use them. Builds with
// assertions check at every search that every member is kept as it is.
//
// Members come back in list order, so a search over them meets the objects
// in the order a walk of the list would.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/list.h"

class cCircleIndex final : public cListIndex {
public:
    cCircleIndex() = default;
    cCircleIndex(const cCircleIndex&) = delete;
    cCircleIndex& operator=(const cCircleIndex&) = delete;
    ~cCircleIndex();

    // Starts keeping the list whose head is given, with the nodes already in
    // it; they must all be displayables, as every node that joins later,
    // since a displayable holds the number the index gives it.
    // False when the list cannot have an index.
    bool Attach(cList** head);
    // Lets go of the list; the index is empty again.
    void Detach();
    cList** Head() const { return head_; }

    // Every member one of whose circles' boxes overlaps the world box
    // [left, right] x [low, high] (both ends inside), and some near it, in
    // list order. The vector is the index's own and holds until the next
    // search.
    const std::vector<cList*>& Near(int64_t left, int64_t right, int64_t low, int64_t high);
    // The same for the members' platform lines.
    const std::vector<cList*>& NearLines(int64_t left, int64_t right, int64_t low, int64_t high);
    // The same members as NearLines, without putting them in order:
    // visit(node, place) for each, place ascending along the list. For a
    // search that only wants the last of them in list order.
    template <typename Visit>
    void VisitNearLines(int64_t left, int64_t right, int64_t low, int64_t high, Visit visit) {
        const size_t found = Candidates(kLines, left, right, low, high);
        for (size_t i = 0; i < found; ++i) visit(ordered_[i].second, ordered_[i].first);
    }

    // Set by a search while it walks what Near gave it; a search that starts
    // meanwhile (from a filter) walks the list instead.
    bool held = false;

    // Counts every join, leave and change: a search that sees it move knows
    // its members may no longer be those the list holds.
    uint64_t Changes() const { return changes_; }

    // True when every member is kept as it now is, in list order: the check
    // that the members reported every change. Looks at every member.
    bool Agrees();

    void Joined(cList* node) override;
    void Left(cList* node) override;
    void Changed(cList* node) override;

private:
    // The kinds of shape kept, each in a layer of its own.
    static constexpr int kCircles = 0, kLines = 1, kLayers = 2;
    // Both layers' rows repeat every 2048 pixels. Circles' boxes are tall,
    // rows of 32 pixels; a line has one height and a landing looks at the
    // few rows of one frame's fall, rows of 8.
    static constexpr int kRowShift[kLayers] = {5, 3};
    static constexpr int kRows[kLayers] = {64, 256};
    // Each row is cut across into bands of 128 pixels, the last reaching to
    // the right without end and the first to the left, so that a narrow
    // search meets only the members near it across as well.
    static constexpr int kBandShift = 7;
    static constexpr int kBands = 8;

    // What a search reads of a member, packed: its box (clamped to 32 bits,
    // which keeps every overlap), its place in the list and the node.
    struct Box {
        int32_t left = 0, right = -1, low = 0, high = -1;  // none when right < left
        int64_t order = 0;                                  // ascending along the list
        cList* node = nullptr;                              // none: a free slot
    };
    struct Rows {
        int64_t first = 0, last = -1;  // none when last < first
        int firstBand = 0, lastBand = -1;
        bool operator==(const Rows&) const = default;
    };
    static int BandOf(int64_t x) {
        return x < 0 ? 0 : x >= int64_t{kBands} << kBandShift ? kBands - 1 : static_cast<int>(x >> kBandShift);
    }
    // What keeping it up to date needs.
    struct Entry {
        Rows rows[kLayers];
        bool dirty = false;
        bool queued = false;  // its slot is in dirty_, perhaps from an earlier member
    };

    // The slot of a member, or -1.
    int32_t SlotOf(const cList* node) const;
    // A slot for a new member, to be looked at before the next search.
    int32_t Take(cList* node);
    // The place in the list of the member in a slot.
    int64_t OrderOf(int32_t slot) const { return boxes_[kCircles][static_cast<size_t>(slot)].order; }
    void SetOrder(int32_t slot, int64_t order);
    // The box and rows of the node's shapes of one kind as they are now.
    static void Measure(int layer, const cList* node, Box& box, Rows& rows);
    void Look(int32_t slot);
    void MarkRows(int layer, const Rows& rows, int32_t slot, bool on);
    void Renumber();
    void Grow();
    const std::vector<cList*>& Search(int layer, int64_t left, int64_t right, int64_t low, int64_t high);
    // The members of a layer whose boxes overlap the world box, with their
    // places, at the front of ordered_, in no order; how many.
    size_t Candidates(int layer, int64_t left, int64_t right, int64_t low, int64_t high);

    cList** head_ = nullptr;
    std::vector<Box> boxes_[kLayers];
    std::vector<Entry> entries_;
    std::vector<int32_t> free_;
    std::vector<int32_t> dirty_;
    // kRows rows of kBands bands of words_ words each: bit s of a band is
    // slot s.
    std::vector<uint64_t> rows_[kLayers];
    size_t words_ = 0;
    std::vector<uint64_t> found_;
    std::vector<std::pair<int64_t, cList*>> ordered_;  // as long as there are slots
    std::vector<cList*> near_;
    uint64_t changes_ = 0;
};
