// The editor's dialogs and commands reached as a person reaches them: the
// menus, the toolbar, the keys and the Quick Start dialog; New Random and
// the reachability tint.
#include <QAction>
#include <QPushButton>
#include <QListWidget>
#include <QToolBar>

#include <string>
#include <vector>

#include "editor/model/reachability_tint.h"
#include "editor/ui/quick_start.h"
#include "levels/random_level.h"
#include "tests/editor_ui/dialog_test.h"
#include "tests/editor_ui/editing_fixture.h"
#include "tests/support/fixture_data.h"

namespace {

using EditorDialogsTest = EditingTest;

// The titles of the modal windows that come up, each closed. A Quick Start
// dialog is answered by its Select Players button first, and then by Go To
// Editor once the players dialog over it has gone.
class DialogRecorder {
public:
    // Polls every 5 ms, because the call that opens a modal dialog does not return until the
    // dialog has closed. The recorder must therefore exist before that call, and it stops looking
    // when it goes out of scope, since the timer is its member.
    DialogRecorder() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    std::vector<std::string> titles;

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog told to close may still be the active one at the next tick; the comparison with
        // last_ keeps it from being recorded twice.
        if (!modal || !modal->isVisible() || modal == last_) return;
        if (auto* quickStart = qobject_cast<CQuickStart*>(modal)) {
            if (!playersAsked_) {
                // last_ is not set here, so this same dialog is taken up again once the players
                // dialog has come and gone over it.
                playersAsked_ = true;
                titles.push_back(modal->windowTitle().toStdString());
                // Queued so that Look returns before the click runs. The players dialog opens
                // inside that click, and a later tick has to find it and close it.
                QMetaObject::invokeMethod(&quickStart->SelectPlayersButton(), &QPushButton::click,
                                          Qt::QueuedConnection);
            } else {
                titles.push_back("back to " + modal->windowTitle().toStdString());
                last_ = modal;
                QMetaObject::invokeMethod(&quickStart->GoToEditorButton(), &QPushButton::click,
                                          Qt::QueuedConnection);
            }
            return;
        }
        titles.push_back(modal->windowTitle().toStdString());
        last_ = modal;
        // A modal widget that is not a QDialog is recorded but left open.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    }

    QTimer timer_;
    // The window dealt with last. Only its address is compared, so it may stay set after that
    // window is destroyed.
    QWidget* last_ = nullptr;
    // Tells the two showings of Quick Start apart: false until the first has been recorded.
    bool playersAsked_ = false;
};

}  // namespace

TEST_F(EditorDialogsTest, SelectPlayersFromTheMenuTheToolbarAndQuickStart) {
    StartEditor();
    CMainFrame& frame = Frame();
    const struct {
        const char* how;
        std::function<void()> open;
        std::vector<std::string> titles;
    } ways[] = {
        {"menu", [&] { frame.Action(eEditorCommand::SelectPlayers).trigger(); }, {"Select Players"}},
        {"toolbar",
         [&] { QTest::mouseClick(frame.ToolBar().widgetForAction(&frame.Action(eEditorCommand::SelectPlayers)), Qt::LeftButton); },
         {"Select Players"}},
        {"Quick Start",
         [&] { frame.Action(eEditorCommand::QuickStart).trigger(); },
         {"Krombit Quorvane Quick Start", "Select Players", "back to Krombit Quorvane Quick Start"}},
    };
    for (const auto& way : ways) {
        // A new recorder for each way, since playersAsked_ and the titles must start afresh. The
        // titles are compared as soon as open returns, which works because open comes back only
        // after the dialogs have closed.
        DialogRecorder recorder;
        way.open();
        EXPECT_EQ(recorder.titles, way.titles) << way.how;
        BackToTheWindow();
    }
}

TEST_F(EditorDialogsTest, RandomLevelPropertiesFromTheSettingsMenu) {
    StartEditor();
    DialogRecorder recorder;
    Frame().Action(eEditorCommand::RandomLevel).trigger();
    EXPECT_EQ(recorder.titles, (std::vector<std::string>{"Random Level Properties"}));
}

TEST_F(EditorDialogsTest, NewObjectPlacesInTheMiddleOfTheViewWithAnUnselectedHandle) {
    StartWith("TYPE=KROMBIT LEVEL;VERSION=3;\n");
    // The narrower window moves the middle of the view, and the events must run before the
    // scrolling so that the new layout has reached the view.
    Frame().resize(Frame().size() - QSize(140, 0));
    ProcessEvents();
    View().ScrollTo(100, 1000);
    ModalWatcher dialog([](QDialog& d) {
        auto* list = Child<QListWidget>(d, "definitions");
        // value(0) yields a null item when no entry matches, where indexing an empty list would be
        // undefined.
        list->setCurrentItem(list->findItems("ROCK (GAME SCENERY 1)", Qt::MatchExactly).value(0));
        ClickOk(d);
    });
    Key(Qt::Key_O);
    cGameObject* rock = Object("ROCK");
    ASSERT_NE(rock, nullptr);
    // The middle lies 180 right of and 240 above the scroll position: 100 + 180 = 280 and 1000 +
    // 240 = 1240.
    EXPECT_EQ(std::make_pair(rock->x, rock->y), std::make_pair(280, 1240));
    ASSERT_NE(rock->editorHandle, nullptr);
    EXPECT_EQ(rock->editorHandle->selected, 0);
    EXPECT_TRUE(Frame().Document().IsModified());
    EXPECT_EQ(Frame().Document().UndoText(), "New Object");
}

TEST_F(EditorDialogsTest, NewRandomAsksToSaveFirstThenGeneratesALevelWithHandlesAndItsWarnings) {
    AddDefinitions("TYPE=STRUCTURE;NAME=SLAB;PLACEMENT=PLATFORM;BOUNDING_BOX=-50,0,49,10;LINE=-50,0,49,0;\n");
    StartWith("TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=100;\n");
    // Moving the rock leaves an unsaved change, which is what makes New Random ask before it
    // replaces the level.
    Drag(PointOf(100, 100), 10, 0);
    gRandomLevelProperties.platform = 50;  // rows without a platform
    std::vector<std::string> asked;
    // Takes the place of the save question. The answer Discard lets the generation go ahead, and
    // the recorded names show both that the question came and that it came once.
    Frame().Document().askToSave = [&](const QString& name) {
        asked.push_back(name.toStdString());
        EXPECT_EQ(Object("SLAB"), nullptr);  // not yet generated
        return CKrombitDoc::eSaveAnswer::Discard;
    };
    QTest::mouseClick(Frame().ToolBar().widgetForAction(&Frame().Action(eEditorCommand::NewRandom)), Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(asked, (std::vector<std::string>{"edit.kql"}));
    EXPECT_EQ(Object("ROCK"), nullptr);
    ASSERT_NE(Object("SLAB"), nullptr);
    // The platforms in view have handles, as a loaded level's have.
    int handles = 0;
    ForEachHandle([&](cEditable&) {
        ++handles;
        return true;
    });
    EXPECT_GT(handles, 0);
    // The generated level starts as a document of its own: the discarded move of the rock is
    // neither an unsaved change nor something to undo.
    EXPECT_EQ(Frame().Document().Title(), "Level1");
    EXPECT_FALSE(Frame().Document().IsModified());
    EXPECT_FALSE(Frame().Document().CanUndo());
    std::vector<std::string> information;
    for (const auto& entry : machine.messages.entries)
        if (entry.kind == platform::MessageLog::Entry::Kind::Information) information.push_back(entry.text);
    // The whole list is compared, so a second information message would fail the test as surely as
    // a missing warning.
    EXPECT_EQ(information, (std::vector<std::string>{kImpossibleJumpsWarning}));
}

TEST_F(EditorDialogsTest, TheReachabilityTintFollowsEveryEditLoadNewLevelAndPlay) {
    AddFixturePlayers(data);
    AddDefinitions("TYPE=STRUCTURE;NAME=FLOOR;LINE=0,0,200,0;\nTYPE=STRUCTURE;NAME=LEDGE;LINE=0,0,100,0;\n");
    const std::string level =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=STRUCTURE;NAME=FLOOR;X=100;Y=20;\n"
        "TYPE=STRUCTURE;NAME=LEDGE;X=200;Y=3000;\n";
    StartWith(level);
    // Reads the last result anew at each call, so the same lambda serves after every edit below.
    auto unreachable = [] { return gReachabilityTint.Last().unreachablePlatforms; };
    Key(Qt::Key_R);
    EXPECT_TRUE(gReachabilityTint.On());
    // The menu item takes its check mark from the state when the commands are updated, so this
    // must come before isChecked.
    Frame().UpdateCommandUi();
    EXPECT_TRUE(Frame().Action(eEditorCommand::Reachability).isChecked());
    // The floor lies at 20 and the ledge at 3000; the 2980 between them are too far to jump, so
    // the ledge alone counts.
    EXPECT_EQ(unreachable(), 1);
    // The ledge tinted in the picture.
    View().ScrollTo(0, 2900);
    const QImage tinted = Picture().grab().toImage();
    Key(Qt::Key_R);
    EXPECT_FALSE(gReachabilityTint.On());
    EXPECT_NE(Picture().grab().toImage(), tinted);
    // Back on for the rest of the test, which follows the result through the edits.
    Key(Qt::Key_R);

    // The ledge has to be selected first, as Delete works on the selection. With it gone the floor
    // is the one platform left, and undoing brings the count back to 1.
    Click(PointOf(200, 3000));
    Key(Qt::Key_Delete);
    EXPECT_EQ(unreachable(), 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(unreachable(), 1);
    Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(gReachabilityTint.Last().platforms, 0);
    Reopen(level);
    EXPECT_EQ(unreachable(), 1);
    // Play makes every object anew: the marks stand for the new ones.
    PlayFrames(3);
    Frame().PlayFromHere();
    EXPECT_EQ(unreachable(), 1);
    EXPECT_TRUE(gReachabilityTint.Last().checked);
}
