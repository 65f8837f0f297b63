#pragma once
// The intrusive list that nearly every object of the game is a node of. A
// list is only a head variable; each node knows the address of that head, so
// an object can unlink itself, move itself, or be deleted from any list.
// Only the first node keeps the tail up to date, which makes appending cheap.

#include <cstddef>

class cList;

// A side index that a list keeps of its members, such as the circle index
// the collision tests search (core/circle_index.h). Attached to a list head,
// it hears of every node that joins or leaves that list, and of every change
// a member reports of what the index keeps.
class cListIndex {
public:
    // The node is linked, its neighbours in place.
    virtual void Joined(cList* node) = 0;
    // The node is still linked.
    virtual void Left(cList* node) = 0;
    virtual void Changed(cList* node) = 0;

protected:
    ~cListIndex() = default;
};

class cList {
public:
    // Nodes come and go every frame (bullets, effects, queued frames and
    // sounds, pushes), so their memory is reused from a pool instead of
    // being asked for anew; the deleting destructor hands back the size of
    // the whole object.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;

    cList() = default;
    cList(const cList&) = delete;
    cList& operator=(const cList&) = delete;
    virtual ~cList() { Unlink(); }

    void InsertFirst(cList** head);
    void InsertLast(cList** head);
    void Unlink();
    void InsertBefore(cList* other);
    void InsertAfter(cList* other);

    // compare(a, b) < 0: a belongs in front of b. The rest of the list must
    // already be in order; a moving node never passes one that compares equal.
    template <typename Compare>
    void RepositionAscending(Compare compare);
    template <typename Compare>
    void RepositionDescending(Compare compare);

    // Orders the list by before(a, b) (a belongs strictly in front of b),
    // nodes that compare equal keeping their order, in n log n steps. The
    // nodes stay in the list: an index hears of nothing.
    template <typename Before>
    static void SortStable(cList** head, Before before);
    // Moves every node of the ordered list from into the ordered list into,
    // each after the nodes of into that do not belong behind it, so that
    // equal nodes of into stay in front and the arrivals keep their order:
    // what inserting them one by one in that way gives, in one walk.
    template <typename Before>
    static void MergeStable(cList** into, cList** from, Before before);

    // Deletes every node of the list that member is in, always the current
    // first one, so destructors may delete other nodes of the same list.
    static void DeleteAll(cList* member);

    // A list with an index tells it of every node that joins or leaves from
    // now on; the index numbers the nodes already there itself. At most
    // kMaxIndexedLists lists have one; false when there is no room left.
    static constexpr int kMaxIndexedLists = 4;
    static bool AttachIndex(cList** head, cListIndex* index);
    // The list goes on without its index.
    static void DetachIndex(cList** head);
    static cListIndex* IndexOf(cList* const* head);

    cList* Next() const { return next_; }
    cList* Prev() const { return prev_; }
    cList** Head() const { return head_; }
    bool IsLinked() const { return head_ != nullptr; }
    // Valid only on the first node of a list.
    cList* Tail() const { return tail_; }

private:
    // Moves this node to the front or back of its own list.
    void MoveToFront();
    void MoveToBack();
    // The links alone, without telling an index.
    void LinkFirst(cList** head);
    void LinkLast(cList** head);
    void LinkBefore(cList* other);
    void LinkAfter(cList* other);
    void UnlinkOnly();
    void TellIndexOfJoining();

    cList* next_ = nullptr;
    cList* prev_ = nullptr;
    cList** head_ = nullptr;
    cList* tail_ = nullptr;
};

// A node that refers to a resource without owning it, so that one image,
// sound or definition can stand in many lists.
template <typename T>
class cContainer : public cList {
public:
    explicit cContainer(T* item) : item_(item) {}
    T* Item() const { return item_; }

private:
    T* item_;
};

// Typed walking over a list whose nodes are all of type T.
template <typename T>
T* First(cList* head) { return static_cast<T*>(head); }
template <typename T>
T* NextOf(const T* node) { return static_cast<T*>(node->Next()); }

template <typename Compare>
void cList::RepositionAscending(Compare compare) {
    if (prev_ && compare(this, prev_) < 0) {
        for (cList* q = prev_; q; q = q->prev_)
            if (compare(this, q) >= 0) { InsertAfter(q); return; }
        MoveToFront();
    } else if (next_ && compare(this, next_) > 0) {
        for (cList* q = next_; q; q = q->next_)
            if (compare(this, q) <= 0) { InsertBefore(q); return; }
        MoveToBack();
    }
}

template <typename Compare>
void cList::RepositionDescending(Compare compare) {
    if (prev_ && compare(this, prev_) > 0) {
        for (cList* q = prev_; q; q = q->prev_)
            if (compare(this, q) <= 0) { InsertAfter(q); return; }
        MoveToFront();
    } else if (next_ && compare(this, next_) < 0) {
        for (cList* q = next_; q; q = q->next_)
            if (compare(this, q) >= 0) { InsertBefore(q); return; }
        MoveToBack();
    }
}

template <typename Before>
void cList::SortStable(cList** head, Before before) {
    cList* list = *head;
    if (!list || !list->next_) return;
    // Bottom-up merges of runs of width 1, 2, 4, ... along the next links;
    // the prev links and the tail are made again at the end.
    for (size_t width = 1;; width *= 2) {
        cList* p = list;
        cList* last = nullptr;
        list = nullptr;
        size_t merges = 0;
        while (p) {
            ++merges;
            cList* q = p;
            size_t pSize = 0;
            while (pSize < width && q) ++pSize, q = q->next_;
            size_t qSize = width;
            while (pSize > 0 || (qSize > 0 && q)) {
                cList* taken;
                // The left run wins ties, which keeps equal nodes in order.
                if (pSize == 0 || (qSize > 0 && q && before(q, p))) {
                    taken = q, q = q->next_, --qSize;
                } else {
                    taken = p, p = p->next_, --pSize;
                }
                if (last) last->next_ = taken;
                else list = taken;
                last = taken;
            }
            p = q;
        }
        last->next_ = nullptr;
        if (merges <= 1) break;
    }
    cList* previous = nullptr;
    for (cList* n = list; n; n = n->next_) n->prev_ = previous, previous = n;
    list->tail_ = previous;
    *head = list;
}

template <typename Before>
void cList::MergeStable(cList** into, cList** from, Before before) {
    cList* place = *into;  // the first node of into that may belong behind the next arrival
    while (cList* arrival = *from) {
        while (place && !before(arrival, place)) place = place->next_;
        if (place) arrival->InsertBefore(place);
        else arrival->InsertLast(into);
    }
}
