#pragma once
// The order in which the last pass over a list met its nodes, kept so that
// the next pass over the same list can ask for the memory of the nodes a
// few steps ahead of it. A pass that follows the links alone waits for each
// node before it learns where the next one lies; in a big level the objects
// near the view lie far apart, and a pass that does little at each of them,
// as the activation pass, spends most of its time in those waits. The order
// kept is only a guess: nodes that came or went since are asked for in vain
// or not at all, and nothing a pass does depends on it.

#include <cstddef>

#include "core/list.h"

class cWalkHints {
public:
    // The nodes after the one being visited that are asked for.
    static constexpr int kAhead = 6;
    // Nodes kept of one list; the rest of a longer list goes without.
    static constexpr int kKept = 512;
    // Lists kept at once; others go without.
    static constexpr int kLists = 24;

    // A pass over the list that starts at first, asking for the first
    // bytes bytes of each node ahead.
    cWalkHints(cList* first, size_t bytes);
    cWalkHints(const cWalkHints&) = delete;
    cWalkHints& operator=(const cWalkHints&) = delete;

    // The pass is at node: notes it and asks for the node kAhead steps
    // further along in the last pass.
    void Visit(cList* node) {
        if (!kept_) return;
        if (step_ < kKept) {
            if (step_ + kAhead < count_) Ask(kept_->nodes[step_ + kAhead]);
            kept_->nodes[step_] = node;
        }
        ++step_;
    }
    // The pass's own order is kept for the next.
    ~cWalkHints();

    // Every kept order is forgotten.
    static void Forget();

private:
    struct cKept {
        cList* const* head = nullptr;
        int count = 0;
        cList* nodes[kKept];
    };
    // In the program's zero-filled storage: no pass asks the system for it.
    static cKept table_[kLists];
    void Ask(const cList* node) const {
        const char* bytes = reinterpret_cast<const char*>(node);
        for (size_t at = 0; at < bytes_; at += 64) __builtin_prefetch(bytes + at);
    }

    cKept* kept_ = nullptr;
    int count_ = 0;  // nodes of the last pass
    int step_ = 0;
    size_t bytes_;
};
