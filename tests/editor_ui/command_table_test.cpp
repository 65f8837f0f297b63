/*
 * Checks the commands from two sides: the two plain tests read the table's rows as data, and the
 * others start the editor and compare its menus, toolbar and status bar with what is written out
 * here. Items turns a menu into strings, so a lost, added or moved item shows as a difference
 * between two lists. A change to a menu's text, its first key or the order of the items therefore
 * needs the same change in these lists.
 */
#include "editor/ui/command_table.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "editor/ui/main_frame.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

using CommandTableTest = EditorTest;

// A menu's items as "text|keys", separators as "-".
std::vector<std::string> Items(QMenu* menu) {
    // An item without a key still gets its bar, as in "&Toolbar|", and only the first of several
    // keys is listed. A submenu gives its text and ">" without its items, whether it is visible or
    // not; a plain item that is hidden is left out.
    std::vector<std::string> items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) items.push_back("-");
        else if (action->menu()) items.push_back(action->text().toStdString() + ">");
        else if (action->isVisible())
            items.push_back(action->text().toStdString() + "|" + action->shortcut().toString().toStdString());
    }
    return items;
}

// The title is compared with its ampersand, so "&File" is found and "File" is not. A title the bar
// lacks gives nullptr, which Items cannot take.
QMenu* Menu(CMainFrame& frame, const char* title) {
    for (QAction* action : frame.menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

}  // namespace

TEST(CommandTable, RowsAreInTheOrderOfTheCommands) {
    // Row i must hold the command whose value is i, which rules out a gap, a double or a swap and
    // lets a command's value serve as the index of its row.
    for (size_t i = 0; i < kCommandCount; ++i) EXPECT_EQ(static_cast<size_t>(kCommandTable[i].command), i);
}

// Each row carries all of its command: an item of a menu or a button has
// its texts, a check mark its rule, and every command something to do.
TEST(CommandTable, EveryRowHoldsWhatItsCommandNeeds) {
    for (const cCommandRow& row : kCommandTable) {
        SCOPED_TRACE(static_cast<int>(row.command));
        EXPECT_NE(row.run, nullptr);
        // Compared as two truth values, so a rule on a command that is not checkable fails just as
        // a checkable command without a rule does. The next two checks work the same way in both
        // directions.
        EXPECT_EQ(row.checkable, row.checked != nullptr);
        EXPECT_EQ(row.place.menu != nullptr, row.menuText != nullptr);
        EXPECT_EQ(row.toolbar != 0, row.toolTip != nullptr);
        // This one goes in one direction only: a row with a menu place or a button must have a
        // status text, while a row with neither may have one or not.
        EXPECT_TRUE(!(row.place.menu || row.toolbar) || row.statusText);
    }
}

TEST_F(CommandTableTest, TheMenusHoldEveryItemWithItsKeys) {
    StartEditor();
    CMainFrame& frame = Frame();
    std::vector<std::string> bar;
    for (QAction* action : frame.menuBar()->actions()) bar.push_back(action->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&Settings", "&Play", "&View", "&Help"}));
    EXPECT_EQ(Items(Menu(frame, "&File")),
              (std::vector<std::string>{"&New|Ctrl+N", "&Open...|Ctrl+O", "&Save|Ctrl+S", "Save &As...|Ctrl+Shift+S", "-",
                                        "Recent File|", "-", "E&xit|Ctrl+Q"}));
    EXPECT_EQ(Items(Menu(frame, "&Edit")),
              (std::vector<std::string>{"&Undo|Ctrl+Z", "&Redo|Ctrl+Shift+Z", "-", "Cu&t|Ctrl+X", "&Copy|Ctrl+C",
                                        "&Paste|Ctrl+V", "&Delete|Del", "Select &All|Ctrl+A", "-",
                                        "&Snap to Grid|S", "-", "&New Object...|Space"}));
    EXPECT_EQ(Items(Menu(frame, "&Settings")),
              (std::vector<std::string>{"&Players...|", "&Random Level...|", "Replays &Kept...|", "-",
                                        "&Sound && Music>", "&Game Options>"}));
    EXPECT_EQ(Items(Menu(frame, "&Play")),
              (std::vector<std::string>{"&Quickstart Menu...|", "-", "Play From &Here|P", "Play &Level|Ctrl+P", "-",
                                        "&Watch Replay...|"}));
    EXPECT_EQ(Items(Menu(frame, "&View")),
              (std::vector<std::string>{"&Toolbar|", "&Status Bar|", "O&verview|", "Object &Palette|", "Properti&es|", "-", "&Background Area|1", "Ga&me Area|2", "-",
                                        "&Grid|G", "&Debug info|D", "&Reachability|R", "-", "Zoom &In|Ctrl++",
                                        "Zoom &Out|Ctrl+-", "&Actual Size|Ctrl+0"}));
    EXPECT_EQ(Items(Menu(frame, "&Help")), (std::vector<std::string>{"&About Krombit Quorvane...|"}));
    // Separators count as actions: 0 to 2 are the three items, 3 is the separator, 4 is Sound &
    // Music and 5 is Game Options.
    QMenu* options = Menu(frame, "&Settings")->actions()[5]->menu();
    EXPECT_EQ(Items(options),
              (std::vector<std::string>{"Set &Gamma Correction|", "-", "Use Video &Hardware|",
                                        "Use Parallax &Scrolling|", "-", "Low &Detail Level|",
                                        "Always Show Player &Names|", "No &Armor For Players|", "&Rising Water|"}));
    EXPECT_EQ(Items(Menu(frame, "&Settings")->actions()[4]->menu()),
              (std::vector<std::string>{"&Sound|", "&Music|"}));

    // The second keys of the table.
    EXPECT_EQ(frame.Action(eEditorCommand::EditCut).shortcuts().value(1), QKeySequence("Shift+Del"));
    // Index 0 is the first key, which the menu lists above have covered. For a command with one
    // key, value(1) gives an empty sequence, so the comparison fails without reading past the end
    // of the list.
    EXPECT_EQ(frame.Action(eEditorCommand::EditCopy).shortcuts().value(1), QKeySequence("Ctrl+Ins"));
    EXPECT_EQ(frame.Action(eEditorCommand::EditPaste).shortcuts().value(1), QKeySequence("Shift+Ins"));
    EXPECT_EQ(frame.Action(eEditorCommand::NewObject).shortcuts().value(1), QKeySequence("O"));
    EXPECT_EQ(frame.Action(eEditorCommand::EditUndo).shortcuts().value(1), QKeySequence("Alt+Backspace"));
    EXPECT_EQ(frame.Action(eEditorCommand::EditRedo).shortcuts().value(1), QKeySequence("Ctrl+Y"));
    EXPECT_EQ(frame.Action(eEditorCommand::SelectAll).statusTip(), "Select every object of the visible layers");
    EXPECT_EQ(frame.Action(eEditorCommand::PlayLevel).statusTip(), "Play this level from the start in full screen mode");
}

TEST_F(CommandTableTest, TheToolbarHasItsButtonsInOrder) {
    StartEditor();
    std::vector<std::string> buttons;
    // The tool tip stands for the button, since the buttons show pictures, and "|" marks a
    // separator.
    for (QAction* action : Frame().ToolBar().actions())
        buttons.push_back(action->isSeparator() ? "|" : action->toolTip().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"New", "New Random Level", "Open", "Save", "|", "Cut", "Copy",
                                                 "Paste", "|", "Background Area", "Game Area", "|", "Grid",
                                                 "Snap to Grid", "|", "New Object", "|", "Players", "|",
                                                 "Play From Here", "Play Level"}));
    for (QAction* action : Frame().ToolBar().actions()) {
        if (action->isSeparator()) continue;
        EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->toolTip().toStdString();
        // Sharp pictures for ordinary and for double-density screens.
        EXPECT_EQ(action->icon().pixmap(QSize(16, 16)).size(), QSize(16, 16));
        // QIcon gives back a smaller pixmap than asked for when it has no larger picture, so an
        // icon with only a 16 by 16 picture would fail here.
        EXPECT_EQ(action->icon().pixmap(QSize(32, 32)).size(), QSize(32, 32));
    }
}

TEST_F(CommandTableTest, ViewToolbarAndStatusBarShowAndHide) {
    StartEditor();
    // Each command is triggered twice, off and on again, so both bars end as they began; the check
    // after the loop relies on that.
    for (eEditorCommand command : {eEditorCommand::ViewToolbar, eEditorCommand::ViewStatusBar}) {
        QAction& action = Frame().Action(command);
        EXPECT_TRUE(action.isChecked());
        action.trigger();
        EXPECT_FALSE(action.isChecked());
        action.trigger();
        EXPECT_TRUE(action.isChecked());
    }
    EXPECT_TRUE(Frame().ToolBar().isVisible());
}

TEST_F(CommandTableTest, TheStatusBarShowsAnItemsStatusText) {
    StartEditor();
    QWidget* button = Frame().ToolBar().widgetForAction(&Frame().Action(eEditorCommand::Grid));
    ASSERT_NE(button, nullptr);
    // The event is sent by hand, so the result does not depend on where the real pointer is. The
    // three points are the local, window and screen positions.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              "Toggle the grid, two lines is as far as a character can jump");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "Ready");
}

// The states are brought up to date whenever the program goes idle; an
// update that changes nothing must not touch an action, or the repaints it
// causes would wake the program again at once.
TEST_F(CommandTableTest, AnUpdateThatChangesNothingLeavesTheActionsAlone) {
    StartEditor();
    // The first update settles whatever starting the editor left to be done, so that the second
    // has nothing to change. The counter is connected between the two and sees the second one
    // alone.
    Frame().UpdateCommandUi();
    int changes = 0;
    for (size_t i = 0; i < kCommandCount; ++i)
        QObject::connect(&Frame().Action(static_cast<eEditorCommand>(i)), &QAction::changed, [&] { ++changes; });
    Frame().UpdateCommandUi();
    EXPECT_EQ(changes, 0);
}
