/*
 * Checks the editor's handles, the points by which objects and waypoints are picked, selected,
 * moved and deleted. Tests fetch a handle with HandleOf or WaypointHandle and set its selected
 * flag directly, then call the function under test. They share global state: gHandles,
 * gRubberBand, gSettings and the object lists. Handles follow the view, 480 rows up from the
 * scroll, so SetScroll often has to come before objects are made.
 */
#include <string>
#include <vector>

#include "editor/model/grid.h"
#include "tests/editor_model/editor_fixture.h"
#include "world/effect.h"

namespace {

using HandleSetTest = EditorTest;

// The limit is strict and measured in a straight line: 3 across and 4 up is a distance of 5 and
// misses, just as 5 straight across does. Rocks at 103 and 97 are both 3 away, and index 1 wins
// because the rock made last is visited first.
TEST_F(HandleSetTest, TheNearestHandleWithinFivePixelsIsHitAndTiesGoToTheFirstVisited) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> rocks;  // made in this order, so visited last to first
        int found;  // index into rocks; -1 for none
    } cases[] = {
        {"3 and 4 pixels away", {{103, 100}, {96, 100}}, 0},
        {"4 and 3 pixels away", {{96, 100}, {103, 100}}, 1},
        {"equally near", {{103, 100}, {97, 100}}, 1},
        {"exactly 5 pixels", {{105, 100}}, -1},
        {"exactly 5 pixels slantwise", {{103, 104}}, -1},
        {"on the spot", {{100, 100}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<cGameObject*> rocks;
        for (auto [x, y] : c.rocks) rocks.push_back(Rock(x, y));
        const cEditable* expected = c.found < 0 ? nullptr : HandleOf(rocks[c.found]);
        EXPECT_EQ(FindHandleAt(100, 100), expected) << c.what;
        // Rocks left over from one case could be found by the next, which looks at the same point.
        DeleteAllObjects();
    }
}

TEST_F(HandleSetTest, ChildrenAreHitBeforeTheirParentAndBackgroundHandlesWhereTheyShow) {
    cMovingStructure* lift = Lift(100, 100, {{100, 100}});
    // Lift and waypoint share the point 100, 100, so distance cannot decide between them.
    EXPECT_EQ(FindHandleAt(100, 100), WaypointHandle(lift, 0));
    // The background scrolls slower: at play-field scroll 1000 it stands at
    // 700, so a cloud at 750 shows where the play field has 1050.
    SetScroll(cFixed(1000));
    cGameObject* cloud = Cloud(300, 750);
    EXPECT_EQ(FindHandleAt(300, 1050), HandleOf(cloud));
    // The cloud's own y must not be matched unshifted: a click at play-field 750 means 450 in the
    // background.
    EXPECT_EQ(FindHandleAt(300, 750), nullptr);
}

// MoveSelection takes the background's delta first and the play field's second. The rock at 200
// has room to move left, so its staying put shows that one refusal holds back the whole selection.
TEST_F(HandleSetTest, ASelectionWithAnObjectAtTheMarginRefusesASidewaysMoveAsAWhole) {
    cGameObject* rock = Rock(200, 100);
    cGameObject* vine = Place("GAME SCENERY 2", "VINE", 200, 150);
    HandleOf(vine)->MoveTargetBy(25 - vine->left, 0);  // at the left margin
    const int vineX = vine->x;
    HandleOf(rock)->selected = HandleOf(vine)->selected = 1;
    EXPECT_FALSE(MoveSelection(-1, 0, -1, 0));
    EXPECT_EQ(rock->x, 200);
    EXPECT_EQ(vine->x, vineX);
    EXPECT_EQ(gHandles.refusal, "The selection was not moved: VINE at " + std::to_string(vineX) +
                                    ", 150 cannot move by -1, 0 without leaving the sides of the level");
    // A move that succeeds also clears the refusal text left by the one before.
    EXPECT_TRUE(MoveSelection(0, 0, 5, 3));
    EXPECT_EQ(gHandles.refusal, "");
    EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(205, 103));
    EXPECT_EQ(std::make_pair(vine->x, vine->y), std::make_pair(vineX + 5, 153));
    EXPECT_FALSE(MoveSelection(0, 0, 0, 0));
}

TEST_F(HandleSetTest, EachLayerMovesByItsOwnDelta) {
    cGameObject* rock = Rock(200, 100);
    cGameObject* cloud = Cloud(200, 100);
    cGameObject* still = Rock(300, 100);
    HandleOf(rock)->selected = HandleOf(cloud)->selected = 1;
    EXPECT_TRUE(MoveSelection(1, 2, 3, 4));
    EXPECT_EQ(std::make_pair(cloud->x, cloud->y), std::make_pair(201, 102));
    EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(203, 104));
    EXPECT_EQ(std::make_pair(still->x, still->y), std::make_pair(300, 100));
}

// Lines lie 30 apart, and a y halfway between two goes up: 44 is 14 above 30 and drops back, 45 is
// 15 above and goes to 60. The dragged handle's shift applies to the whole selection, so rocks at
// 44 and 51 end at 30 and 37.
TEST_F(HandleSetTest, SnappingPutsTheDraggedHandleOnTheNearestGridLine) {
    struct Case {
        int y;
        int snapped;
    } cases[] = {{44, 30}, {45, 60}, {60, 60}, {1015, 1020}, {1044, 1050}};
    for (const Case& c : cases) {
        // The rocks above 1000 need the view there: out of view they would have no handles, and
        // the lines below go through the handles.
        SetScroll(cFixed(c.y > 1000 ? 1000 : 0));
        cGameObject* dragged = Rock(100, c.y);
        cGameObject* other = Rock(200, c.y + 7);
        ASSERT_NE(HandleOf(dragged), nullptr);
        ASSERT_NE(HandleOf(other), nullptr);
        gHandles.dragged = HandleOf(dragged);
        HandleOf(dragged)->selected = HandleOf(other)->selected = 1;
        EXPECT_EQ(SnapToGrid(), c.snapped != c.y) << c.y;
        EXPECT_EQ(dragged->y, c.snapped) << c.y;
        EXPECT_EQ(other->y, c.snapped + 7) << c.y;
        DeleteAllObjects();
    }
}

// The band is pulled from its top right corner to its bottom left, so the order of the corners
// must not matter. Its sides count as inside: x 200 and y 1200 flip, 201 and 1201 do not. In the
// background the same band spans 800 to 900, which takes in the cloud at 850 and not the one at
// 1150.
TEST_F(HandleSetTest, TheRubberBandFlipsExactlyTheHandlesInsideItOnBothLayers) {
    SetScroll(cFixed(1000));  // the background stands at 700
    cGameObject* corner1 = Rock(100, 1100);
    cGameObject* corner2 = Rock(200, 1200);
    cGameObject* edge = Rock(150, 1200);
    cGameObject* right = Rock(201, 1150);
    cGameObject* above = Rock(150, 1201);
    cGameObject* inCloud = Cloud(150, 850);   // shows at play-field 1150
    cGameObject* outCloud = Cloud(150, 1150);  // shows at 1450
    // Selected beforehand, because the band flips the flag rather than setting it: this rock must
    // end up unselected.
    HandleOf(edge)->selected = 1;
    BeginRubberBand(200, 1200);
    ExtendRubberBand(100, 1100);
    EndRubberBand();
    EXPECT_EQ(gRubberBand.active, 0);
    for (const cGameObject* o : {corner1, corner2, inCloud}) EXPECT_EQ(HandleOf(o)->selected, 1) << o->x << "," << o->y;
    for (const cGameObject* o : {edge, right, above, outCloud})
        EXPECT_EQ(HandleOf(o)->selected, 0) << o->x << "," << o->y;
}

TEST_F(HandleSetTest, ASelectedHandleSurvivesScrollingAwayAndAnUnselectedOneComesBackNew) {
    cGameObject* kept = Rock(100, 100);
    cGameObject* dropped = Rock(200, 100);
    cEditable* keptHandle = HandleOf(kept);
    keptHandle->selected = 1;
    SetScroll(cFixed(5000));
    RebuildHandles();
    // The same address shows that the handle itself was kept, not made anew with its flag copied.
    EXPECT_EQ(HandleOf(kept), keptHandle);
    EXPECT_EQ(HandleOf(dropped), nullptr);
    SetScroll(cFixed(0));
    RebuildHandles();
    EXPECT_EQ(HandleOf(kept), keptHandle);
    EXPECT_EQ(keptHandle->selected, 1);
    ASSERT_NE(HandleOf(dropped), nullptr);
    EXPECT_EQ(HandleOf(dropped)->selected, 0);
}

// At scroll 5000 the view ends at 5479: the lift at 100 is far below it, but its waypoint at 5200
// is inside. At 8000 neither is.
TEST_F(HandleSetTest, AStructureKeepsItsHandleWhileOneOfItsWaypointsIsInView) {
    cMovingStructure* lift = Lift(100, 100, {{100, 5200}});
    SetScroll(cFixed(5000));
    RebuildHandles();
    EXPECT_NE(HandleOf(lift), nullptr);
    SetScroll(cFixed(8000));
    RebuildHandles();
    EXPECT_EQ(HandleOf(lift), nullptr);
    // While the band is out, nothing leaves.
    SetScroll(cFixed(5000));
    cGameObject* rock = Rock(100, 5100);
    // The rock is unselected and out of view at scroll 0, so this flag alone keeps its handle.
    gRubberBand.active = 1;
    SetScroll(cFixed(0));
    RebuildHandles();
    EXPECT_NE(HandleOf(rock), nullptr);
}

TEST_F(HandleSetTest, OnlyShownLayersHaveHandles) {
    cGameObject* rock = Rock(100, 100);
    cGameObject* cloud = Cloud(100, 100);
    // Selection keeps a handle alive out of view, but not on a hidden layer.
    HandleOf(cloud)->selected = 1;
    gSettings.backgroundArea = false;
    DropHiddenLayers();
    EXPECT_EQ(HandleOf(cloud), nullptr);
    EXPECT_NE(HandleOf(rock), nullptr);
    gSettings.gameArea = false;
    gSettings.backgroundArea = true;
    // The same call also gives handles to a layer shown again: the cloud had none after the first
    // call, and no RebuildHandles comes between.
    DropHiddenLayers();
    EXPECT_EQ(HandleOf(rock), nullptr);
    EXPECT_NE(HandleOf(cloud), nullptr);
    // Without parallax there is one layer, always shown.
    gSettings.noParallax = true;
    // gameArea is still false here, so the rock's handle depends on noParallax overriding the
    // layer switches.
    RebuildHandles();
    EXPECT_NE(HandleOf(rock), nullptr);
}

TEST_F(HandleSetTest, DeletingASelectionRemovesRunningEffectsAndParts) {
    cGameObject* gone = Rock(100, 100);
    cGameObject* stays = Rock(200, 100);
    cTurret* gun = Gun(300, 100);
    cMovingStructure* lift = Lift(400, 100, {{400, 200}, {400, 300}});
    cMovingStructure* other = Lift(400, 150, {{300, 200}, {300, 300}});
    HandleOf(gone)->selected = HandleOf(gun)->selected = HandleOf(lift)->selected = 1;
    // A waypoint selected together with its lift goes with it; one selected without its lift goes
    // alone and leaves the lift standing.
    WaypointHandle(lift, 0)->selected = 1;
    WaypointHandle(other, 1)->selected = 1;
    // The dragged handle is among those deleted, so the pointer has to be cleared or it would
    // refer to a handle that is gone.
    gHandles.dragged = HandleOf(gone);
    new cEffect(10, 10, nullptr, nullptr, 0);
    (new cDisplayable(nullptr))->InsertFirst(&gLists.parts);
    DeleteSelection();
    EXPECT_EQ(gLists.scenery1, stays);
    EXPECT_EQ(Count(gLists.scenery1), 1);
    EXPECT_EQ(gLists.hazard, nullptr);
    EXPECT_EQ(gLists.structure, other);
    EXPECT_EQ(Count(gLists.structure), 1);
    EXPECT_EQ(Waypoints(other), (std::vector<std::pair<int, int>>{{300, 200}}));
    EXPECT_EQ(gLists.effect, nullptr);
    EXPECT_EQ(gLists.parts, nullptr);
    EXPECT_EQ(gHandles.dragged, nullptr);
    EXPECT_EQ(Handles(), 3);  // stays, other and its last waypoint
}

TEST_F(HandleSetTest, SelectAllTakesEveryObjectOfTheShownLayersInViewOrNot) {
    cGameObject* near = Rock(100, 100);
    cGameObject* far = Rock(100, 9000);
    cMovingStructure* lift = Lift(400, 100, {{400, 9000}});
    cGameObject* cloud = Cloud(100, 100);
    EXPECT_EQ(HandleOf(far), nullptr);
    gSettings.backgroundArea = false;
    DropHiddenLayers();
    // The rock at 9000 had no handle before this call, so SelectAll has to make handles out of
    // view too, yet none for the hidden background.
    SelectAll();
    for (const cGameObject* o : {near, far, static_cast<cGameObject*>(lift)}) {
        ASSERT_NE(HandleOf(o), nullptr);
        EXPECT_EQ(HandleOf(o)->selected, 1);
    }
    EXPECT_EQ(WaypointHandle(lift, 0)->selected, 1);
    EXPECT_EQ(HandleOf(cloud), nullptr);
    // Far from the view they live on as any selected handle does.
    RebuildHandles();
    EXPECT_NE(HandleOf(far), nullptr);
    EXPECT_TRUE(AnySelected());
    DeselectAll();
    EXPECT_FALSE(AnySelected());
    RebuildHandles();
    EXPECT_EQ(HandleOf(far), nullptr);
}

// Upright lines stand at 20 plus multiples of 65: 540 is 20 + 8 * 65. Level lines are the
// multiples of 30. The view covers y 1000 to 1479, and neither end is a multiple of 30, so grey
// found there comes from the upright lines.
TEST_F(HandleSetTest, TheGridMarksEveryThirtyPixelsUpAndEverySixtyFiveAcross) {
    MakeInfoSurface();
    SetScroll(cFixed(1000));
    DrawGrid();
    EXPECT_EQ(InfoAt(200, 1020), 0) << "the grid is off";
    gSettings.grid = true;
    DrawGrid();
    for (int y : {1020, 1050, 1470}) {
        EXPECT_EQ(InfoAt(0, y), gDisplay.grey) << y;
        EXPECT_EQ(InfoAt(559, y), gDisplay.grey) << y;
    }
    EXPECT_EQ(InfoAt(200, 1021), 0);
    for (int x : {20, 85, 540}) {
        EXPECT_EQ(InfoAt(x, 1000), gDisplay.grey) << x;
        EXPECT_EQ(InfoAt(x, 1479), gDisplay.grey) << x;
    }
    EXPECT_EQ(InfoAt(86, 1001), 0);
    EXPECT_EQ(InfoAt(19, 1001), 0);
}

TEST_F(HandleSetTest, TheRubberBandIsDrawnOnTheShownLayers) {
    MakeInfoSurface();
    SetScroll(cFixed(1000));
    BeginRubberBand(100, 1100);
    ExtendRubberBand(200, 1200);
    DrawHandles();
    EXPECT_EQ(InfoAt(150, 1200), gDisplay.white);
    EXPECT_EQ(InfoAt(100, 1150), gDisplay.white);
    EXPECT_EQ(InfoAt(150, 1100), gDisplay.white);
    EXPECT_EQ(InfoAt(150, 1150), 0);
    // The background's rectangle is the same on the screen, drawn under the
    // play field's; with the play field hidden it shows.
    gSettings.gameArea = false;
    info->ClearToColour(0);
    DrawHandles();
    // In the background's coordinates the band lies 300 lower: its top 1200 becomes 900, and 1150
    // on its left side becomes 850.
    EXPECT_EQ(InfoAt(150, 900, gSurfaces.background), gDisplay.lightBlue);
    EXPECT_EQ(InfoAt(100, 850, gSurfaces.background), gDisplay.lightBlue);
}

}  // namespace
