// Selecting, dragging, the rubber band, snapping, scrolling and context
// menus, with the mouse and the keys on the view inside the main window.
#include <QCursor>
#include <QStatusBar>
#include <QScrollBar>

#include <filesystem>

#include <string>
#include <vector>

#include "editor/model/rubber_band.h"
#include "editor/ui/krombit_doc.h"
#include "services/game_clock.h"
#include "services/settings.h"
#include "tests/editor_ui/editing_fixture.h"

namespace {

using ViewEditingTest = EditingTest;

// The first record of the levels built in these tests. Object records are appended to it.
constexpr const char* kHeader = "TYPE=KROMBIT LEVEL;VERSION=3;\n";

// Builds a level with a ROCK at each place, in the order given, so Object("ROCK", 1) is the second
// place. An empty list gives a level of the header alone.
std::string Rocks(std::initializer_list<std::pair<int, int>> places) {
    std::string level = kHeader;
    for (auto [x, y] : places)
        level += "TYPE=GAME SCENERY 1;NAME=ROCK;X=" + std::to_string(x) + ";Y=" + std::to_string(y) + ";\n";
    return level;
}

// Reads the position at the time of the call, in the form Selection() uses, so the same text
// serves to check where a rock is and whether it is selected. The name is fixed: pass rocks only.
std::string Name(const cGameObject* o) { return "ROCK " + std::to_string(o->x) + "," + std::to_string(o->y); }

}  // namespace

TEST_F(ViewEditingTest, AClickSelectsOnlyThatHandleAndWithShiftTogglesIt) {
    struct Case {
        const char* what;
        int clicked;  // 0: a, 1: b, which was selected before
        // The moves of 3,4 and -4,3 are both 5 pixels long, one short of the six that start a drag
        // in the tests below.
        QPoint move;  // between press and release
        bool shift;
        std::vector<std::string> selected;
    } cases[] = {
        {"a click", 0, {0, 0}, false, {"ROCK 200,200"}},
        {"a click with a move of 5 pixels", 0, {3, 4}, false, {"ROCK 200,200"}},
        {"a click on the selected one", 1, {0, 0}, false, {"ROCK 300,300"}},
        {"shift adds", 0, {0, 0}, true, {"ROCK 200,200", "ROCK 300,300"}},
        {"shift takes the selected one away", 1, {-4, 3}, true, {}},
    };
    StartWith(Rocks({{200, 200}, {300, 300}}));
    const std::string level = LevelText();
    cGameObject* rocks[] = {Object("ROCK", 0), Object("ROCK", 1)};
    ASSERT_EQ(Name(rocks[1]), "ROCK 300,300");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain click leaves just b selected, whatever the case before it ended with. This is
        // the starting point the expected selections assume.
        Click(PointOf(rocks[1]));
        ASSERT_EQ(Selection(), (std::vector<std::string>{"ROCK 300,300"}));
        const Qt::KeyboardModifiers shift = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        // One pixel beside the handle's point, since a click need not hit it exactly. If the click
        // moved the object to the pointer, the level text would show it.
        const QPoint at = Offset(PointOf(rocks[c.clicked]), 1, 1);
        Press(at, shift);
        MoveTo(at + c.move, shift);
        Release(at + c.move, shift);
        EXPECT_EQ(Selection(), c.selected);
        EXPECT_EQ(LevelText(), level);
        EXPECT_FALSE(Frame().Document().IsModified());
        EXPECT_FALSE(Frame().Document().CanUndo());
    }
}

TEST_F(ViewEditingTest, ThePointerIsKeptInTheViewFromPressToRelease) {
    StartWith(Rocks({{200, 200}}));
    cGameObject* rock = Object("ROCK");
    // Puts the pointer at a known place. The mouse events sent by hand below do not move it
    // themselves, so a change can come just from the view.
    QCursor::setPos(Picture().mapToGlobal(QPoint(100, 100)));
    // Outside the view with the button up: the pointer goes where it likes.
    QMouseEvent free(QEvent::MouseMove, QPoint(300, -40), Picture().mapToGlobal(QPoint(300, -40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Picture(), &free);
    EXPECT_EQ(Cursor(), QPoint(100, 100));
    // Pressed on a handle, a move far above and right of the view starts a
    // drag at the view's edge, and the pointer is put back there.
    Press(PointOf(rock));
    MoveTo(QPoint(900, -300));
    // The picture is 640 columns wide, so x 900 is held at column 639 and y -300 at row 0.
    EXPECT_EQ(Cursor(), QPoint(639, 0));
    Release(QPoint(639, 0));
    EXPECT_EQ(Name(rock), "ROCK 200,200");  // the drag had only begun
    // After the release the view must let go again: the same move outside leaves the pointer where
    // it is.
    QApplication::sendEvent(&Picture(), &free);
    EXPECT_EQ(Cursor(), QPoint(639, 0));
}

TEST_F(ViewEditingTest, ADragStartingWithASixPixelMoveDoesNotMoveByThosePixels) {
    StartWith(Rocks({{200, 200}, {300, 300}}));
    cGameObject* rock = Object("ROCK", 0);
    cGameObject* other = Object("ROCK", 1);
    // Selects the other rock first, so that the press on this one has a selection to clear.
    Click(PointOf(other));
    const QPoint p = PointOf(rock);
    Press(p);
    MoveTo(Offset(p, 6, 0));
    EXPECT_EQ(Name(rock), "ROCK 200,200");
    // From there the object follows the pointer, and the pointer stays on it.
    MoveTo(Offset(p, 16, -3));
    // The drag counts from where it started, 6 pixels to the right. A pointer at 16,-3 therefore
    // means a move of 10 to the right and 3 up: 200 + 10 and 200 + 3.
    EXPECT_EQ(Name(rock), "ROCK 210,203");
    // The pointer was 6 pixels right of the rock's new point and has been put back onto it. Later
    // moves are thus measured from the rock itself, as the next one shows: 1,1 gives 211,202.
    EXPECT_EQ(Cursor(), PointOf(rock));
    EXPECT_TRUE(Frame().Document().IsModified());
    MoveTo(Offset(PointOf(rock), 1, 1));
    EXPECT_EQ(Name(rock), "ROCK 211,202");
    Release(PointOf(rock));
    // Only the dragged one was selected (the press cleared the other), and
    // the whole drag is one step.
    EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 211,202"}));
    EXPECT_EQ(Name(other), "ROCK 300,300");
    EXPECT_EQ(Frame().Document().History().Count(), 1);
    EXPECT_EQ(Frame().Document().UndoText(), "Move");
}

TEST_F(ViewEditingTest, TheRubberBandSelectsWhatIsInsideEdgesIncludedAndWithShiftFlipsIt) {
    struct Case {
        bool shift;
        // In the order of the text, not of the level: 120,120 comes before 150,150 although its
        // rock is placed later.
        std::vector<std::string> selected;
    } cases[] = {
        {false, {"ROCK 100,100", "ROCK 120,120", "ROCK 150,150"}},
        {true, {"ROCK 100,100", "ROCK 150,150", "ROCK 300,300"}},
    };
    // The band runs from 90,90 to 150,150. The rock at 150,150 lies on its corner and counts as
    // inside, while the one at 151,151 is just out.
    StartWith(Rocks({{100, 100}, {150, 150}, {300, 300}, {120, 120}, {151, 151}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift ? "shift" : "no shift");
        Click(PointOf(300, 300));
        // Before the band, 300,300 and 120,120 are selected. Without Shift the band replaces them
        // by the three rocks inside. With Shift it flips those three: 120,120 goes off, 100,100
        // and 150,150 come on, and 300,300 outside it stays.
        Click(PointOf(120, 120), Qt::ShiftModifier);
        const Qt::KeyboardModifiers shift = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        Press(PointOf(90, 90), shift);
        EXPECT_TRUE(View().RubberBandActive());
        MoveTo(PointOf(120, 130), shift);
        MoveTo(PointOf(150, 150), shift);
        EXPECT_EQ(Cursor(), PointOf(150, 150));
        Release(PointOf(150, 150), shift);
        EXPECT_FALSE(View().RubberBandActive());
        EXPECT_EQ(Selection(), c.selected);
    }
    EXPECT_FALSE(Frame().Document().CanUndo());  // selecting is no edit
}

TEST_F(ViewEditingTest, SnapToGridAfterADragOneStepWithItButNotAfterAClick) {
    struct Case {
        // The grid is 30 wide and a tie goes up: 44 is nearer to 30, 45 lies halfway and goes to
        // 60, and 60 is on the grid already.
        int y, snapped;
    } cases[] = {{44, 30}, {45, 60}, {60, 60}};
    StartWith(Rocks({}));
    Key(Qt::Key_S);
    // The key toggles the setting, so the test makes sure it ended up on.
    ASSERT_TRUE(gSettings.snapToGrid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Reopen(Rocks({{200, c.y}}));
        cGameObject* rock = Object("ROCK");
        Click(PointOf(rock));
        // A click must not snap, even with the rock off the grid.
        EXPECT_EQ(rock->y, c.y);
        Drag(PointOf(rock), 10, 0);
        // The x of 210 is the drag's 200 + 10 and already a multiple of 30, so just y shows the
        // snapping.
        EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(210, c.snapped));
        // The drag and the snap after it share one step, so the single undo below returns to the
        // unsnapped y.
        EXPECT_EQ(Frame().Document().History().Count(), 1);
        Key(Qt::Key_Z, Qt::ControlModifier);
        // Looks the rock up again instead of using the pointer taken before the undo.
        EXPECT_EQ(Name(Object("ROCK")), "ROCK 200," + std::to_string(c.y));
    }
}

TEST_F(ViewEditingTest, HomeAndEndScrollOnlyWhileNothingIsSelected) {
    struct Case {
        int key;
        bool selection;
        // The scroll expected after the key. With a selection it stays at the 1000 each round
        // starts from.
        int scroll;
    } cases[] = {
        {Qt::Key_Home, false, 0}, {Qt::Key_Home, true, 1000}, {Qt::Key_End, false, 19520}, {Qt::Key_End, true, 1000}};
    StartWith(Rocks({{200, 1200}}));
    for (const Case& c : cases) {
        View().ScrollTo(0, 1000);
        // Clears what the previous round selected, which would otherwise keep Home and End from
        // scrolling.
        Click(PointOf(300, 1100));  // empty space: nothing selected
        if (c.selection) Click(PointOf(Object("ROCK")));
        Key(c.key);
        EXPECT_EQ(CKrombitView::PlayFieldScroll(), c.scroll) << c.key << " " << c.selection;
    }
}

TEST_F(ViewEditingTest, AClickOnASidePanelMeetsTheNearestColumn) {
    struct Case {
        // The level's column 0 is drawn at picture column 40 and its last, 559, at column 599.
        // Columns 10 and 39 lie on the left panel and count as 0, while 630 and 639 lie on the
        // right one and count as 559.
        int pictureX, levelY;
        const char* selected;
    } cases[] = {{10, 200, "PEBBLE 0,200"}, {39, 200, "PEBBLE 0,200"}, {630, 300, "PEBBLE 559,300"},
                 {639, 300, "PEBBLE 559,300"}};
    StartWith(std::string(kHeader) + "TYPE=GAME SCENERY 3;NAME=PEBBLE;X=0;Y=200;\n"
                                     "TYPE=GAME SCENERY 3;NAME=PEBBLE;X=559;Y=300;\n");
    for (const Case& c : cases) {
        // The column is used as it is, without the 40 pixel offset. Only the row is converted from
        // the level.
        Click(QPoint(c.pictureX, PointOf(0, c.levelY).y()));
        EXPECT_EQ(Selection(), (std::vector<std::string>{c.selected})) << c.pictureX;
    }
}

TEST_F(ViewEditingTest, ContextMenusOfferTheHandlesCommandsAndEmptySpaceNone) {
    StartWith(std::string(kHeader) +
              "TYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=100;\n"
              "TYPE=MOVING STRUCTURE;NAME=LIFT;X=300;Y=100;WAYPOINT=300,200;\n"
              "TYPE=TURRET;NAME=GUN;X=450;Y=150;\n");
    const std::string level = LevelText();
    struct Case {
        QPoint at;
        std::vector<std::string> items;  // none: no menu
        std::vector<std::string> selected;  // objects
        // Kept apart from the list above, which names objects only: with a waypoint's handle
        // selected that list is empty and this is still true.
        bool anySelected;  // a waypoint's handle counts here
    } cases[] = {
        {PointOf(300, 100), {"&Add Point", "-", "&Properties..."}, {"LIFT 300,100"}, true},
        {PointOf(300, 200), {"Insert Point &After", "Insert Point &Before", "&Delete", "-", "&Properties..."}, {},
         true},
        {PointOf(450, 150), {"&Properties..."}, {"GUN 450,150"}, true},
        {PointOf(100, 100), {}, {"ROCK 100,100"}, true},
        {PointOf(200, 300), {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x());
        Click(PointOf(100, 100));
        // Two objects are selected beforehand, so that the right click has to reduce the selection
        // to the one clicked, or to none on empty space.
        Click(PointOf(450, 150), Qt::ShiftModifier);
        MenuWatcher watcher;  // each menu dismissed
        RightClick(c.at);
        EXPECT_EQ(watcher.menus, c.items.empty() ? 0 : 1);
        // With no menu there are no items to compare.
        if (!c.items.empty()) {
            EXPECT_EQ(watcher.items, c.items);
        }
        // The handle is the only one selected; on empty space none is.
        EXPECT_EQ(Selection(), c.selected);
        EXPECT_EQ(View().AnySelected(), c.anySelected);
    }
    EXPECT_EQ(LevelText(), level);
    EXPECT_FALSE(Frame().Document().IsModified());
}

TEST_F(ViewEditingTest, ScrolledSidewaysAClickMeetsWhatIsDrawnThere) {
    // The second rock stands where the click would land if the sideways scroll were forgotten:
    // client x 240 less the 40 of the panel is 200.
    StartWith(Rocks({{300, 200}, {200, 200}}));
    CMainFrame& frame = Frame();
    // The window has to be narrower than the picture before the view can scroll sideways. The
    // check of ScrollX below makes sure that it did.
    frame.resize(frame.size() - QSize(140, 0));
    ProcessEvents();
    View().ScrollTo(100, 0);
    ASSERT_EQ(View().ScrollX(), 100);
    // Client x 240 shows picture column 340: level x 240 + 100 - 40.
    QWidget* client = Picture().parentWidget();
    EXPECT_EQ(Picture().mapFrom(client, QPoint(240, 0)).x(), 340);
    Click(Picture().mapFrom(client, QPoint(240, PointOf(300, 200).y())));
    EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 300,200"}));
    // The pointer put back on a dragged handle lands on the same column.
    Drag(Picture().mapFrom(client, QPoint(140, PointOf(200, 200).y())), 0, -10);
    EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 200,210"}));
    // Client x 140 is picture column 240 and so level x 200. The pointer has to come back to that
    // client column, with the scroll taken off again.
    EXPECT_EQ(client->mapFromGlobal(QCursor::pos()), QPoint(140, PointOf(200, 210).y()));
}

TEST_F(ViewEditingTest, ASelectionWithAnObjectAtTheSideMarginRefusesASidewaysMoveAsAWhole) {
    StartWith(std::string(kHeader) + "TYPE=GAME SCENERY 1;NAME=ROCK;X=200;Y=200;\n"
                                     "TYPE=GAME SCENERY 2;NAME=VINE;X=100;Y=300;\n");
    cGameObject* rock = Object("ROCK");
    cGameObject* vine = Object("VINE");
    // Moved through the handle directly, not by a drag. The difference of 25 and the present left
    // edge brings that edge to 25 whatever the width of the picture.
    vine->editorHandle->MoveTargetBy(25 - vine->left, 0);  // its picture at the margin
    // Read after the placing above, as the reference for both moves.
    const int vineX = vine->x;
    const std::string level = LevelText();
    Click(PointOf(rock));
    Click(PointOf(vine), Qt::ShiftModifier);
    Press(PointOf(rock));
    MoveTo(Offset(PointOf(rock), -6, 0));
    // The first move starts the drag, and this one asks for -10. ROCK has room for it, VINE has
    // not, so neither may go.
    MoveTo(Offset(PointOf(rock), -16, 0));
    EXPECT_EQ(rock->x, 200);
    EXPECT_EQ(vine->x, vineX);
    EXPECT_EQ(Cursor(), PointOf(rock));  // back on the handle
    Release(Cursor());
    EXPECT_EQ(LevelText(), level);
    EXPECT_FALSE(Frame().Document().IsModified());
    EXPECT_FALSE(Frame().Document().CanUndo());
    // Away from the margin both go.
    Drag(PointOf(rock), 10, 0);
    // Both objects are still selected after the refused drag, so one drag of ROCK takes VINE along
    // by the same 10.
    EXPECT_EQ(rock->x, 210);
    EXPECT_EQ(vine->x, vineX + 10);
}

// Select All and a drag that one object refuses: nothing moves, and the
// status bar says which object would have left the level.
TEST_F(ViewEditingTest, ARefusedMoveOfEverythingSaysWhyInTheStatusBar) {
    StartWith(std::string(kHeader) + "TYPE=GAME SCENERY 1;NAME=ROCK;X=200;Y=200;\n"
                                     "TYPE=GAME SCENERY 2;NAME=VINE;X=100;Y=300;\n"
                                     "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=300;Y=100;\n");
    cGameObject* rock = Object("ROCK");
    cGameObject* vine = Object("VINE");
    // Places the vine at the margin, so that it is the one object to refuse.
    vine->editorHandle->MoveTargetBy(25 - vine->left, 0);
    const std::string level = LevelText();
    Key(Qt::Key_A, Qt::ControlModifier);
    Press(PointOf(rock));
    MoveTo(Offset(PointOf(rock), -6, 0));
    // Asks for -16 less the 6 pixels that started the drag, which is the -10, 0 quoted in the
    // message.
    MoveTo(Offset(PointOf(rock), -16, 0));
    Release(Cursor());
    EXPECT_EQ(LevelText(), level);
    // The position is read from VINE after the drag. As nothing was moved, it is also the position
    // from which the move was refused.
    EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(),
              "The selection was not moved: VINE at " + std::to_string(vine->x) + ", " + std::to_string(vine->y) +
                  " cannot move by -10, 0 without leaving the sides of the level");
}

TEST_F(ViewEditingTest, ASelectedHandleSurvivesScrollingAwayAndAnUnselectedOneIsMadeAgain) {
    StartWith(Rocks({{200, 200}, {300, 300}}));
    cGameObject* selected = Object("ROCK", 0);
    cGameObject* other = Object("ROCK", 1);
    Click(PointOf(selected));
    // Kept to compare the address later: the selected handle must be the same one throughout, not
    // an equal one made anew.
    const cEditable* handle = selected->editorHandle;
    for (int i = 0; i < 20; ++i) Key(Qt::Key_PageUp);
    // Twenty pages of 100 each, far enough for both rocks at y 200 and 300 to leave the view.
    ASSERT_EQ(CKrombitView::PlayFieldScroll(), 2000);
    EXPECT_EQ(selected->editorHandle, handle);
    EXPECT_EQ(other->editorHandle, nullptr);
    for (int i = 0; i < 20; ++i) Key(Qt::Key_PageDown);
    EXPECT_EQ(selected->editorHandle, handle);
    // Must hold before the handle's selected field is read at the end of the test.
    ASSERT_NE(other->editorHandle, nullptr);
    EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 200,200"}));
    EXPECT_EQ(other->editorHandle->selected, 0);
}

TEST_F(ViewEditingTest, ScrollingWithTheKeysDuringADragCarriesTheObjectAlong) {
    StartWith(Rocks({{200, 200}}));
    cGameObject* rock = Object("ROCK");
    const QPoint p = PointOf(rock);
    Press(p);
    MoveTo(Offset(p, 0, -10));
    // The first 10 pixels start the drag and the next 10 move the rock up, from 200 to 210.
    MoveTo(Offset(p, 0, -20));
    EXPECT_EQ(rock->y, 210);
    Key(Qt::Key_Up);
    // The key scrolls by 20. The pointer stays in place on the screen, so the level under it is
    // now 20 higher and the rock goes with it.
    EXPECT_EQ(rock->y, 230);  // still under the pointer
    Release(Cursor());
    // The mouse moves and the scrolling in between belong to one drag, hence one step.
    EXPECT_EQ(Frame().Document().History().Count(), 1);
}

TEST_F(ViewEditingTest, LosingTheKeyboardOrTheWindowPutsTheBandAwayAndPausesTheClock) {
    StartWith(Rocks({{100, 100}, {200, 200}}));
    QWidget elsewhere;
    // Two ways to lose the keyboard: the picture gives up the focus, or another window becomes the
    // active one.
    const std::function<void()> deactivations[] = {
        [&] { Picture().clearFocus(); },
        [&] {
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
        },
    };
    // Undoes either of the two, so that the presses that follow reach an active view again.
    auto back = [&] {
        elsewhere.hide();
        BackToTheWindow();
        ProcessEvents();
    };
    for (const auto& deactivate : deactivations) {
        Click(PointOf(100, 100));
        // The clock has to be running, or the check that it is paused afterwards would prove
        // nothing.
        ResumeClock();
        Press(PointOf(300, 300), Qt::ShiftModifier);
        // The band now covers the rock at 200,200. With Shift its end would add that rock to the
        // selection, so finding just 100,100 selected shows that the band was dropped and not
        // completed.
        MoveTo(PointOf(150, 150), Qt::ShiftModifier);
        ASSERT_TRUE(View().RubberBandActive());
        deactivate();
        ProcessEvents();
        EXPECT_FALSE(View().RubberBandActive());
        EXPECT_EQ(gGameClock.paused, 1);
        // The release of that press finds nothing to end, and the selection
        // is as it was.
        Release(PointOf(150, 150), Qt::ShiftModifier);
        EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 100,100"}));
        back();
        // Nor does the release of a press on a handle: no click is left.
        Press(PointOf(200, 200), Qt::ShiftModifier);
        deactivate();
        ProcessEvents();
        Release(PointOf(200, 200), Qt::ShiftModifier);
        EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 100,100"}));
        back();
    }
}

TEST_F(ViewEditingTest, ARightPressDuringADragOpensNoMenuAndTheDragGoesOn) {
    StartWith(std::string(kHeader) + "TYPE=GAME SCENERY 1;NAME=ROCK;X=200;Y=200;\n"
                                     "TYPE=TURRET;NAME=GUN;X=300;Y=200;\n");
    cGameObject* rock = Object("ROCK");
    const QPoint p = PointOf(rock);
    Press(p);
    MoveTo(Offset(p, 6, 0));
    MenuWatcher watcher;
    // Lands on GUN, whose handle offers a menu when no drag is going on.
    QTest::mousePress(&Picture(), Qt::RightButton, {}, PointOf(300, 200));
    ProcessEvents();
    EXPECT_EQ(watcher.menus, 0);
    // The drag goes on from where it started, at 6 pixels: 16 less 6 gives the move of 10.
    MoveTo(Offset(p, 16, 0));
    Release(Cursor());
    EXPECT_EQ(rock->x, 210);
    EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 210,200"}));
}

TEST_F(ViewEditingTest, TheEditCommandsFollowTheSelectionAndTheClipboard) {
    StartWith(Rocks({{200, 200}, {300, 9000}}));
    CMainFrame& frame = Frame();
    // One digit for each of Cut, Copy, Paste and Delete, in that order: "0010" means that just
    // Paste is enabled. The commands are refreshed first, so the states belong to the present
    // selection and clipboard.
    auto enabled = [&] {
        frame.UpdateCommandUi();
        std::string states;
        for (eEditorCommand command : {eEditorCommand::EditCut, eEditorCommand::EditCopy, eEditorCommand::EditPaste, eEditorCommand::EditDelete})
            states += frame.Action(command).isEnabled() ? '1' : '0';
        return states;
    };
    EXPECT_EQ(enabled(), "0000");
    Key(Qt::Key_A, Qt::ControlModifier);
    // Every object of the shown layers, the one far above the view too, and
    // no step.
    EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 200,200", "ROCK 300,9000"}));
    EXPECT_FALSE(frame.Document().CanUndo());
    EXPECT_EQ(enabled(), "1101");
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(enabled(), "1111");
    Click(PointOf(100, 100));
    EXPECT_EQ(enabled(), "0010");
    // While the button is down on the level, nothing else edits it.
    Click(PointOf(200, 200));
    Press(PointOf(200, 200));
    // Copy stays enabled since it changes nothing in the level.
    EXPECT_EQ(enabled(), "0100");
    Release(PointOf(200, 200));
    EXPECT_EQ(enabled(), "1111");
    // Paste depends on the clipboard file being there. Without it the command is disabled again,
    // though the selection still allows the other three.
    std::filesystem::remove(gSettings.clipboardFile);
    EXPECT_EQ(enabled(), "1101");
    // A command that comes anyway does nothing: no empty clipboard, no load.
    Click(PointOf(100, 100));
    // Run goes past the disabled actions, so the commands themselves have to check that there is
    // something to copy or to paste.
    frame.Run(eEditorCommand::EditCopy);
    frame.Run(eEditorCommand::EditPaste);
    EXPECT_FALSE(std::filesystem::exists(gSettings.clipboardFile));
    EXPECT_FALSE(frame.Document().CanUndo());
}
