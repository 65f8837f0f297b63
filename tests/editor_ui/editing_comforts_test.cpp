// What makes editing quick: the selection nudged with Ctrl and the arrow
// keys, the view scrolling under a drag at its edge, Home and End saying
// why they did nothing, the selected object outlined, and the keyboard back
// in the view after a dialog.
#include <QApplication>
#include <QDialog>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <string>

#include "display/display_device.h"
#include "editor/model/level_view.h"
#include "services/settings.h"
#include "tests/editor_ui/editing_fixture.h"

namespace {

using EditingComfortsTest = EditingTest;

constexpr const char* kLevel =
    "TYPE=KROMBIT LEVEL;VERSION=3;\n"
    "TYPE=GAME SCENERY 1;NAME=ROCK;X=200;Y=200;\n"
    "TYPE=GAME SCENERY 2;NAME=VINE;X=300;Y=300;\n"
    "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;X=100;Y=150;\n";

std::string Status(CMainFrame& frame) { return frame.statusBar()->currentMessage().toStdString(); }

}  // namespace

TEST_F(EditingComfortsTest, CtrlAndTheArrowsNudgeTheSelectionAndThePlainArrowsScroll) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int dx, dy;  // of the selection, y up the level
        int scrolled;
    } cases[] = {
        {Qt::Key_Left, Qt::ControlModifier, -1, 0, 0},
        {Qt::Key_Right, Qt::ControlModifier, 1, 0, 0},
        {Qt::Key_Up, Qt::ControlModifier, 0, 1, 0},
        {Qt::Key_Down, Qt::ControlModifier, 0, -1, 0},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, -65, 0, 0},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 65, 0, 0},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 0, 30, 0},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 0, -30, 0},
        {Qt::Key_Up, Qt::NoModifier, 0, 0, 20},
        {Qt::Key_Down, Qt::NoModifier, 0, 0, -20},
    };
    StartWith(kLevel);
    const std::string level = LevelText();
    cGameObject* rock = Object("ROCK");
    cGameObject* cloud = Object("CLOUD");
    Key(Qt::Key_A, Qt::ControlModifier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        View().ScrollTo(0, 100);
        const QPoint rockWas(rock->x, rock->y), cloudWas(cloud->x, cloud->y);
        const size_t steps = Frame().Document().History().Count();
        Key(c.key, c.modifiers);
        // Both layers alike.
        EXPECT_EQ(QPoint(rock->x, rock->y), rockWas + QPoint(c.dx, c.dy));
        EXPECT_EQ(QPoint(cloud->x, cloud->y), cloudWas + QPoint(c.dx, c.dy));
        EXPECT_EQ(CKrombitView::PlayFieldScroll(), 100 + c.scrolled);
        EXPECT_EQ(Frame().Document().History().Count(), steps + (c.dx || c.dy ? 1 : 0));
        EXPECT_EQ(Selection().size(), 3u);
    }
    // Each nudge is a step of its own; undone, the file is as it was.
    while (Frame().Document().CanUndo()) Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LevelText(), level);
    EXPECT_FALSE(Frame().Document().IsModified());
}

TEST_F(EditingComfortsTest, ANudgeOverTheLevelsSideMovesNothingAndSaysWhy) {
    StartWith(kLevel);
    cGameObject* vine = Object("VINE");
    Click(PointOf(vine));
    ASSERT_EQ(Selection().size(), 1u);
    // Far enough left that one more grid step would take it over the side.
    vine->editorHandle->MoveTargetBy(30 - vine->left, 0);
    const std::string level = LevelText();
    const size_t steps = Frame().Document().History().Count();
    Key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(LevelText(), level);
    EXPECT_EQ(Frame().Document().History().Count(), steps);
    EXPECT_NE(Status(Frame()).find("The selection was not moved: VINE"), std::string::npos) << Status(Frame());
}

TEST_F(EditingComfortsTest, HomeAndEndWithASelectionSayWhyTheyStay) {
    StartWith(kLevel);
    Click(PointOf(Object("ROCK")));
    View().ScrollTo(0, 5000);  // the selection out of view
    for (int key : {Qt::Key_Home, Qt::Key_End}) {
        Frame().statusBar()->clearMessage();
        Key(key);
        EXPECT_EQ(CKrombitView::PlayFieldScroll(), 5000);
        EXPECT_EQ(Status(Frame()), kHomeEndRefusal);
    }
    // Nothing selected: they go.
    Click(QPoint(300, 10));
    ASSERT_TRUE(Selection().empty());
    Key(Qt::Key_Home);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 0);
}

TEST_F(EditingComfortsTest, ADragAtTheViewsEdgeScrollsTheViewAndTheSelectionAlong) {
    struct Case {
        const char* edge;
        int pointerY;  // on the picture
        int direction;
    } cases[] = {{"top", 2, 1}, {"bottom", 477, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // A rock in the middle of the view.
        const char* level1240 = "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=ROCK;X=200;Y=1240;\n";
        if (!app_) StartWith(level1240);
        else Reopen(level1240);
        View().ScrollTo(0, 1000);
        cGameObject* rock = Object("ROCK");
        const std::string level = LevelText();
        const QPoint from = PointOf(rock);
        Press(from);
        MoveTo(Offset(from, 0, 6));
        MoveTo(QPoint(from.x(), c.pointerY));
        QTest::qWait(250);
        const int scrolled = CKrombitView::PlayFieldScroll() - 1000;
        EXPECT_GT(scrolled * c.direction, 40);
        // The rock stays under the pointer: it went with the level.
        EXPECT_EQ(rock->y, CKrombitView::PlayFieldScroll() + 479 - Cursor().y());
        Release(Cursor());
        // It stops with the release.
        const int stopped = CKrombitView::PlayFieldScroll();
        QTest::qWait(100);
        EXPECT_EQ(CKrombitView::PlayFieldScroll(), stopped);
        // One drag, one step.
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(LevelText(), level);
    }
}

TEST_F(EditingComfortsTest, TheSelectedObjectIsOutlined) {
    StartWith(kLevel);
    cGameObject* vine = Object("VINE");
    // The outline runs one pixel outside the picture's box.
    const QPoint corner = PointOf(vine->left - 1, vine->top + 1);
    auto shown = [&] { return gDisplay.backBuffer->Row(corner.y())[corner.x()]; };
    EXPECT_NE(shown(), gDisplay.yellow);
    Click(PointOf(vine));
    EXPECT_EQ(shown(), gDisplay.yellow);
    Click(QPoint(300, 10));
    EXPECT_NE(shown(), gDisplay.yellow);
}

TEST_F(EditingComfortsTest, TheKeysAreTheViewsAgainAfterADialog) {
    StartWith(kLevel);
    BackToTheWindow();
    Picture().clearFocus();
    ASSERT_NE(Frame().focusWidget(), &Picture());
    // As a toolbar button does it: the dialog opens once the events run.
    QMetaObject::invokeMethod(
        &Frame(), [this] { Frame().Action(eEditorCommand::NewObject).trigger(); }, Qt::QueuedConnection);
    ASSERT_TRUE(AnswerNextDialog([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); }));
    ProcessEvents();
    EXPECT_EQ(Frame().focusWidget(), &Picture());
}
