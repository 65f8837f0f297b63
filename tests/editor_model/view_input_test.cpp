/*
 * Drives the view's mouse input with synthetic presses, moves and releases, then checks the
 * objects' positions, the selected handles, the rubber band and the calls logged by the fixture's
 * host. Window points come from At() on an object or a level position, usually shifted by
 * Offset(). A drag takes at least two moves: the first only passes the threshold, the later ones
 * carry the selection. Edits show up in the host's log as one "begin" and one "end ..." around the
 * whole gesture, so the tests count those entries.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "editor/model/view_input.h"
#include "services/game_clock.h"
#include "tests/editor_model/editor_fixture.h"

namespace {

class ViewInputTest : public ViewTest {
protected:
    // Window y grows downwards and level y upwards, so a negative dy here raises an object: -3 in
    // the window is +3 in the level.
    cWindowPoint Offset(cWindowPoint p, int dx, int dy) const { return {p.x + dx, p.y + dy}; }
    // Gives one entry per selected handle, in the order of SelectedHandles(). Tests that expect
    // several objects sort both sides before comparing, as pointer order means nothing.
    std::vector<const cGameObject*> Selected() const {
        std::vector<const cGameObject*> out;
        for (const cEditable* h : SelectedHandles()) out.push_back(h->object);
        return out;
    }

    cViewInput input{view};
};

TEST_F(ViewInputTest, AClickSelectsOnlyThatHandleAndWithShiftTogglesIt) {
    struct Case {
        const char* what;
        // Index into the rocks made anew for each case; rock 1 is selected before the press, rock
        // 0 is not.
        int clicked;  // 0: a, 1: b (selected before)
        int moveX, moveY;
        bool shift;
        std::vector<int> selected;
    } cases[] = {
        {"click", 0, 0, 0, false, {0}},
        {"click with a move of 5 pixels", 0, 3, 4, false, {0}},
        {"click on the selected one", 1, 0, 0, false, {1}},
        {"shift-click adds", 0, 0, 0, true, {0, 1}},
        {"shift-click on the selected one takes it away", 1, 0, 0, true, {}},
    };
    for (const Case& c : cases) {
        cGameObject* rocks[] = {Rock(200, 200), Rock(300, 300)};
        HandleOf(rocks[1])->selected = 1;
        host.calls.clear();
        // The press lands one pixel off the handle's point both ways, so an exact hit is not
        // needed.
        const cWindowPoint p = Offset(At(rocks[c.clicked]), 1, 1);
        input.LeftButtonDown(p, c.shift);
        input.MouseMove(Offset(p, c.moveX, c.moveY), true);
        input.LeftButtonUp(c.shift);
        std::vector<const cGameObject*> expected;
        for (int i : c.selected) expected.push_back(rocks[i]);
        std::vector<const cGameObject*> selected = Selected();
        std::sort(selected.begin(), selected.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected) << c.what;
        EXPECT_EQ(std::make_pair(rocks[0]->x, rocks[0]->y), std::make_pair(200, 200)) << c.what;
        // The press confines the pointer and the release must free it as the last call. Changing
        // the selection is no edit, hence no "modified".
        EXPECT_TRUE(host.Saw("confine")) << c.what;
        EXPECT_EQ(host.calls.back(), "free") << c.what;
        EXPECT_FALSE(host.Saw("modified")) << c.what;
        DeleteAllObjects();
    }
}

TEST_F(ViewInputTest, ADragStartingWithASixPixelMoveDoesNotMoveByThosePixels) {
    cGameObject* rock = Rock(200, 200);
    cGameObject* other = Rock(300, 300);
    HandleOf(other)->selected = 1;
    const cWindowPoint p = At(rock);
    input.LeftButtonDown(p, false);
    // Six pixels start the drag but are swallowed: the rock stays and no edit is begun until a
    // later move really shifts something.
    input.MouseMove(Offset(p, 6, 0), true);
    EXPECT_TRUE(input.DragStarted());
    EXPECT_EQ(rock->x, 200);
    EXPECT_FALSE(host.Saw("begin"));
    // From there the object follows the pointer, and the pointer stays on it.
    input.MouseMove(Offset(p, 16, -3), true);
    // Counted from the starting move, not from the press: x moves 16 - 6 = 10 and y moves 3 up,
    // giving (210, 203).
    EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(210, 203));
    EXPECT_EQ(host.cursor, At(rock));
    // The pointer was put back on the handle, so this step is measured from there: 1 right and 1
    // down gives (211, 202).
    input.MouseMove(Offset(At(rock), 1, 1), true);
    EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(211, 202));
    // Only the dragged one was selected (the press cleared the others).
    EXPECT_EQ(Selected(), (std::vector<const cGameObject*>{rock}));
    EXPECT_EQ(std::make_pair(other->x, other->y), std::make_pair(300, 300));
    // One for each of the two moves after the starting one, while "begin" and "end Move" below
    // occur once for the whole drag.
    EXPECT_EQ(host.Count("modified"), 2);
    input.LeftButtonUp(false);
    EXPECT_EQ(host.Count("begin"), 1);
    EXPECT_EQ(host.Count("end Move"), 1);
    EXPECT_EQ(host.calls.back(), "free");
    EXPECT_FALSE(input.Pressed());
}

TEST_F(ViewInputTest, DraggingASelectedHandleMovesTheWholeSelection) {
    cGameObject* rock = Rock(200, 200);
    cGameObject* cloud = Cloud(300, 100);
    HandleOf(rock)->selected = HandleOf(cloud)->selected = 1;
    input.LeftButtonDown(At(rock), false);
    input.MouseMove(Offset(At(rock), 0, -10), true);
    // The rock has not moved yet, so At(rock) is still the press point. The step from (0, -10) to
    // (7, -20) is 7 right and 10 up, applied to rock and cloud alike.
    input.MouseMove(Offset(At(rock), 7, -20), true);
    EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(207, 210));
    EXPECT_EQ(std::make_pair(cloud->x, cloud->y), std::make_pair(307, 110));
}

TEST_F(ViewInputTest, ARefusedMoveLeavesEverythingAndPutsThePointerBackOnTheHandle) {
    cGameObject* rock = Rock(200, 200);
    cGameObject* vine = Place("GAME SCENERY 2", "VINE", 200, 150);
    // Puts the vine's left edge at 25, so the 5-pixel step left below would take it to 20. That
    // step is refused for the whole selection, the rock included. vineX must be read after this
    // shift.
    HandleOf(vine)->MoveTargetBy(25 - vine->left, 0);
    const int vineX = vine->x;
    HandleOf(rock)->selected = HandleOf(vine)->selected = 1;
    input.LeftButtonDown(At(rock), false);
    input.MouseMove(Offset(At(rock), -10, 0), true);
    input.MouseMove(Offset(At(rock), -15, 0), true);
    EXPECT_EQ(rock->x, 200);
    EXPECT_EQ(vine->x, vineX);
    EXPECT_EQ(host.cursor, At(rock));
    input.LeftButtonUp(false);
    // An edit was begun; it changed nothing, so the history records nothing.
    EXPECT_EQ(host.Count("end Move"), 1);
}

TEST_F(ViewInputTest, ThePointerInEmptySpacePullsARubberBandThatFlipsWhatItHolds) {
    struct Case {
        // The band from (90, 90) to (160, 160) holds rocks 0, 1 and 3. Without shift the press
        // clears 2 and 3 first, so all three held turn on. With shift both stay selected, and the
        // band turns 0 and 1 on and 3 off.
        bool shift;
        std::vector<int> selected;
    } cases[] = {{false, {0, 1, 3}}, {true, {0, 1, 2}}};
    for (const Case& c : cases) {
        cGameObject* rocks[] = {Rock(100, 100), Rock(150, 150), Rock(300, 300), Rock(120, 120)};
        HandleOf(rocks[2])->selected = HandleOf(rocks[3])->selected = 1;
        input.LeftButtonDown(At(90, 90), c.shift);
        EXPECT_EQ(gRubberBand.active, 1);
        input.MouseMove(At(160, 160), true);
        EXPECT_EQ(host.cursor, At(160, 160));
        input.LeftButtonUp(c.shift);
        EXPECT_EQ(gRubberBand.active, 0);
        std::vector<const cGameObject*> expected;
        for (int i : c.selected) expected.push_back(rocks[i]);
        std::vector<const cGameObject*> selected = Selected();
        std::sort(selected.begin(), selected.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected) << c.shift;
        EXPECT_FALSE(host.Saw("begin"));
        DeleteAllObjects();
    }
}

TEST_F(ViewInputTest, SnapToGridAfterADragButNotAfterAClick) {
    gSettings.snapToGrid = true;
    cGameObject* rock = Rock(200, 44);
    input.LeftButtonDown(At(rock), false);
    input.LeftButtonUp(false);
    EXPECT_EQ(rock->y, 44);
    input.LeftButtonDown(At(rock), false);
    input.MouseMove(Offset(At(rock), 10, 0), true);
    // The second move carries the rock by 11 - 10 = 1 to x 201. The release then snaps y from 44
    // to 30 inside the same edit, so there is still one "begin" and one "end Move".
    input.MouseMove(Offset(At(rock), 11, 0), true);
    input.LeftButtonUp(false);
    EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(201, 30));
    EXPECT_EQ(host.Count("begin"), 1);
    EXPECT_EQ(host.Count("end Move"), 1);
    // A drag that only got started snaps too: one step.
    input.LeftButtonDown(At(rock), false);
    // This single move only starts the drag, so its 24 pixels are not applied. The rock already
    // lies at 30; the second "end Move" is what shows that the release made an edit.
    input.MouseMove(Offset(At(rock), 0, -24), true);
    input.LeftButtonUp(false);
    EXPECT_EQ(rock->y, 30);
    EXPECT_EQ(host.Count("end Move"), 2);
}

TEST_F(ViewInputTest, ARightClickSelectsTheHandleAndRunsTheChosenCommand) {
    cMovingStructure* lift = Lift(200, 200);
    cGameObject* rock = Rock(300, 300);
    HandleOf(rock)->selected = 1;
    host.menuChoice = 0;  // dismissed
    input.RightButtonDown(At(lift));
    EXPECT_TRUE(host.Saw("menu"));
    EXPECT_EQ(Selected(), (std::vector<const cGameObject*>{lift}));
    // The context handle outlives a dismissed menu; only the selection has changed, and no edit
    // was made.
    EXPECT_EQ(gHandles.context, HandleOf(lift));
    EXPECT_EQ(lift->waypoints, nullptr);
    EXPECT_FALSE(host.Saw("modified"));
    host.calls.clear();
    host.menuChoice = kFirstContextCommand;  // Add Point
    input.RightButtonDown(At(lift));
    EXPECT_EQ(Waypoints(lift), (std::vector<std::pair<int, int>>{{210, 210}}));
    // The order matters: a repaint comes before the menu opens, and the command's change lies
    // between "begin" and "end Add Point".
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"repaint", "menu", "begin", "modified", "repaint", "end Add Point"}));
}

TEST_F(ViewInputTest, ARightClickOnEmptySpaceClearsTheSelectionAndShowsNoMenu) {
    cGameObject* rock = Rock(300, 300);
    HandleOf(rock)->selected = 1;
    input.RightButtonDown(At(100, 100));
    EXPECT_FALSE(AnySelected());
    EXPECT_FALSE(host.Saw("menu"));
    EXPECT_EQ(gHandles.context, nullptr);
}

TEST_F(ViewInputTest, DeletingAWaypointFromItsMenuLeavesNoContextHandle) {
    cMovingStructure* lift = Lift(200, 200, {{300, 300}});
    // Two past the first command is Delete Point. It removes the lift's only waypoint, so the
    // context must not go on naming that waypoint's handle.
    host.menuChoice = kFirstContextCommand + 2;
    input.RightButtonDown(At(300, 300));
    EXPECT_EQ(lift->waypoints, nullptr);
    EXPECT_EQ(gHandles.context, nullptr);
    EXPECT_TRUE(host.Saw("end Delete Point"));
}

TEST_F(ViewInputTest, LosingTheFocusPutsTheBandAwayFreesThePointerAndPausesTheClock) {
    cGameObject* rock = Rock(100, 100);
    HandleOf(rock)->selected = 1;
    // The clock must run beforehand, or the paused check below would prove nothing about
    // Deactivate().
    ResumeClock();
    // Shift keeps the rock selected through the press. The band then reaches over it, and a
    // release would flip it off; losing the focus drops the band without flipping, so it stays
    // selected.
    input.LeftButtonDown(At(200, 200), true);
    input.MouseMove(At(50, 50), true);
    host.calls.clear();
    input.Deactivate();
    EXPECT_EQ(gRubberBand.active, 0);
    EXPECT_TRUE(host.Saw("free"));
    EXPECT_EQ(gGameClock.paused, 1);
    EXPECT_EQ(HandleOf(rock)->selected, 1);
    // Moves after that belong to no press.
    input.MouseMove(At(10, 10), true);
    EXPECT_EQ(gRubberBand.active, 0);
    input.Activate();
    EXPECT_EQ(gGameClock.paused, 1);  // nothing is playing
}

TEST_F(ViewInputTest, ScrollingDuringADragCarriesTheSelectionAlong) {
    // The level moves under the held pointer: the object stays under it.
    host.onRepeatPointer = [&] { input.MouseMove(host.cursor, true); };
    cGameObject* rock = Rock(200, 200);
    input.LeftButtonDown(At(rock), false);
    input.MouseMove(Offset(At(rock), 0, -10), true);
    input.MouseMove(Offset(At(rock), 0, -20), true);
    EXPECT_EQ(rock->y, 210);
    // The pointer stays still in the window while the level scrolls beneath it. The repeated move
    // sees it 20 higher in the level and takes the rock from 210 to 230, within the same single
    // edit.
    view.ScrollKey(eScrollKey::Up);
    EXPECT_EQ(rock->y, 230);
    input.LeftButtonUp(false);
    EXPECT_EQ(host.Count("end Move"), 1);
}

}  // namespace
