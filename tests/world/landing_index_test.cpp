// Landing on the platform lines of a list that keeps an index gives exactly
// what a walk of the list gives: twin scenes, one in the structure list
// (which has an index) and one in a list of the test's own (which is
// walked), take the same falls, and every fall must end on the same line at
// the same height in both. Several lines cross most paths, at different
// heights, so the last one in list order must be the one that wins; between
// falls the platforms move, change their lines, change places in the list
// and come and go, and now and then a member of the list is the one falling,
// or a fall is taken again (an object at rest falls and lands every frame).
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "core/shapes.h"
#include "tests/world/world_fixture.h"
#include "world/movable.h"

namespace {

struct cPlatform : cGameObject {
    explicit cPlatform(int number) : cGameObject(nullptr), id(number) {}
    int id;
};

struct cScene {
    cList** head;
    std::vector<cPlatform*> byId;  // none once deleted
};

class LandingIndexTest : public WorldTest {
protected:
    void TearDown() override {
        for (cScene& s : scenes_) cList::DeleteAll(*s.head);
        delete mover_[0];
        delete mover_[1];
        WorldTest::TearDown();
        for (cList*& lines : lines_) cList::DeleteAll(lines);
    }

    // Platform lines both twins share: none, one, or a few at different
    // heights, some of them drawn from right to left.
    cList* Lines(std::mt19937& random) {
        const int kind = static_cast<int>(random() % 8);
        if (kind == 0) return nullptr;
        cList*& head = lines_.emplace_back(nullptr);
        const int lines = kind < 5 ? 1 : 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < lines; ++i) {
            const int from = static_cast<int>(random() % 121) - 60, to = from + static_cast<int>(random() % 90);
            const int height = static_cast<int>(random() % 41) - 20;
            if (random() % 4 == 0) new cLine(&head, to, height, from, height);
            else new cLine(&head, from, height, to, height);
        }
        return head;
    }

    void Add(int x, int y, cList* lines, bool front) {
        for (cScene& s : scenes_) {
            auto* o = new cPlatform(static_cast<int>(s.byId.size()));
            if (front) o->InsertFirst(s.head);
            else o->InsertLast(s.head);
            o->SetLineShapes(lines);
            o->SetPosition(x, y);
            s.byId.push_back(o);
        }
    }

    static std::vector<int> Order(const cScene& s) {
        std::vector<int> ids;
        for (cList* n = *s.head; n; n = n->Next()) ids.push_back(static_cast<cPlatform*>(n)->id);
        return ids;
    }

    struct cFall {
        cList* foot = nullptr;
        int x = 0, fromY = 0, drop = 0, memberId = -1;
    };

    // One fall in each scene: from the same height down to the same height,
    // by the mover of the test or by a member of the list. Now and then the
    // last fall again, as an object at rest falls every frame, after the
    // platforms changed or did not, or a little to the side.
    void Fall(std::mt19937& random, int number) {
        if (random() % 3 != 0 || !last_.foot) {
            last_.foot = Lines(random);
            if (!last_.foot) return;
            last_.x = static_cast<int>(random() % 700) - 50;
            last_.fromY = static_cast<int>(random() % 3000) - 200;
            last_.drop = random() % 6 == 0 ? -static_cast<int>(random() % 20) : static_cast<int>(random() % 400);
            const int count = static_cast<int>(scenes_[0].byId.size());
            last_.memberId = random() % 5 == 0 ? static_cast<int>(random() % count) : -1;
        } else if (random() % 3 == 0) {
            last_.x += static_cast<int>(random() % 41) - 20;  // the same heights a little to the side
        }
        cList* const foot = last_.foot;
        const int x = last_.x, fromY = last_.fromY, drop = last_.drop, memberId = last_.memberId;
        bool landed[2];
        int endY[2];
        for (int k = 0; k < 2; ++k) {
            cGameObject* mover = memberId >= 0 ? scenes_[k].byId[memberId] : nullptr;
            if (!mover) {
                if (!mover_[k]) mover_[k] = new cGameObject(nullptr);
                mover = mover_[k];
            }
            mover->previousX = x;
            mover->previousY = fromY;
            mover->SetPosition(x, fromY - drop);
            landed[k] = mover->LandOnLines(foot, *scenes_[k].head);
            endY[k] = mover->y;
        }
        ASSERT_EQ(landed[0], landed[1]) << "fall " << number;
        ASSERT_EQ(endY[0], endY[1]) << "fall " << number;
        if (landed[0]) ++landings_;
    }

    // Changes between falls, made alike in both scenes: none, one or ten.
    void Stir(std::mt19937& random) {
        const int count = static_cast<int>(scenes_[0].byId.size());
        const int changes = random() % 4 == 0 ? 0 : random() % 3 == 0 ? 1 : 10;
        for (int i = 0; i < changes; ++i) {
            const int id = static_cast<int>(random() % count);
            const int what = static_cast<int>(random() % 7);
            const int x = static_cast<int>(random() % 800) - 100, y = static_cast<int>(random() % 3500) - 300;
            cList* lines = what == 1 ? Lines(random) : nullptr;
            const int otherId = static_cast<int>(random() % count);
            const bool front = random() % 2;
            if (what == 6) {
                Add(x, y, Lines(random), front);
                continue;
            }
            for (cScene& s : scenes_) {
                cPlatform* o = s.byId[id];
                cPlatform* other = s.byId[otherId];
                if (!o) continue;
                switch (what) {
                    case 0: o->SetPosition(x, y); break;
                    case 1: o->SetLineShapes(lines); break;
                    case 2: if (other) o->InsertAfter(other); break;
                    case 3: if (other) o->InsertBefore(other); break;
                    case 4: o->SetFixedPosition(o->fixedX - cFixed(2), o->fixedY - cFixed::FromReal(0.5)); break;
                    case 5:
                        s.byId[id] = nullptr;
                        delete o;
                        break;
                }
            }
        }
        ASSERT_EQ(Order(scenes_[0]), Order(scenes_[1]));
    }

    cList* plain_ = nullptr;  // walked: the test's own list has no index
    cScene scenes_[2] = {{&gLists.structure, {}}, {&plain_, {}}};
    cGameObject* mover_[2] = {nullptr, nullptr};  // in no list
    std::deque<cList*> lines_;
    cFall last_;
    int landings_ = 0;
};

TEST_F(LandingIndexTest, AnIndexedListLandsWhereAWalkLands) {
    std::mt19937 random(20270103);
    int falls = 0;
    for (int scene = 0; scene < 30; ++scene) {
        for (cScene& s : scenes_) {
            cList::DeleteAll(*s.head);
            s.byId.clear();
        }
        last_ = cFall{};
        // Dense enough in the rows falls go through that most paths cross
        // several lines.
        const int platforms = 1 + static_cast<int>(random() % 300);
        for (int i = 0; i < platforms; ++i)
            Add(static_cast<int>(random() % 700) - 50, static_cast<int>(random() % 3200) - 200, Lines(random),
                random() % 2);
        for (int round = 0; round < 40; ++round) {
            Fall(random, falls++);
            if (HasFatalFailure()) return;
            Stir(random);
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(gCollisionIndexes.structure.Agrees());
    }
    EXPECT_EQ(gCollisionIndexes.structure.Head(), &gLists.structure);  // the search did use the index
    EXPECT_GT(landings_, falls / 4);
}

}  // namespace
