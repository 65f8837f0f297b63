/*
 * Checks how objects are sorted between an active list and the two waiting lists above and below
 * the view, and how they splash, leave trails and end. ActivationPass sorts whole lists and Rehome
 * sends a single object to where it belongs; both go by the object's box and the scroll position.
 * The waiting lists are kept ordered by edge, so the object nearest to the view is at the front.
 * Lists, scroll position, play state and random generator are shared, which is why tests set them
 * before they act.
 */
#include "world/game_object.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/random.h"
#include "tests/world/world_fixture.h"
#include "world/effect.h"

namespace {

class ActivationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddBitmap("R", 20, 20);  // box: x - 10 .. x + 9, y - 9 .. y + 10
        Define(
            "TYPE=GAME SCENERY 1;NAME=ROCK;IMAGE=R;"
            "TYPE=DRIPPING;NAME=TAP;IMAGE=R;"
            "TYPE=CRATE;NAME=BOX;IMAGE=R;"
            "TYPE=PLAYER;NAME=HERO;IMAGE=R;");
    }
    cGameObject* Rock(int y) { return CreateObject(280, y, FindProperties("GAME SCENERY 1", "ROCK"), false); }
    static std::vector<int> Heights(cList* first) {
        std::vector<int> out;
        for (cList* node = first; node; node = node->Next()) out.push_back(static_cast<cGameObject*>(node)->y);
        return out;
    }
};

TEST_F(ActivationTest, ObjectsMoveBetweenTheThreeListsAsTheViewRises) {
    // The heights are given out of order so that a sorted waiting list cannot come from the order
    // of making.
    for (int y : {3000, 240, 1000, 700, 100}) Rock(y);
    ActivationPass();  // the view shows 0 .. 479
    EXPECT_EQ(Heights(gLists.scenery1), (std::vector<int>{240, 100}));
    EXPECT_EQ(Heights(gWaitingLists.scenery1.aboveView), (std::vector<int>{700, 1000, 3000}));
    EXPECT_EQ(gWaitingLists.scenery1.belowView, nullptr);

    SetScroll(cFixed(600));  // 600 .. 1079
    // No ActivationPass is called here: SetScroll sorts the objects itself. 700 was at the front
    // of the waiting list and 1000 behind it, and they end up the other way round in the active
    // list.
    EXPECT_EQ(Heights(gLists.scenery1), (std::vector<int>{1000, 700}));
    EXPECT_EQ(Heights(gWaitingLists.scenery1.aboveView), (std::vector<int>{3000}));
    // Highest top edge first.
    EXPECT_EQ(Heights(gWaitingLists.scenery1.belowView), (std::vector<int>{240, 100}));

    SetScroll(cFixed(5000));  // a jump over the last one: straight to below
    EXPECT_EQ(gLists.scenery1, nullptr);
    EXPECT_EQ(gWaitingLists.scenery1.aboveView, nullptr);
    EXPECT_EQ(Heights(gWaitingLists.scenery1.belowView), (std::vector<int>{3000, 1000, 700, 240, 100}));

    SetScroll(cFixed(0));  // the editor may scroll back down
    EXPECT_EQ(Heights(gLists.scenery1), (std::vector<int>{100, 240}));
    EXPECT_EQ(Heights(gWaitingLists.scenery1.aboveView), (std::vector<int>{700, 1000, 3000}));
}

TEST_F(ActivationTest, TheEdgesOfTheView) {
    SetScroll(cFixed(1000));  // 1000 .. 1479
    // The box reaches from y - 9 to y + 10 and the view's last row is 1000 + 480 - 1 = 1479. Each
    // pair of cases lies one pixel to either side of an edge: 1489 - 9 = 1480 is outside, 1488 - 9
    // = 1479 still inside.
    struct Case {
        int y;
        const char* list;
    } cases[] = {
        {1489, "above"},   // bottom 1480: entirely above
        {1488, "active"},  // bottom 1479: straddles the top edge
        {990, "active"},   // top 1000: its top row is the bottom row of the view
        {989, "below"},    // top 999
    };
    for (const Case& c : cases) {
        cGameObject* rock = Rock(c.y);
        ActivationPass();
        // Head gives the address of the list pointer an object hangs from, which tells the lists
        // apart even when they hold a single object.
        const char* where = rock->Head() == &gLists.scenery1                      ? "active"
                            : rock->Head() == &gWaitingLists.scenery1.aboveView ? "above"
                            : rock->Head() == &gWaitingLists.scenery1.belowView ? "below"
                                                                                  : "none";
        EXPECT_STREQ(where, c.list) << c.y;
        delete rock;
    }
}

TEST_F(ActivationTest, AMovingObjectAboveTheViewStaysActiveOnlyDuringPlay) {
    for (int notPlaying : {0, 1}) {
        gPlay.notPlaying = notPlaying;
        // A plain game object of a hazard type: it moves only when told to.
        auto* box = new cGameObject(FindProperties("CRATE", "BOX"));
        box->InsertLast(&gLists.hazard);
        box->SetPosition(280, 2000);
        box->speedY = cFixed(-10);
        ActivationPass();
        // The speed alone keeps the object active while the game is played. With notPlaying set it
        // is parked like one at rest.
        EXPECT_EQ(box->Head(), notPlaying ? &gWaitingLists.hazard.aboveView : &gLists.hazard) << notPlaying;
        box->speedY = cFixed();
        ActivationPass();
        EXPECT_EQ(box->Head(), &gWaitingLists.hazard.aboveView) << notPlaying;
        delete box;
    }
}

TEST_F(ActivationTest, RowsSharingAListSetAreSortedThroughTheFirstRow) {
    cGameObject* tap = CreateObject(280, 900, FindProperties("DRIPPING", "TAP"), false);
    // A DRIPPING object shares the lists of GAME SCENERY 1, so the pass has to move it along with
    // the rocks.
    EXPECT_EQ(tap->Head(), &gLists.scenery1);
    ActivationPass();
    EXPECT_EQ(tap->Head(), &gWaitingLists.scenery1.aboveView);
}

TEST_F(ActivationTest, ObjectsWithoutATypeRowStayWhereTheyAre) {
    auto* hero = new cGameObject(FindProperties("PLAYER", "HERO"));
    hero->InsertLast(&gLists.player);
    hero->SetPosition(280, 5000);
    // Far above the view, an object with a type row would go to a waiting list; this one has none
    // to go to.
    hero->Rehome();
    EXPECT_EQ(hero->Head(), &gLists.player);
}

TEST_F(ActivationTest, EqualEdgesKeepTheOrderInWhichTheyArrived) {
    std::vector<cGameObject*> rocks;
    for (int i = 0; i < 3; ++i) rocks.push_back(Rock(800));
    ActivationPass();
    cList* node = gWaitingLists.scenery1.aboveView;
    // The rocks are compared as pointers because their heights are all the same.
    for (cGameObject* rock : rocks) {
        ASSERT_EQ(node, rock);
        node = node->Next();
    }
}

// Objects leaving the active list together reach the waiting lists in the
// order that sending them there one at a time gives: many objects in no
// order, with many equal edges, joining lists that already hold some.
TEST_F(ActivationTest, ObjectsLeavingTogetherWaitInTheOrderOfOneAtATime) {
    // A copy is taken because Rehome can move an object to another list, and a walk along the live
    // list would then go on in the wrong one.
    const auto activeOnes = [] {
        std::vector<cGameObject*> active;
        for (cList* n = gLists.scenery1; n; n = n->Next()) active.push_back(static_cast<cGameObject*>(n));
        return active;
    };
    std::vector<std::vector<int>> orders[2];  // each list as the objects' places in the order made
    for (int twin = 0; twin < 2; ++twin) {
        // Both twins restart this generator from 7 and so make the same heights, multiples of 50
        // from 0 to 1950. With 360 objects on 40 heights, equal edges are common.
        uint32_t state = 7;
        std::vector<cGameObject*> made;
        const auto place = [&](int count) {
            for (int i = 0; i < count; ++i)
                made.push_back(Rock(static_cast<int>((state = state * 1103515245u + 12345u) >> 16) % 40 * 50));
        };
        // Moved by hand, so that only the steps below decide the lists.
        const auto view = [](int scroll) { gSurfaces.playField->SetScrollPosition(scroll); };
        const auto sort = [&] {
            if (twin == 0) return ActivationPass();
            // The second twin gives the reference order. The active objects go first, one by one,
            // and then each waiting list is emptied from the front.
            for (cGameObject* o : activeOnes()) o->Rehome();
            const int s = gSurfaces.playField->ScrollPosition(), h = gSurfaces.playField->Height();
            while (auto* front = static_cast<cGameObject*>(gWaitingLists.scenery1.aboveView)) {
                // The list is ordered by bottom edge, so the first object still above the view
                // ends the search; the ones behind it are no lower.
                if (front->bottom >= s + h) break;
                front->Rehome();
            }
            while (auto* front = static_cast<cGameObject*>(gWaitingLists.scenery1.belowView)) {
                // Here the highest top edge is in front, so once that one is below the view the
                // rest are too.
                if (front->top < s) break;
                front->Rehome();
            }
        };
        view(900);
        place(60);
        sort();  // some below the view, some above, some near
        view(0);
        sort();  // the view away: the near ones leave
        place(300);
        // The 300 new objects were put in the active list with the view at 0, so this jump sends
        // many of them to both waiting lists in one pass, among those already there.
        view(1200);
        sort();  // a level loaded over them
        for (cList* list : {gWaitingLists.scenery1.belowView, gLists.scenery1, gWaitingLists.scenery1.aboveView}) {
            std::vector<int> order;
            // The twins hold different objects, so an object is noted by its place in the order of
            // making, which can be compared between them.
            for (cList* n = list; n; n = n->Next())
                order.push_back(static_cast<int>(std::find(made.begin(), made.end(), n) - made.begin()));
            orders[twin].push_back(order);
        }
        // Without these checks two empty lists would match and prove nothing.
        EXPECT_FALSE(orders[twin][0].empty());
        EXPECT_FALSE(orders[twin][2].empty());
        DeleteAllObjects();
    }
    EXPECT_EQ(orders[0], orders[1]);
}

class WaterAndTrailTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AddBitmap("R", 20, 20);
        AddBitmap("S", 8, 8);
        Define(
            "TYPE=FALLING;NAME=PLAIN;IMAGE=R;"
            "TYPE=FALLING;NAME=SMOKY;IMAGE=R;LABEL=TRAIL;IMAGE=S;LABEL=SPLASH;IMAGE=S;");
        SetScroll(cFixed(1000));
    }
    cGameObject* Make(const char* name, int y) {
        return CreateObject(280, y, FindProperties("FALLING", name), false);
    }
};

TEST_F(WaterAndTrailTest, BelowTheWaterLevelAnObjectSplashesOnTheWaterLine) {
    EXPECT_FALSE(Make("SMOKY", 1000)->SplashIfBelowView());
    EXPECT_EQ(gLists.effect, nullptr);
    // At 1000, the water line itself, nothing happened although the box reaches down to 991: the
    // position counts and not the bottom edge.
    EXPECT_TRUE(Make("SMOKY", 999)->SplashIfBelowView());
    ASSERT_EQ(Count(gLists.effect), 1);
    auto* splash = static_cast<cEffect*>(gLists.effect);
    EXPECT_EQ(splash->x, 280);
    EXPECT_EQ(splash->floatOnWater, 1);
    EXPECT_EQ(splash->image, FindProperties("FALLING", "SMOKY")->GetSequence("SPLASH").first);
}

TEST_F(WaterAndTrailTest, ATypeWithoutTrailFramesLeavesOneTrail) {
    cGameObject* o = Make("PLAIN", 1200);
    for (int i = 0; i < 300; ++i) {
        Ticks(1);
        o->LeaveTrail();
    }
    // A type with trail frames would have left at least 15 trails in 300 ticks, since the longest
    // gap is 20.
    EXPECT_EQ(Count(gLists.effect), 1);
}

TEST_F(WaterAndTrailTest, TrailsFollowEverySixToTwentyTicks) {
    cGameObject* o = Make("SMOKY", 1200);
    std::vector<int> expectedGaps, gaps;
    kq::srand(77);
    for (int i = 0; i < 10; ++i) expectedGaps.push_back(kq::rand() % 15 + 6);
    // The same seed again, so LeaveTrail draws the numbers just used for expectedGaps. This works
    // as long as each trail takes a single draw, and each draw gives a gap of 6 to 20 ticks.
    kq::srand(77);
    int last = -1;
    for (int tick = 0; tick < 400 && gaps.size() < 9; ++tick) {
        // The effects are not updated in this loop, so none ends and a changed count means a new
        // trail.
        const int before = Count(gLists.effect);
        o->LeaveTrail();
        if (Count(gLists.effect) != before) {
            // The first trail has no earlier one to measure from; its draw sets the first gap.
            // Nine gaps of at most 20 ticks fit well within the 400.
            if (last >= 0) gaps.push_back(tick - last);
            last = tick;
        }
        Ticks(1);
    }
    expectedGaps.resize(9);
    EXPECT_EQ(gaps, expectedGaps);
}

TEST_F(WaterAndTrailTest, LowDetailLeavesNoTrail) {
    gSettings.lowDetailLevel = true;
    cGameObject* o = Make("SMOKY", 1200);
    for (int i = 0; i < 100; ++i) {
        Ticks(1);
        o->LeaveTrail();
    }
    EXPECT_EQ(gLists.effect, nullptr);
}

TEST_F(WaterAndTrailTest, TheRemovedFlagEndsAnObjectAtItsNextUpdate) {
    cGameObject* o = Make("PLAIN", 1200);
    EXPECT_EQ(o->Update(), 1);
    o->removed = 1;
    // Zero tells the caller that the object is finished, while 1 above keeps it going.
    EXPECT_EQ(o->Update(), 0);
}

}  // namespace
