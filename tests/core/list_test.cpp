#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/list.h"

namespace {

struct cNode : cList {
    explicit cNode(int k) : key(k) {}
    ~cNode() override {
        if (victim) delete victim;
    }
    int key;
    cNode* victim = nullptr;  // deleted together with this node
};

int ByKey(const cList* a, const cList* b) {
    return static_cast<const cNode*>(a)->key - static_cast<const cNode*>(b)->key;
}

// Walks the list and checks every invariant of the links on the way.
std::vector<int> Keys(cList* const& head) {
    std::vector<int> keys;
    const cList* prev = nullptr;
    for (cList* n = head; n; n = n->Next()) {
        EXPECT_EQ(n->Prev(), prev);
        EXPECT_EQ(n->Head(), &head);
        keys.push_back(static_cast<cNode*>(n)->key);
        prev = n;
    }
    if (head) {
        EXPECT_EQ(head->Tail(), prev) << "first node's tail is not the last node";
    }
    return keys;
}

void ExpectFree(const cList& n) {
    EXPECT_EQ(n.Next(), nullptr);
    EXPECT_EQ(n.Prev(), nullptr);
    EXPECT_EQ(n.Head(), nullptr);
    EXPECT_EQ(n.Tail(), nullptr);
}

// Nodes with the given keys, appended in order to one list.
class ListTest : public ::testing::Test {
protected:
    void Build(std::vector<int> keys) {
        for (int k : keys) {
            nodes.push_back(std::make_unique<cNode>(k));
            nodes.back()->InsertLast(&head);
        }
    }
    cNode& N(int i) { return *nodes[i]; }

    cList* head = nullptr;
    std::vector<std::unique_ptr<cNode>> nodes;  // destroyed (and unlinked) before head goes
};

TEST_F(ListTest, InsertFirstAndLastKeepTheTail) {
    cNode a(1), b(2), c(3);
    b.InsertLast(&head);  // into an empty list: its own tail
    EXPECT_EQ(head, &b);
    EXPECT_EQ(b.Tail(), &b);
    a.InsertFirst(&head);
    c.InsertLast(&head);
    EXPECT_EQ(Keys(head), (std::vector<int>{1, 2, 3}));
}

TEST_F(ListTest, Unlink) {
    struct Case {
        int count;
        int unlink;
        std::vector<int> rest;
    };
    const Case cases[] = {
        {1, 0, {}},            // the only node: the head becomes none
        {2, 0, {2}},           // first of two: the second is first with its own tail
        {2, 1, {1}},           // last of two: the first becomes its own tail
        {3, 1, {1, 3}},        // middle
        {3, 0, {2, 3}},        // first of three keeps the tail on the new first
        {3, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " nodes, unlink " << c.unlink);
        nodes.clear();  // every node unlinks itself
        ASSERT_EQ(head, nullptr);
        std::vector<int> keys;
        for (int i = 1; i <= c.count; ++i) keys.push_back(i);
        Build(keys);
        N(c.unlink).Unlink();
        ExpectFree(N(c.unlink));
        EXPECT_EQ(Keys(head), c.rest);
        if (c.rest.empty()) {
            EXPECT_EQ(head, nullptr);
        }
        N(c.unlink).Unlink();  // a free node: nothing happens
        ExpectFree(N(c.unlink));
    }
}

TEST_F(ListTest, InsertBeforeAndAfter) {
    struct Case {
        bool before;
        int move, other;
        std::vector<int> result;
    };
    const Case cases[] = {
        {true, 3, 0, {4, 1, 2, 3}},   // before the first: through InsertFirst
        {false, 0, 3, {2, 3, 4, 1}},  // after the last: through InsertLast, tail follows
        {true, 3, 1, {1, 4, 2, 3}},
        {false, 0, 1, {2, 1, 3, 4}},
        {true, 0, 1, {1, 2, 3, 4}},   // already in front of it
        {false, 3, 2, {1, 2, 3, 4}},
        {true, 2, 2, {1, 2, 3, 4}},   // a node next to itself stays
        {false, 1, 1, {1, 2, 3, 4}},
        {false, 3, 0, {1, 4, 2, 3}},  // the last moves behind the first
        {true, 0, 3, {2, 3, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.before ? "before" : "after") << " move " << c.move << " other "
                                        << c.other);
        nodes.clear();  // every node unlinks itself
        ASSERT_EQ(head, nullptr);
        Build({1, 2, 3, 4});
        if (c.before)
            N(c.move).InsertBefore(&N(c.other));
        else
            N(c.move).InsertAfter(&N(c.other));
        EXPECT_EQ(Keys(head), c.result);
    }
}

TEST_F(ListTest, MovesBetweenLists) {
    cList* other = nullptr;
    Build({1, 2});
    cNode x(9);
    x.InsertFirst(&other);
    N(1).InsertAfter(&x);  // leaves the first list, joins the other one as its tail
    EXPECT_EQ(Keys(head), (std::vector<int>{1}));
    EXPECT_EQ(Keys(other), (std::vector<int>{9, 2}));
    N(0).InsertBefore(&x);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(Keys(other), (std::vector<int>{1, 9, 2}));
    N(1).InsertFirst(&head);  // a linked node first leaves its list
    EXPECT_EQ(Keys(head), (std::vector<int>{2}));
    EXPECT_EQ(Keys(other), (std::vector<int>{1, 9}));
    N(0).InsertLast(&head);
    EXPECT_EQ(Keys(head), (std::vector<int>{2, 1}));
    EXPECT_EQ(Keys(other), (std::vector<int>{9}));
    x.Unlink();
    N(0).Unlink();
    N(1).Unlink();
}

TEST_F(ListTest, InsertNextToAFreeNodeLeavesTheNodeWhereItIs) {
    Build({1, 2});
    cNode loose(5);
    N(0).InsertBefore(&loose);
    N(1).InsertAfter(&loose);
    EXPECT_EQ(Keys(head), (std::vector<int>{1, 2}));
    ExpectFree(loose);
}

TEST_F(ListTest, Reposition) {
    struct Case {
        bool ascending;
        std::vector<int> keys;
        int node, newKey;
        std::vector<int> result;
        int position;  // where the changed node ends up
    };
    const Case cases[] = {
        // A moving node never passes an equal one.
        {true, {1, 3, 3, 5, 7}, 4, 3, {1, 3, 3, 3, 5}, 3},
        {true, {1, 3, 3, 5, 7}, 0, 3, {3, 3, 3, 5, 7}, 0},
        {true, {1, 3, 3, 5, 7}, 0, 4, {3, 3, 4, 5, 7}, 2},
        {true, {1, 3, 3, 5, 7}, 4, 0, {0, 1, 3, 3, 5}, 0},  // to the front
        {true, {1, 3, 3, 5, 7}, 0, 9, {3, 3, 5, 7, 9}, 4},  // to the back, tail follows
        {true, {1, 3, 3, 5, 7}, 2, 3, {1, 3, 3, 5, 7}, 2},  // unchanged key stays
        {true, {4}, 0, 1, {1}, 0},
        {false, {7, 5, 3, 3, 1}, 4, 3, {7, 5, 3, 3, 3}, 4},
        {false, {7, 5, 3, 3, 1}, 0, 3, {5, 3, 3, 3, 1}, 1},
        {false, {7, 5, 3, 3, 1}, 4, 9, {9, 7, 5, 3, 3}, 0},
        {false, {7, 5, 3, 3, 1}, 0, 0, {5, 3, 3, 1, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.ascending ? "ascending" : "descending") << " node " << c.node
                                        << " key " << c.newKey);
        nodes.clear();  // every node unlinks itself
        ASSERT_EQ(head, nullptr);
        Build(c.keys);
        cNode& moved = N(c.node);
        moved.key = c.newKey;
        if (c.ascending)
            moved.RepositionAscending(ByKey);
        else
            moved.RepositionDescending(ByKey);
        EXPECT_EQ(Keys(head), c.result);
        int position = 0;
        for (cList* n = head; n != &moved; n = n->Next()) ++position;
        EXPECT_EQ(position, c.position);
    }
}

// Sorting and merging keep equal nodes in order: each node carries its key
// and, in order, the place it had, so a stable result is simply ordered by
// both.
TEST_F(ListTest, SortAndMergeAreStable) {
    const auto byKey = [](const cList* a, const cList* b) { return ByKey(a, b) < 0; };
    uint32_t state = 12345;
    const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (int size : {0, 1, 2, 3, 7, 64, 1000}) {
        SCOPED_TRACE(size);
        nodes.clear();
        std::vector<int> keys;
        for (int i = 0; i < size; ++i) keys.push_back(static_cast<int>(next() % 9));
        Build(keys);
        std::vector<const cList*> expected;
        for (auto& n : nodes) expected.push_back(n.get());
        std::stable_sort(expected.begin(), expected.end(), byKey);
        cList::SortStable(&head, byKey);
        Keys(head);  // the links
        std::vector<const cList*> sorted;
        for (cList* n = head; n; n = n->Next()) sorted.push_back(n);
        EXPECT_EQ(sorted, expected);

        // Arrivals merged in: behind the equal nodes already there, in
        // their own order, as inserting them one after another would put them.
        cList* arrivals = nullptr;
        std::vector<std::unique_ptr<cNode>> more;
        for (int i = 0; i < size / 2 + 1; ++i) {
            more.push_back(std::make_unique<cNode>(static_cast<int>(next() % 9)));
            more.back()->InsertLast(&arrivals);
        }
        cList::SortStable(&arrivals, byKey);
        for (cList* n = arrivals; n; n = n->Next()) expected.push_back(n);
        std::stable_sort(expected.begin(), expected.end(), byKey);
        cList::MergeStable(&head, &arrivals, byKey);
        EXPECT_EQ(arrivals, nullptr);
        Keys(head);
        std::vector<const cList*> merged;
        for (cList* n = head; n; n = n->Next()) merged.push_back(n);
        EXPECT_EQ(merged, expected);
        for (auto& n : more) n->Unlink();
    }
}

TEST(ListDeleteAll, EmptiesTheListEvenWhenDestructorsDeleteOtherNodes) {
    cList* head = nullptr;
    auto* a = new cNode(1);
    auto* b = new cNode(2);
    auto* c = new cNode(3);
    auto* d = new cNode(4);
    for (cNode* n : {a, b, c, d}) n->InsertLast(&head);
    a->victim = c;  // deleting the first takes a later node with it
    b->victim = d;
    cList::DeleteAll(b);
    EXPECT_EQ(head, nullptr);
    cList::DeleteAll(nullptr);  // accepted, does nothing
}

TEST(ListContainer, DeletingTheContainerLeavesTheItem) {
    int item = 7;
    cList* head = nullptr;
    auto* container = new cContainer<int>(&item);
    container->InsertFirst(&head);
    EXPECT_EQ(First<cContainer<int>>(head)->Item(), &item);
    cList::DeleteAll(head);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(item, 7);
}

}  // namespace
