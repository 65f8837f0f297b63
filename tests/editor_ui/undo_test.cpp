// Undo and Redo in the Edit menu: every kind of edit, made with the mouse,
// the keys, the context menus and the dialogs, taken back and done again to
// the byte, across play; and the modified flag following the steps.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include <functional>
#include <string>

#include "tests/editor_ui/dialog_test.h"
#include "tests/editor_ui/editing_fixture.h"

namespace {

// Checks undo and redo by comparing the text of the whole level before an edit, after it, and
// after the steps are taken back and done again. The fixture's helpers send mouse and key events
// to the view. The menu text, the history count and the modified flag are then read from the frame
// and its document. Each test starts from the same small level, and selecting, copying and
// scrolling must leave no step behind.
class UndoTest : public EditingTest {
protected:
    // The tests find objects by these coordinates, so moving one here means changing the clicks
    // too. LIFT has waypoints at 300,200 and 350,300, enough to insert after the one, before the
    // other, and still delete one. The second ROCK stands at y 9000, far above the first view.
    static constexpr const char* kLevel =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=50;Y=300;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=100;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=150;Y=9000;\n"
        "TYPE=MOVING STRUCTURE;NAME=LIFT;X=300;Y=100;WAYPOINT=300,200;WAYPOINT=350,300;\n"
        "TYPE=TURRET;NAME=GUN;X=450;Y=150;\n";

    // What a right click on p and the menu item of that key do, with the
    // dialog the item opens answered by answer.
    void ContextCommand(QPoint p, int key, std::function<void(QDialog&)> answer = nullptr) {
        // Both watchers are in place before the right click, so that they are there when the menu
        // and the dialog open. Without an answer no dialog is expected.
        MenuWatcher menu(key);
        ModalWatcher dialogs(std::move(answer));
        RightClick(p);
        BackToTheWindow();
        // An ASSERT in a helper leaves just the helper, so the calling test goes on to its own
        // checks after a failure here.
        ASSERT_EQ(menu.menus, 1);
    }
    // Play From Here for a few frames, and back.
    void PlayRoundTrip() {
        // The frame count has to be set before play starts, since it decides when the play that
        // follows ends.
        PlayFrames(3);
        Frame().PlayFromHere();
    }
    // Refreshes the commands before reading the text, which otherwise could still be that of an
    // earlier state. Tests also rely on this refresh when they read an action's enabled state
    // right afterwards.
    std::string UndoMenuText() {
        Frame().UpdateCommandUi();
        return Frame().Action(eEditorCommand::EditUndo).text().toStdString();
    }
    std::string RedoMenuText() {
        Frame().UpdateCommandUi();
        return Frame().Action(eEditorCommand::EditRedo).text().toStdString();
    }
    bool Modified() { return Frame().Document().IsModified(); }
};

}  // namespace

// Each case makes one edit on a freshly opened level, then undoes and redoes it twice: first with
// a play before each of the two, then with the alternative keys.
TEST_F(UndoTest, EveryKindOfEditIsUndoneAndRedoneToTheByteAlsoAcrossPlay) {
    struct Case {
        // Serves as the trace label and as the exact name expected after "&Undo " and "&Redo " in
        // the menu.
        const char* step;
        std::function<void()> edit;
    } cases[] = {
        {"Move", [&] { Drag(PointOf(100, 100), 20, -30); }},
        {"Move", [&] { Drag(PointOf(350, 300), 40, 10); }},  // a waypoint
        {"Delete", [&] {
             Click(PointOf(100, 100));
             // Shift adds LIFT to the selected ROCK. Deleting the two must still count as one
             // step, so a single undo brings both back.
             Click(PointOf(300, 100), Qt::ShiftModifier);
             Key(Qt::Key_Delete);
         }},
        {"Cut", [&] {
             Click(PointOf(450, 150));
             Key(Qt::Key_X, Qt::ControlModifier);
         }},
        {"Paste", [&] {
             Click(PointOf(100, 100));
             Click(PointOf(300, 100), Qt::ShiftModifier);
             Key(Qt::Key_C, Qt::ControlModifier);
             // Scrolls the view between copy and paste, and back afterwards. Neither the copy nor
             // the scrolling may add a step, as the history has to hold exactly one at the end of
             // the edit.
             Key(Qt::Key_Up);
             Key(Qt::Key_V, Qt::ControlModifier);
             Key(Qt::Key_Down);
         }},
        {"New Object", [&] {
             // The watcher must exist before the key is sent, so that it can answer the dialog
             // which the key opens.
             ModalWatcher dialog([](QDialog& d) {
                 auto* list = Child<QListWidget>(d, "definitions");
                 // The entry is found by its full label. value(0) yields a null item when nothing
                 // matches, so a changed label leaves no definition chosen instead of reading past
                 // the list.
                 list->setCurrentItem(list->findItems("ROCK (GAME SCENERY 1)", Qt::MatchExactly).value(0));
                 ClickOk(d);
             });
             Key(Qt::Key_Space);
             BackToTheWindow();
             ASSERT_EQ(dialog.titles, (std::vector<std::string>{"New Object"}));
         }},
        {"Add Point", [&] { ContextCommand(PointOf(300, 100), Qt::Key_A); }},
        {"Insert Point After", [&] { ContextCommand(PointOf(300, 200), Qt::Key_A); }},
        {"Insert Point Before", [&] { ContextCommand(PointOf(350, 300), Qt::Key_B); }},
        {"Delete Point", [&] { ContextCommand(PointOf(300, 200), Qt::Key_D); }},
        {"Moving Structure Properties", [&] {
             ContextCommand(PointOf(300, 100), Qt::Key_P, [](QDialog& d) {
                 ASSERT_EQ(d.windowTitle(), "Properties of Moving Structure");
                 // The slider is looked up by type alone, so this takes the first one found in the
                 // dialog.
                 d.findChild<QSlider*>()->setValue(150);
                 ClickOk(d);
             });
         }},
        {"Moving Structure Properties", [&] {  // from a waypoint's menu
             // The menu of a waypoint leads to the properties of the whole structure, hence the
             // same step name as from the structure's own handle.
             ContextCommand(PointOf(350, 300), Qt::Key_P, [](QDialog& d) {
                 d.findChild<QSlider*>()->setValue(33);
                 ClickOk(d);
             });
         }},
        {"Turret Properties", [&] {
             ContextCommand(PointOf(450, 150), Qt::Key_P, [](QDialog& d) {
                 ASSERT_EQ(d.windowTitle(), "Properties of Turret");
                 auto* armour = Child<QLineEdit>(d, "armour");
                 armour->setText("77");
                 ClickOk(d);
             });
         }},
    };
    StartWith(kLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Gives the case an unchanged level and an empty history. The count of 1 and the disabled
        // Undo below depend on it.
        Reopen(kLevel);
        const std::string before = LevelText();
        c.edit();
        const std::string after = LevelText();
        // An edit that changed nothing would let the comparisons after undo and redo pass without
        // proving anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(Frame().Document().History().Count(), 1);
        EXPECT_EQ(UndoMenuText(), std::string("&Undo ") + c.step);
        EXPECT_EQ(RedoMenuText(), "&Redo");
        EXPECT_TRUE(Modified());

        // The steps hold no object: play makes every one of them anew.
        PlayRoundTrip();
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(LevelText(), before);
        EXPECT_FALSE(Modified());  // back at the level as it was opened
        EXPECT_EQ(RedoMenuText(), std::string("&Redo ") + c.step);
        // Reads the state refreshed by the RedoMenuText call just above. The one step is undone,
        // so nothing is left to undo.
        EXPECT_FALSE(Frame().Action(eEditorCommand::EditUndo).isEnabled());
        // A second play, now with the step waiting to be redone, so that redo too has to work on
        // objects made anew.
        PlayRoundTrip();
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(LevelText(), after);
        EXPECT_TRUE(Modified());
        // The other keys of the two.
        Key(Qt::Key_Backspace, Qt::AltModifier);
        EXPECT_EQ(LevelText(), before);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(LevelText(), after);
    }
}

TEST_F(UndoTest, AStepOutlivesScrollingPlayLevelAndANewDisplay) {
    StartWith(kLevel);
    const std::string before = LevelText();
    Drag(PointOf(100, 100), 20, -30);
    const std::string after = LevelText();
    View().ScrollTo(0, 9000);
    View().ScrollTo(0, 0);
    PlayFrames(3);
    Frame().PlayLevel();
    Frame().Run(eEditorCommand::Parallax);  // off and on: the display made anew twice
    Frame().Run(eEditorCommand::Parallax);
    BackToTheWindow();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LevelText(), before);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(LevelText(), after);
}

// Two property dialogs and the New Object dialog are cancelled and one drag is refused. The
// history must still be empty after all four.
TEST_F(UndoTest, ACancelledDialogOrARefusedMoveIsNoStep) {
    StartWith(kLevel);
    const std::string level = LevelText();
    ContextCommand(PointOf(450, 150), Qt::Key_P, [](QDialog& d) { ClickCancel(d); });
    ContextCommand(PointOf(300, 100), Qt::Key_P, [](QDialog& d) { ClickCancel(d); });
    {
        // The inner block ends this watcher before the drag that follows.
        ModalWatcher dialog([](QDialog& d) { ClickCancel(d); });
        Key(Qt::Key_O);
        BackToTheWindow();
        EXPECT_EQ(dialog.titles, (std::vector<std::string>{"New Object"}));
    }
    // The move would take ROCK from x 100 to x -100. It is refused outright and not cut short at
    // the margin, which is why the level text stays the same.
    Drag(PointOf(100, 100), -200, 0);  // into the margin, where the rock may not go
    EXPECT_EQ(LevelText(), level);
    EXPECT_FALSE(Frame().Document().CanUndo());
    EXPECT_FALSE(Modified());
}

// ROCK's x tells the place in the history: opened at 100, saved at 110, dragged on to 120. The
// flag must be clear at 110 and set at the other two, whichever direction the steps are taken in.
TEST_F(UndoTest, TheModifiedFlagFollowsTheStepsToTheSavedLevelAndBack) {
    StartWith(kLevel);
    // Looks ROCK up on each call, so no pointer is kept across undo and redo.
    auto rockX = [] { return Object("ROCK")->x; };
    Drag(PointOf(100, 100), 10, 0);
    EXPECT_TRUE(Modified());
    // The [*] is Qt's placeholder in a window title. It shows the modified mark according to
    // isWindowModified, so it stays in the title text in both states.
    EXPECT_EQ(Frame().windowTitle(), "edit.kql[*] - Krombit Quorvane");
    EXPECT_TRUE(Frame().isWindowModified());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Frame().isWindowModified());
    Drag(PointOf(110, 100), 10, 0);
    EXPECT_TRUE(Modified());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rockX(), 110);
    EXPECT_FALSE(Modified());  // the level as saved
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rockX(), 100);
    EXPECT_TRUE(Modified());  // the level as opened is not the saved one
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(Modified());
    // A new edit after an undo drops the undone step.
    Key(Qt::Key_Z, Qt::ControlModifier);
    // ROCK is back at x 100 here, and the step to be redone led to the saved level. Dropping it
    // leaves no way to reach that level by steps, so the flag stays set.
    Drag(PointOf(100, 100), 0, -10);
    EXPECT_FALSE(Frame().Document().CanRedo());
    EXPECT_TRUE(Modified());
}

TEST_F(UndoTest, NoUndoWhileTheButtonIsDownAndNewOpenAndRandomStartAnEmptyHistory) {
    StartWith(kLevel);
    Drag(PointOf(100, 100), 10, 0);
    const QPoint rock = PointOf(Object("ROCK"));
    Press(rock);
    // The first move starts the drag without moving the object, the second moves it by the
    // remaining 10 pixels. Upward on the screen is a larger y in the level, so y goes from 100 to
    // 110.
    MoveTo(Offset(rock, 0, -10));
    MoveTo(Offset(rock, 0, -20));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Frame().Action(eEditorCommand::EditUndo).isEnabled());
    // Runs the command directly, past the disabled action. It must refuse by itself while the
    // button is down.
    Frame().Run(eEditorCommand::EditUndo);  // however it comes
    EXPECT_EQ(Object("ROCK")->y, 110);
    Release(Cursor());
    // The drag to the right and the one just released, each a step of its own.
    EXPECT_EQ(Frame().Document().History().Count(), 2);
    Frame().UpdateCommandUi();
    EXPECT_TRUE(Frame().Action(eEditorCommand::EditUndo).isEnabled());

    // Each replacement finds a modified level, and this answer lets it go ahead without saving.
    Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
    const std::function<void()> replacements[] = {
        [&] { Key(Qt::Key_N, Qt::ControlModifier); },
        [&] { Frame().Document().OpenLevel((data / "edit.kql").string()); },
        [&] {
            Frame().Run(eEditorCommand::NewRandom);
            ProcessEvents();
        },
    };
    for (const auto& replace : replacements) {
        // Gives the history a step to lose and sets the modified flag, so the checks after the
        // replacement mean something.
        Drag(PointOf(Object("ROCK")), 10, 0);
        ASSERT_TRUE(Frame().Document().CanUndo());
        replace();
        EXPECT_FALSE(Frame().Document().CanUndo());
        EXPECT_FALSE(Frame().Document().CanRedo());
        EXPECT_FALSE(Modified());
        EXPECT_EQ(UndoMenuText(), "&Undo");
        EXPECT_FALSE(Frame().Action(eEditorCommand::EditUndo).isEnabled());
        // The next round drags ROCK again, so the known level has to be back first.
        Reopen(kLevel);
    }
}
