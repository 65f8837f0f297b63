/*
 * Checks the editor's handles, the squares that stand for level objects and for the waypoints of
 * moving structures. The tests place objects through the fixture, look their handles up with
 * HandleOf and WaypointHandle, and drive them through ContextCommand, CanMoveTargetBy and
 * MoveTargetBy. The state in play is global: gEditorHooks.handles heads the list of object
 * handles, gHandles points at the dragged and the context handle, and gDialogHooks holds the
 * dialogs. ContextCommand counts a menu's commands from 0, while the ids in the menu start at 112.
 */
#include <string>
#include <vector>

#include "editor/model/dialog_hooks.h"
#include "editor/model/editable_game_object.h"
#include "editor/model/editable_moving_structure.h"
#include "editor/model/editable_turret.h"
#include "editor/model/editable_waypoint.h"
#include "tests/editor_model/editor_fixture.h"

namespace {

using HandlesTest = EditorTest;

// Flattens a menu into one string, so that ids, texts, order and separators are compared at once.
// A menu without items gives an empty string.
std::string Describe(const cContextMenu& menu) {
    std::string text;
    for (const cContextMenuItem& item : menu.Items()) {
        if (!text.empty()) text += "|";
        // The conditional binds more loosely than the plus signs, so the id, the blank and the
        // text together form the branch for an ordinary item.
        text += item.IsSeparator() ? "-" : std::to_string(item.id) + " " + item.text;
    }
    return text;
}

TEST_F(HandlesTest, EveryObjectGetsTheHandleOfItsKindAtItsPlace) {
    cGameObject* rock = Rock(100, 50);
    cGameObject* cloud = Cloud(120, 60);
    cTurret* gun = Gun(140, 70);
    cMovingStructure* lift = Lift(160, 80, {{200, 300}, {250, 400}});

    EXPECT_NE(dynamic_cast<cEditableGameObject*>(HandleOf(rock)), nullptr);
    EXPECT_EQ(dynamic_cast<cEditableTurret*>(HandleOf(rock)), nullptr);
    EXPECT_NE(dynamic_cast<cEditableTurret*>(HandleOf(gun)), nullptr);
    // An assertion that stops the test, because the children of this handle are counted and
    // searched below.
    ASSERT_NE(dynamic_cast<cEditableMovingStructure*>(HandleOf(lift)), nullptr);
    // The casts give the braced list a single element type; without them it could not be deduced.
    for (const cGameObject* o : {rock, cloud, static_cast<cGameObject*>(gun), static_cast<cGameObject*>(lift)}) {
        const cEditable* h = HandleOf(o);
        EXPECT_EQ(h->object, o);
        EXPECT_EQ(h->x, o->x);
        EXPECT_EQ(h->y, o->y);
        EXPECT_EQ(h->surface, o->surface);
        EXPECT_EQ(h->selected, 0);
    }
    // The loop only compares a handle with its object; this pins down that a cloud belongs to the
    // background layer.
    EXPECT_EQ(HandleOf(cloud)->surface, gSurfaces.background);
    // One handle per waypoint, at the waypoint, among the structure's children.
    EXPECT_EQ(Count(HandleOf(lift)->children), 2);
    for (int n : {0, 1}) {
        auto* w = dynamic_cast<cEditableMovingStructureWaypoint*>(WaypointHandle(lift, n));
        ASSERT_NE(w, nullptr) << n;
        EXPECT_EQ(w->Structure(), lift);
        EXPECT_EQ(std::make_pair(w->x, w->y), Waypoints(lift)[n]);
    }
    // Four objects give four handles: the two waypoint handles hang under the structure's handle
    // and do not count in this list.
    EXPECT_EQ(Count(gEditorHooks.handles), 4);
}

TEST_F(HandlesTest, NothingKeepsADeletedHandle) {
    cGameObject* rock = Rock(100, 50);
    cMovingStructure* lift = Lift(160, 80, {{200, 300}});
    gHandles.dragged = HandleOf(rock);
    // This handle is a child of the structure's handle, so deleting the parent below has to clear
    // the pointer as well.
    gHandles.context = WaypointHandle(lift, 0);
    // Only the handle goes; the rock lives on and must lose its pointer to it.
    delete HandleOf(rock);
    delete HandleOf(lift);
    EXPECT_EQ(rock->editorHandle, nullptr);
    EXPECT_EQ(lift->editorHandle, nullptr);
    EXPECT_EQ(gHandles.dragged, nullptr);
    EXPECT_EQ(gHandles.context, nullptr);
    // The view makes them again.
    RebuildHandles();
    EXPECT_NE(rock->editorHandle, nullptr);
    EXPECT_NE(WaypointHandle(lift, 0), nullptr);
}

TEST_F(HandlesTest, AnObjectThatGoesTakesItsHandlesAlong) {
    cGameObject* rock = Rock(100, 50);
    cMovingStructure* lift = Lift(160, 80, {{200, 300}, {250, 400}});
    HandleOf(lift)->selected = 1;
    gHandles.dragged = WaypointHandle(lift, 1);
    delete lift;  // as when the game ends an object, not through its handle
    // Only the rock's handle is left.
    EXPECT_EQ(Count(gEditorHooks.handles), 1);
    EXPECT_EQ(gHandles.dragged, nullptr);
    EXPECT_FALSE(AnySelected());
    delete rock;
    EXPECT_EQ(gEditorHooks.handles, nullptr);
}

TEST_F(HandlesTest, ContextMenusOfferTheCommandsOfTheirKind) {
    cMovingStructure* lift = Lift(160, 80, {{200, 300}});
    struct Case {
        cEditable* handle;
        // In the form Describe writes; a plain object offers no commands, hence the empty string.
        const char* items;
    } cases[] = {
        {HandleOf(Rock(100, 50)), ""},
        {HandleOf(lift), "112 &Add Point|-|113 &Properties..."},
        {WaypointHandle(lift, 0), "112 Insert Point &After|113 Insert Point &Before|114 &Delete|-|115 &Properties..."},
        {HandleOf(Gun(140, 70)), "112 &Properties..."},
    };
    for (const Case& c : cases) {
        cContextMenu menu;
        c.handle->FillContextMenu(menu);
        EXPECT_EQ(Describe(menu), c.items);
    }
}

// A new point goes halfway between its neighbours, with the structure at (100, 100) counting as
// the one before the first waypoint. Inserting before (51, 11) thus gives (151 / 2, 111 / 2) =
// (75, 55). Without a following waypoint there is no midpoint, and the point goes 10 right of and
// 10 above the one it follows: (100, -20) gives (110, -10). Adding a point through the structure
// puts it at the front of the route.
TEST_F(HandlesTest, NewWaypointsGoMidwayOrTenRightAndAbove) {
    using Points = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        Points route;
        int handle;  // -1: the structure's own handle, else the waypoint's
        // For a waypoint 0 inserts after it and 1 before it; for the structure 0 adds a point.
        int command;
        Points expected;
    } cases[] = {
        {"add point without waypoints", {}, -1, 0, {{110, 110}}},
        // Midpoints divide toward zero: (100 + 51) / 2, (100 - 111) / 2.
        {"add point", {{51, -111}, {300, 300}}, -1, 0, {{75, -5}, {51, -111}, {300, 300}}},
        {"insert after", {{51, 11}, {100, -20}}, 0, 0, {{51, 11}, {75, -4}, {100, -20}}},
        {"insert after the last", {{51, 11}, {100, -20}}, 1, 0, {{51, 11}, {100, -20}, {110, -10}}},
        {"insert before the first", {{51, 11}, {100, -20}}, 0, 1, {{75, 55}, {51, 11}, {100, -20}}},
        {"insert before", {{51, 11}, {100, -20}}, 1, 1, {{51, 11}, {75, -4}, {100, -20}}},
    };
    for (const Case& c : cases) {
        cMovingStructure* lift = Lift(100, 100, c.route);
        cEditable* h = c.handle < 0 ? HandleOf(lift) : WaypointHandle(lift, c.handle);
        h->ContextCommand(c.command);
        EXPECT_EQ(Waypoints(lift), c.expected) << c.what;
        // Every waypoint has its handle, the new one unselected.
        EXPECT_EQ(Count(HandleOf(lift)->children), static_cast<int>(c.expected.size())) << c.what;
        for (size_t n = 0; n < c.expected.size(); ++n) {
            cEditable* w = WaypointHandle(lift, static_cast<int>(n));
            ASSERT_NE(w, nullptr) << c.what;
            EXPECT_EQ(w->selected, 0);
        }
        delete HandleOf(lift);
        delete lift;
    }
}

TEST_F(HandlesTest, ADeletedWaypointIsNoLongerHeadedFor) {
    cMovingStructure* lift = Lift(100, 100, {{100, 200}, {100, 300}, {100, 400}});
    // Heads for the second waypoint, the very one that is deleted below.
    lift->target = static_cast<cSpot*>(lift->waypoints->Next());
    cEditable* middle = WaypointHandle(lift, 1);
    gHandles.dragged = gHandles.context = middle;
    // Command 2 is Delete. The waypoint is gone afterwards, so the test does not touch middle
    // again.
    middle->ContextCommand(2);
    EXPECT_EQ(Waypoints(lift), (std::vector<std::pair<int, int>>{{100, 200}, {100, 400}}));
    // The target is cleared, not passed on to the next waypoint.
    EXPECT_EQ(lift->target, nullptr);
    EXPECT_EQ(gHandles.dragged, nullptr);
    EXPECT_EQ(gHandles.context, nullptr);
    EXPECT_EQ(Count(HandleOf(lift)->children), 2);
    // Deleting a waypoint leaves its structure in the list.
    EXPECT_EQ(gLists.structure, lift);
}

TEST_F(HandlesTest, WaypointsKeepInsideTheSideMarginsAndMayGoAnyHeight) {
    cMovingStructure* lift = Lift(100, 100, {{100, 200}});
    cEditable* w = WaypointHandle(lift, 0);
    // The play field is 560 wide with margins of 25.
    struct Case {
        int toX;
        bool allowed;
    } cases[] = {{24, false}, {25, true}, {534, true}, {535, false}};
    // The waypoint stands at x 100, so the offset for column 24 is -76. Columns 25 to 534 (560 -
    // 25 - 1) are allowed, whatever the height.
    for (const Case& c : cases) EXPECT_EQ(w->CanMoveTargetBy(c.toX - 100, 90000), c.allowed) << c.toX;
    w->MoveTargetBy(5, -300);
    // Counted from (100, 200), which also shows that the questions above moved nothing.
    EXPECT_EQ(Waypoints(lift), (std::vector<std::pair<int, int>>{{105, -100}}));
    EXPECT_EQ(std::make_pair(w->x, w->y), std::make_pair(105, -100));
    EXPECT_EQ(std::make_pair(lift->x, lift->y), std::make_pair(100, 100));
}

TEST_F(HandlesTest, AnObjectsHandleTriesTheMoveAndLeavesTheObjectWhereItWas) {
    // A vine's picture keeps it inside the margins: dragged to x 10 it
    // would stand elsewhere.
    cGameObject* vine = Place("GAME SCENERY 2", "VINE", 200, 100);
    cEditable* h = HandleOf(vine);
    // The offset that puts the vine's left edge exactly on column 25; one pixel further is
    // refused.
    const int toMargin = 25 - vine->left;
    EXPECT_TRUE(h->CanMoveTargetBy(toMargin, 7));
    EXPECT_FALSE(h->CanMoveTargetBy(toMargin - 1, 7));
    // Whether the answer was yes or no, the trial must put the object back.
    EXPECT_EQ(std::make_pair(vine->x, vine->y), std::make_pair(200, 100));
    // Moved above the view it waits with the objects above it; the handle follows.
    h->MoveTargetBy(0, 1000);
    EXPECT_EQ(std::make_pair(vine->x, vine->y), std::make_pair(200, 1100));
    EXPECT_EQ(std::make_pair(h->x, h->y), std::make_pair(200, 1100));
    EXPECT_EQ(gWaitingLists.scenery2.aboveView, vine);
}

TEST_F(HandlesTest, PropertiesOpenTheInstalledDialogsOnly) {
    cMovingStructure* lift = Lift(100, 100, {{100, 200}});
    cTurret* gun = Gun(300, 100);
    // Absent dialogs: nothing happens.
    HandleOf(lift)->ContextCommand(1);
    HandleOf(gun)->ContextCommand(0);
    // Untyped addresses, so that structures and turrets fit in one list in the order of the calls.
    std::vector<const void*> opened;
    gDialogHooks.movingStructureProperties = [&](cMovingStructure& m) { opened.push_back(&m); };
    gDialogHooks.turretProperties = [&](cTurret& t) { opened.push_back(&t); };
    HandleOf(lift)->ContextCommand(1);
    // A waypoint opens the dialog of its structure, which is why lift is expected twice.
    WaypointHandle(lift, 0)->ContextCommand(3);
    HandleOf(gun)->ContextCommand(0);
    EXPECT_EQ(opened, (std::vector<const void*>{lift, lift, gun}));
}

TEST_F(HandlesTest, HandlesDrawTheirSquaresSweepsAndRoutes) {
    MakeInfoSurface();
    SetScroll(cFixed(1000));  // the background stands at 700
    Rock(100, 1100);
    cGameObject* cloud = Cloud(100, 750);
    Gun(300, 1200);  // sweeps from 0 (right) to 64 (up)
    Lift(100, 1300, {{200, 1300}, {200, 1400}});
    HandleOf(cloud)->selected = 1;
    DrawHandles();
    // An unselected square is an outline, a selected one filled.
    EXPECT_EQ(InfoAt(98, 1098), gDisplay.green);
    EXPECT_EQ(InfoAt(102, 1101), gDisplay.green);
    EXPECT_EQ(InfoAt(100, 1100), 0);
    // The cloud's height counts in the background's scroll, so that surface has to be named to
    // find the right row.
    EXPECT_EQ(InfoAt(100, 750, gSurfaces.background), gDisplay.green);
    EXPECT_EQ(InfoAt(101, 751, gSurfaces.background), gDisplay.green);
    // The sweep: green toward its start, red toward its end, 100 long.
    EXPECT_EQ(InfoAt(350, 1200), gDisplay.green);
    // The gun stands at x 300, so 400 is the last pixel of the line and 401 lies just past it.
    EXPECT_EQ(InfoAt(400, 1200), gDisplay.green);
    EXPECT_EQ(InfoAt(401, 1200), 0);
    EXPECT_EQ(InfoAt(300, 1250), gDisplay.red);
    EXPECT_EQ(InfoAt(300, 1300), gDisplay.red);
    // The route: grey from the structure to the first waypoint, white on.
    EXPECT_EQ(InfoAt(150, 1300), gDisplay.grey);
    EXPECT_EQ(InfoAt(200, 1350), gDisplay.white);
}

}  // namespace
