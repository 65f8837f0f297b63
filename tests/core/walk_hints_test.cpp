#include <gtest/gtest.h>

#include <vector>

#include "core/core_reset.h"
#include "core/list.h"
#include "core/walk_hints.h"

namespace {

struct cNode : cList {};

// A pass that notes every node, as the frame's passes do.
int Walk(cList* first) {
    cWalkHints hints(first, 128);
    int n = 0;
    for (cList* node = first; node; node = node->Next(), ++n) hints.Visit(node);
    return n;
}

// The hints are only guesses: passes over lists that grew, shrank, lost
// the nodes the last pass met, ran longer than the hints keep, or came in
// greater number than they have room for, meet every node as it is now.
TEST(WalkHintsTest, PassesMeetTheListAsItIsWhateverTheLastPassMet) {
    ResetCoreFloor();
    constexpr int kLong = cWalkHints::kKept + 100;
    std::vector<cList*> heads(cWalkHints::kLists + 3, nullptr);
    for (cList*& head : heads)
        for (int i = 0; i < kLong; ++i) (new cNode)->InsertLast(&head);
    for (cList*& head : heads) EXPECT_EQ(Walk(head), kLong);
    // Every other node gone, new ones in front: the kept orders name nodes
    // that are no more.
    for (cList*& head : heads) {
        for (cList* node = head; node && node->Next();) {
            cList* gone = node->Next();
            node = gone->Next();
            delete gone;
        }
        for (int i = 0; i < 10; ++i) (new cNode)->InsertFirst(&head);
    }
    for (cList*& head : heads) EXPECT_EQ(Walk(head), kLong / 2 + 10);
    for (cList*& head : heads) cList::DeleteAll(head);
    for (cList*& head : heads) EXPECT_EQ(Walk(head), 0);
    ResetCoreFloor();
}

}  // namespace
