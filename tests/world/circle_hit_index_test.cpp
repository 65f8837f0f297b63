// The swept circle test over a list that keeps a circle index meets exactly
// what a walk of the list meets: twin scenes, one in the hazard list (which
// has an index) and one in a list of the test's own (which is walked), are
// searched alike, and every filter call, every hit and every change a
// filter makes must come in the same order in both. The filters move
// objects, add them at either end and delete them in the middle of the
// search, and between searches objects move, change their circles, change
// places in the list and come and go.
#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <vector>

#include "core/shapes.h"
#include "tests/world/world_fixture.h"
#include "world/movable.h"

namespace {

struct cProbe : cGameObject {
    explicit cProbe(int number) : cGameObject(nullptr), id(number) {}
    int id;
};

int IdOf(const cMovable* o) { return o ? static_cast<const cProbe*>(o)->id : -1; }

// One filter call as the search made it.
struct cCall {
    int other;
    const cCircle* mine;
    const cCircle* theirs;
    bool operator==(const cCall&) const = default;
};

struct cScene {
    cList** head;
    std::vector<cProbe*> byId;  // none once deleted
    std::vector<cCall> calls;
    std::set<int> accepted;  // this search
    int added = 0;           // this search
};

uint32_t Mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

class CircleHitIndexTest : public WorldTest {
protected:
    void TearDown() override {
        cList::DeleteAll(plain_);
        WorldTest::TearDown();
        for (cList*& shape : shapes_) cList::DeleteAll(shape);
    }

    // A list of circles both twins share: none, one, or a few, now and then
    // a negative radius or one larger than the rows' period.
    cList* Shape(std::mt19937& random) {
        const int kind = static_cast<int>(random() % 10);
        if (kind == 0) return nullptr;
        cList*& head = shapes_.emplace_back(nullptr);
        const int circles = kind < 6 ? 1 : 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < circles; ++i) {
            int radius = 1 + static_cast<int>(random() % 30);
            if (random() % 17 == 0) radius = -radius;
            if (random() % 61 == 0) radius = 1500 + static_cast<int>(random() % 2000);
            new cCircle(&head, static_cast<int>(random() % 81) - 40, static_cast<int>(random() % 81) - 40, radius);
        }
        return head;
    }

    // A new object in one scene, at the front or the back.
    static void AddTo(cScene& s, int x, int y, cList* shape, bool front) {
        auto* o = new cProbe(static_cast<int>(s.byId.size()));
        if (front) o->InsertFirst(s.head);
        else o->InsertLast(s.head);
        o->SetCircleShapes(shape);
        o->SetPosition(x, y);
        s.byId.push_back(o);
    }
    // The same in both.
    void Add(int x, int y, cList* shape, bool front) {
        for (cScene& s : scenes_) AddTo(s, x, y, shape, front);
    }

    static std::vector<int> Order(const cScene& s) {
        std::vector<int> ids;
        for (cList* n = *s.head; n; n = n->Next()) ids.push_back(IdOf(static_cast<cMovable*>(n)));
        return ids;
    }

    void ExpectTwins(const char* when) {
        ASSERT_EQ(Order(scenes_[0]), Order(scenes_[1])) << when;
        for (size_t id = 0; id < scenes_[0].byId.size(); ++id) {
            const cProbe* a = scenes_[0].byId[id];
            const cProbe* b = scenes_[1].byId[id];
            ASSERT_EQ(a == nullptr, b == nullptr) << when;
            if (!a) continue;
            ASSERT_EQ(a->x, b->x) << when << ", object " << id;
            ASSERT_EQ(a->y, b->y) << when << ", object " << id;
            ASSERT_EQ(a->circleShapes, b->circleShapes) << when << ", object " << id;
        }
    }

    // What the filter of the current search does at its n-th call; the same
    // in both scenes, since it depends on the call's number alone.
    static int Filter(cMovable* mover, cMovable* other, const cCircle& mine, const cCircle& theirs) {
        CircleHitIndexTest& t = *gRunning;
        cScene& s = t.scenes_[t.current_];
        const auto call = static_cast<uint32_t>(s.calls.size());
        s.calls.push_back({IdOf(other), &mine, &theirs});
        const uint32_t r = Mix(t.searchSeed_, call);
        const auto pick = [&](uint32_t salt) -> cProbe* {
            cProbe* o = s.byId[Mix(r, salt) % s.byId.size()];
            // Each own circle's walk starts again from the first object.
            if (!o || o == other || o == mover || o == t.ignored_[t.current_] || o == t.first_[t.current_] ||
                s.accepted.count(o->id))
                return nullptr;
            return o;
        };
        const int midX = (mover->previousX + mover->x) / 2, midY = (mover->previousY + mover->y) / 2;
        const int offset = static_cast<int>(Mix(r, 7) % 61) - 30;
        int accept = 0;
        switch (r % 8) {
            case 0:
                break;
            case 1:
                accept = 1;
                break;
            case 2:  // the touched object moves away, or nearer
                other->SetPosition(other->x + offset, other->y - offset / 2);
                accept = 1;
                break;
            case 3:  // another object comes onto the path
                if (cProbe* o = pick(1)) o->SetPosition(midX + offset, midY);
                break;
            case 4:
            case 5:  // a new object on the path, at the back or the front
                if (s.added++ == 3) break;  // a walk that meets each new one could go on for ever
                AddTo(s, midX - offset, midY + offset / 3, t.shapes_.empty() ? nullptr : t.shapes_[r % t.shapes_.size()],
                      r % 8 == 5);
                accept = 1;
                break;
            case 6:  // an object not met yet, or met and passed over, goes
                if (cProbe* o = pick(2)) {
                    s.byId[o->id] = nullptr;
                    delete o;
                }
                break;
            case 7:  // the mover itself is held back
                mover->SetPosition(mover->previousX, mover->previousY + offset / 4);
                accept = 1;
                break;
        }
        if (accept) s.accepted.insert(IdOf(other));
        return accept;
    }

    // One search in each scene, from the same mover along the same path.
    void RunSearch(std::mt19937& random, int number) {
        const int count = static_cast<int>(scenes_[0].byId.size());
        const int moverId = static_cast<int>(random() % count);
        if (!scenes_[0].byId[moverId]) return;
        const int ignoredId = random() % 3 == 0 ? static_cast<int>(random() % count) : -1;
        const bool filtered = random() % 4 != 0;
        const bool moveToHit = random() % 3 == 0;
        cList* own = Shape(random);
        const int fromX = static_cast<int>(random() % 700) - 50, fromY = static_cast<int>(random() % 4000) - 500;
        const int length = random() % 5 == 0 ? 0 : static_cast<int>(random() % 300);
        const double angle = static_cast<double>(random() % 6283) / 1000.0;
        const int toX = fromX + static_cast<int>(length * std::cos(angle));
        const int toY = fromY + static_cast<int>(length * std::sin(angle));
        searchSeed_ = Mix(static_cast<uint32_t>(number), 99);
        // New objects come onto the path of the search.
        for (int i = 0; i < 6; ++i)
            Add(fromX + static_cast<int>(random() % 80) - 40 + (toX - fromX) * i / 6,
                fromY + static_cast<int>(random() % 80) - 40 + (toY - fromY) * i / 6, Shape(random), random() % 2);

        int hits[2];
        int endX[2], endY[2];
        for (int k = 0; k < 2; ++k) {
            current_ = k;
            cScene& s = scenes_[k];
            s.calls.clear();
            s.accepted.clear();
            s.added = 0;
            cProbe* mover = s.byId[moverId];
            ignored_[k] = ignoredId >= 0 ? s.byId[ignoredId] : nullptr;
            mover->previousX = fromX;
            mover->previousY = fromY;
            mover->SetPosition(toX, toY);
            gRunning = this;
            first_[k] = *s.head;
            cMovable* hit =
                mover->FindCircleHit(own, *s.head, filtered ? Filter : nullptr, ignored_[k], moveToHit);
            gRunning = nullptr;
            hits[k] = IdOf(hit);
            endX[k] = mover->x;
            endY[k] = mover->y;
        }
        ASSERT_EQ(scenes_[0].calls, scenes_[1].calls) << "search " << number;
        ASSERT_EQ(hits[0], hits[1]) << "search " << number;
        ASSERT_EQ(endX[0], endX[1]) << "search " << number;
        ASSERT_EQ(endY[0], endY[1]) << "search " << number;
        ExpectTwins("after a search");
    }

    // Changes between searches, made alike in both scenes.
    void Stir(std::mt19937& random) {
        const int count = static_cast<int>(scenes_[0].byId.size());
        for (int i = 0; i < 12; ++i) {
            const int id = static_cast<int>(random() % count);
            const int what = static_cast<int>(random() % 6);
            const int x = static_cast<int>(random() % 800) - 100, y = static_cast<int>(random() % 9000) - 3000;
            cList* shape = what == 1 ? Shape(random) : nullptr;
            const int otherId = static_cast<int>(random() % count);
            for (cScene& s : scenes_) {
                cProbe* o = s.byId[id];
                cProbe* other = s.byId[otherId];
                if (!o) continue;
                switch (what) {
                    case 0:
                        o->SetPosition(x, y);
                        break;
                    case 1:
                        o->SetCircleShapes(shape);
                        break;
                    case 2:
                        if (other) o->InsertAfter(other);
                        break;
                    case 3:
                        if (other) o->InsertBefore(other);
                        break;
                    case 4:
                        o->SetFixedPosition(o->fixedX + cFixed::FromReal(0.75), o->fixedY - cFixed(3));
                        break;
                    case 5:
                        s.byId[id] = nullptr;
                        delete o;
                        break;
                }
            }
        }
        ExpectTwins("after the changes between searches");
    }

    cList* plain_ = nullptr;  // walked: the test's own list has no index
    cScene scenes_[2] = {{&gLists.hazard, {}, {}, {}, 0}, {&plain_, {}, {}, {}, 0}};
    std::deque<cList*> shapes_;
    int current_ = 0;
    cProbe* ignored_[2] = {nullptr, nullptr};
    cList* first_[2] = {nullptr, nullptr};
    uint32_t searchSeed_ = 0;
    static inline CircleHitIndexTest* gRunning = nullptr;
};

TEST_F(CircleHitIndexTest, AnIndexedListMeetsWhatAWalkMeetsInTheSameOrder) {
    std::mt19937 random(20261218);
    int searches = 0;
    for (int scene = 0; scene < 40; ++scene) {
        for (cScene& s : scenes_) {
            cList::DeleteAll(*s.head);
            s.byId.clear();
        }
        const int objects = static_cast<int>(random() % 160);
        for (int i = 0; i < objects; ++i)
            Add(static_cast<int>(random() % 800) - 100, static_cast<int>(random() % 9000) - 3000, Shape(random),
                random() % 2);
        if (scenes_[0].byId.empty()) Add(100, 100, nullptr, false);
        for (int round = 0; round < 30; ++round) {
            RunSearch(random, searches++);
            if (HasFatalFailure()) return;
            Stir(random);
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(gCollisionIndexes.hazard.Agrees());
    }
}

}  // namespace
