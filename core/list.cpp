#include "core/list.h"

#include "platform/block_pool.h"

// Under the address sanitizer nodes come straight from the system, so that
// a leaked or twice deleted object is reported where it was made; the pool
// is for the real program's frame loop.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQ_NODES_FROM_SYSTEM 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KQ_NODES_FROM_SYSTEM 1
#endif


#ifdef KQ_NODES_FROM_SYSTEM
void* cList::operator new(std::size_t size) { return ::operator new(size); }
void cList::operator delete(void* node, std::size_t) noexcept { ::operator delete(node); }
#else
namespace {

// What a busy level keeps alive at its busiest, with room to spare: taken
// at once, so that play never waits on the system for more.
constexpr std::size_t kReservedNodeBytes = 2 << 20;

// Made on first use and never ended: nodes held by other static objects may
// still be deleted while the program exits.
platform::BlockPool& NodeBlocks() {
    static auto* pool = [] {
        auto* made = new platform::BlockPool();
        made->Reserve(kReservedNodeBytes);
        return made;
    }();
    return *pool;
}

}  // namespace

void* cList::operator new(std::size_t size) { return NodeBlocks().Take(size); }
void cList::operator delete(void* node, std::size_t size) noexcept { NodeBlocks().GiveBack(node, size); }
#endif

namespace {

// The lists that keep an index, by the address of their head.
struct cIndexedList {
    cList* const* head = nullptr;
    cListIndex* index = nullptr;
};
cIndexedList gIndexedLists[cList::kMaxIndexedLists];

}  // namespace

bool cList::AttachIndex(cList** head, cListIndex* index) {
    cIndexedList* free = nullptr;
    for (cIndexedList& entry : gIndexedLists) {
        if (entry.head == head) {
            entry.index = index;
            return true;
        }
        if (!entry.head && !free) free = &entry;
    }
    if (!free) return false;
    *free = {head, index};
    return true;
}

void cList::DetachIndex(cList** head) {
    for (cIndexedList& entry : gIndexedLists)
        if (entry.head == head) entry = {};
}

cListIndex* cList::IndexOf(cList* const* head) {
    for (const cIndexedList& entry : gIndexedLists)
        if (entry.head == head) return entry.index;
    return nullptr;
}

void cList::TellIndexOfJoining() {
    if (cListIndex* index = IndexOf(head_)) index->Joined(this);
}

void cList::InsertFirst(cList** head) {
    // Callers hand over free nodes; one still in a list leaves it first
    // rather than leaving two lists pointing at it.
    if (head_) Unlink();
    LinkFirst(head);
    TellIndexOfJoining();
}

void cList::InsertLast(cList** head) {
    if (head_) Unlink();
    LinkLast(head);
    TellIndexOfJoining();
}

void cList::Unlink() {
    if (!head_) return;
    if (cListIndex* index = IndexOf(head_)) index->Left(this);
    UnlinkOnly();
}

void cList::InsertBefore(cList* other) {
    // A node in no list has no head to insert into: nothing to move next to.
    if (other == this || !other->head_) return;
    Unlink();
    LinkBefore(other);
    TellIndexOfJoining();
}

void cList::InsertAfter(cList* other) {
    if (other == this || !other->head_) return;
    Unlink();
    LinkAfter(other);
    TellIndexOfJoining();
}

void cList::LinkFirst(cList** head) {
    cList* first = *head;
    head_ = head;
    next_ = first;
    prev_ = nullptr;
    if (first) {
        first->prev_ = this;
        tail_ = first->tail_;
    } else {
        tail_ = this;
    }
    *head = this;
}

void cList::LinkLast(cList** head) {
    cList* first = *head;
    if (!first) {
        LinkFirst(head);
        return;
    }
    head_ = head;
    prev_ = first->tail_;
    next_ = nullptr;
    first->tail_->next_ = this;
    first->tail_ = this;
}

void cList::UnlinkOnly() {
    if (next_ && prev_) {
        next_->prev_ = prev_;
        prev_->next_ = next_;
    } else if (next_) {
        next_->prev_ = nullptr;
        *head_ = next_;
        next_->tail_ = tail_;
    } else if (prev_) {
        prev_->next_ = nullptr;
        (*head_)->tail_ = prev_;
    } else {
        *head_ = nullptr;
    }
    next_ = prev_ = nullptr;
    head_ = nullptr;
    tail_ = nullptr;
}

void cList::LinkBefore(cList* other) {
    if (other->prev_) {
        head_ = other->head_;
        next_ = other;
        prev_ = other->prev_;
        other->prev_->next_ = this;
        other->prev_ = this;
    } else {
        LinkFirst(other->head_);
    }
}

void cList::LinkAfter(cList* other) {
    if (other->next_) {
        prev_ = other;
        next_ = other->next_;
        head_ = other->head_;
        other->next_->prev_ = this;
        other->next_ = this;
    } else {
        LinkLast(other->head_);
    }
}

void cList::MoveToFront() {
    cList** head = head_;
    Unlink();
    InsertFirst(head);
}

void cList::MoveToBack() {
    cList** head = head_;
    Unlink();
    InsertLast(head);
}

void cList::DeleteAll(cList* member) {
    if (!member || !member->head_) return;
    cList** head = member->head_;
    while (*head) delete *head;
}
