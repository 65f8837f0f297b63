/*
 * Exercises the start dialog in three layers: the free functions that list a folder's levels and
 * pick the entry to preselect, the dialog on its own, and whole runs in which the main frame posts
 * it. A level name goes into the dialog, is matched against the list, and comes back together with
 * the choice of button. In the runs with a frame, that name and the flags in gPlay steer the game,
 * and the tests then check that the editor's own level and view state are restored.
 */
#include "editor/ui/quick_start.h"

#include <QComboBox>
#include <QPushButton>

#include <filesystem>

#include "editor/ui/editor_app_state.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "services/play_state.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

using QuickStartTest = EditorTest;

}  // namespace

// An entry matches when it begins with the name. With {"demo", "demolition"} and "demo", index 1
// is tried first and "demolition" already fits, so the exact entry at 0 loses. "demolition" does
// not begin with "demolitions", so that search falls back to 0. Only an empty list gives -1.
TEST(QuickStartSelection, SearchesFromTheSecondEntryAndWraps) {
    const struct {
        QStringList levels;
        const char* name;
        int selected;
    } cases[] = {
        {{"castle", "demo", "demolition"}, "demo", 1},
        {{"demo", "demolition"}, "demo", 1},  // the first entry is tried last
        {{"demo", "tower"}, "demo", 0},
        {{"castle", "Demo"}, "dEMO", 1},     // letter case ignored
        {{"castle", "tower"}, "demo", 0},    // none matches: the first
        {{"castle", "demolition"}, "demolitions", 0},
        {{}, "demo", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickStartSelection(c.levels, c.name), c.selected) << c.levels.join(",").toStdString() << " " << c.name;
}

TEST_F(QuickStartTest, ListsTheLevelTitlesOfTheFolderSorted) {
    // The files are empty, so listing goes by file name and not by content. beta.KQL is missing
    // from the expected list because the extension must be in lower case, while the sort ignores
    // case: by byte value "Zeta" would come first.
    for (const char* name : {"Zeta.kql", "alpha.kql", "beta.KQL", "notes.txt"}) WriteFile(data / name, "");
    // A folder is left out even when its name ends like a level's.
    std::filesystem::create_directory(data / "folder.kql");
    EXPECT_EQ(QuickStartLevels("."), QStringList({"alpha", "castle", "own", "test", "Zeta"}));
    EXPECT_TRUE(QuickStartLevels((TempDir() / "nothing").string()).isEmpty());
}

TEST_F(QuickStartTest, TheNameIsCopiedBackOnEveryClose) {
    const QStringList levels{"castle", "demo", "demolition"};
    {
        CQuickStart dialog(nullptr, levels, "demo");
        EXPECT_EQ(dialog.LevelList().currentText(), "demo");
        EXPECT_TRUE(dialog.SelectPlayersButton().isEnabled());
        dialog.LevelList().setCurrentIndex(2);
        // Rejecting counts as going to the editor, yet the newly selected entry is still taken
        // over as the name.
        dialog.reject();  // Escape and the close box
        EXPECT_EQ(dialog.Choice(), CQuickStart::eChoice::GoToEditor);
        EXPECT_EQ(dialog.LevelName(), "demolition");
    }
    for (auto [button, choice] : {std::pair{0, CQuickStart::eChoice::Play}, {1, CQuickStart::eChoice::GoToEditor},
                                  {2, CQuickStart::eChoice::Exit}}) {
        // "cas" fits neither entry 1 nor entry 2, so the search wraps to 0 and the full title
        // replaces the fragment.
        CQuickStart dialog(nullptr, levels, "cas");
        // Without this the dialog would be invisible from the start and the check after the click
        // would prove nothing.
        dialog.show();
        QPushButton* buttons[] = {&dialog.PlayButton(), &dialog.GoToEditorButton(), &dialog.ExitButton()};
        buttons[button]->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Choice(), choice);
        EXPECT_EQ(dialog.LevelName(), "castle");
    }
    // Nothing to select: the name stays.
    CQuickStart empty(nullptr, {}, "demo");
    empty.PlayButton().click();
    EXPECT_EQ(empty.LevelName(), "demo");
}

TEST_F(QuickStartTest, PlayPlaysTheChosenFileAndComesBackToTheOwnLevelAndTheDialog) {
    StartEditor("own.kql");
    CMainFrame& frame = Frame();
    frame.View().ScrollTo(0, 1000);
    frame.Document().SetModifiedFlag(true);
    std::string played;
    bool fullScreen = false;
    // Looks at the level and the screen during the game, since both are back to the editor's state
    // once it ends.
    PlayFrames(4, [&](int n) {
        if (n != 1) return;
        played = LevelText();
        fullScreen = display.IsFullScreen();
    });
    frame.PostQuickStart();
    ASSERT_TRUE(AnswerNextDialog([](QWidget& dialog) {
        auto& quickStart = static_cast<CQuickStart&>(dialog);
        quickStart.LevelList().setCurrentText("castle");
        quickStart.PlayButton().click();
    }));
    // The play command was posted and has run; afterwards the dialog is back.
    bool again = false;
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& dialog) {
        // The type is tested here because the static_cast below does not check it.
        again = qobject_cast<CQuickStart*>(&dialog) != nullptr;
        EXPECT_EQ(static_cast<CQuickStart&>(dialog).LevelList().currentText(), "castle");
        static_cast<CQuickStart&>(dialog).GoToEditorButton().click();
    }));
    EXPECT_TRUE(again);
    EXPECT_TRUE(fullScreen);
    EXPECT_NE(played.find("X=77;Y=400;"), std::string::npos) << played;
    EXPECT_EQ(played.find("NAME=ROCK"), std::string::npos) << played;
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_TRUE(frame.Document().IsModified());
    EXPECT_EQ(gPlay.quickStart, 0);
    EXPECT_EQ(gPlay.windowed, 1);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 1000);
    EXPECT_EQ(frame.View().ClientSize(), QSize(640, 480));
    EXPECT_EQ(gEditorApp.quickStartLevel, "castle");
}

// A chosen level that cannot be read is no game: the editor comes back with
// its own level and says why.
TEST_F(QuickStartTest, WithoutLevelFilesPlayPlaysDemoAndADemoThatCannotBeReadIsSaid) {
    StartEditor("own.kql");
    // Removed only after the start, so the own level now exists just in the editor's memory and
    // must survive the failed play from there.
    for (const char* name : {"own.kql", "castle.kql", "test.kql"}) std::filesystem::remove(data / name);
    Frame().Document().SetModifiedFlag(true);
    gEditorApp.quickStartLevel = "demo";  // as at the first start
    CQuickStart dialog(&Frame(), QuickStartLevels("."), gEditorApp.quickStartLevel);
    EXPECT_EQ(dialog.LevelList().count(), 0);
    dialog.PlayButton().click();
    EXPECT_EQ(dialog.Choice(), CQuickStart::eChoice::Play);
    EXPECT_EQ(dialog.LevelName(), "demo");
    // The dialog was not run by the frame here, so its name and the quick start flag are set by
    // hand before PlayLevel.
    gEditorApp.quickStartLevel = dialog.LevelName();
    gPlay.quickStart = 1;
    Frame().PlayLevel();
    // Must stop the test when it fails, as back() on an empty list is undefined.
    ASSERT_FALSE(machine.messages.entries.empty());
    EXPECT_EQ(machine.messages.entries.back().kind, platform::MessageLog::Entry::Kind::Warning);
    EXPECT_EQ(machine.messages.entries.back().text, "Unable to load level demo.kql: No such file or directory");
    EXPECT_EQ(LastStop(), "");
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_TRUE(Frame().Document().IsModified());
    EXPECT_EQ(gPlay.windowed, 1);
    EXPECT_EQ(gPlay.quickStart, 0);
    // The Quick Start dialog comes back, as after a game.
    EXPECT_TRUE(AnswerNextDialog([](QWidget& d) { static_cast<CQuickStart&>(d).GoToEditorButton().click(); }));
}

TEST_F(QuickStartTest, ExitClosesTheMainWindow) {
    StartEditor();
    Frame().PostQuickStart();
    ASSERT_TRUE(AnswerNextDialog([](QWidget& dialog) { static_cast<CQuickStart&>(dialog).ExitButton().click(); }));
    // Lets events still waiting after the dialog's end run before the window is checked.
    ProcessEvents();
    EXPECT_FALSE(Frame().isVisible());
}
