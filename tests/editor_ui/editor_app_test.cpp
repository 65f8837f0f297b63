/*
 * Takes the whole editor from start to end: with no level, with a level on the command line, with
 * one that cannot be loaded, and out again by a normal exit or a fatal error during play. The
 * tests read the outcome from the frame's document, the collected messages and the files in the
 * temporary folder. What remains there tells the two endings apart: ExitInstance removes the
 * autosave and clipboard files, while a fatal error leaves the autosave file behind.
 */
#include "app/editor_app.h"

#include <sys/stat.h>

#include <QComboBox>

#include <filesystem>

#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/quick_start.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

using EditorAppTest = EditorTest;

constexpr const char* kEmptyLevel = "TYPE=KROMBIT LEVEL;VERSION=3;\n";

}  // namespace

TEST_F(EditorAppTest, StartUpEndsWithQuickStartOverAnEmptyLevel1) {
    StartEditorQuietly();
    bool seen = false;
    // The checks run while the dialog is open. A failed ASSERT inside the lambda returns from the
    // lambda alone, so seen is set after the cast and tested outside.
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& dialog) {
        auto* quickStart = qobject_cast<CQuickStart*>(&dialog);
        ASSERT_NE(quickStart, nullptr);
        seen = true;
        EXPECT_EQ(quickStart->windowTitle(), "Krombit Quorvane Quick Start");
        EXPECT_EQ(quickStart->parentWidget(), &Frame());
        EXPECT_TRUE(Frame().isVisible());
        EXPECT_EQ(Frame().Document().Title(), "Level1");
        EXPECT_FALSE(Frame().Document().IsModified());
        EXPECT_EQ(LevelText(), kEmptyLevel);
        // The fixture folder's levels, the first of them chosen by "demo"'s rule.
        EXPECT_EQ(quickStart->LevelList().count(), 3);
        quickStart->GoToEditorButton().click();
    }));
    EXPECT_TRUE(seen);
    EXPECT_EQ(Frame().windowTitle(), "Level1[*] - Krombit Quorvane");
    EXPECT_EQ(Frame().View().ClientSize(), QSize(640, 480));
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 0);
    EXPECT_EQ(gPlay.notPlaying, 1);
    EXPECT_EQ(gPlay.windowed, 1);
}

TEST_F(EditorAppTest, TheCommandLineLevelIsOpened) {
    StartEditor("own.kql");
    EXPECT_EQ(Frame().Document().Title(), "own.kql");
    EXPECT_EQ(Frame().Document().PathName(), (data / "own.kql").string());
    EXPECT_EQ(LevelText(), kOwnLevel);
    ASSERT_EQ(Frame().Document().RecentFiles().Entries().size(), 1u);
}

// A level on the command line that cannot be opened, or is no plain file,
// is said so, and the editor starts with a new level.
TEST_F(EditorAppTest, ACommandLineLevelThatCannotBeOpenedLeavesANewLevel) {
    ASSERT_EQ(mkfifo((data / "pipe.kql").c_str(), 0600), 0);
    const struct {
        const char* level;
        const char* why;
    } cases[] = {{"missing.kql", "No such file or directory"}, {"pipe.kql", "not a regular file"}};
    for (const auto& c : cases) {
        StartEditor(c.level);
        ASSERT_GE(Warnings(), 1) << c.level;
        EXPECT_EQ(machine.messages.entries.back().text,
                  "Unable to load level " + (data / c.level).string() + ": " + c.why);
        EXPECT_EQ(Frame().Document().Title(), "Level1");
        EXPECT_EQ(LevelText(), kEmptyLevel);
        // The next round starts an editor again within the same test, so this one is exited and
        // then destroyed here.
        app_->ExitInstance();
        app_.reset();
    }
}

TEST_F(EditorAppTest, ANormalExitLeavesNeitherAutosaveNorClipboard) {
    StartEditor("own.kql");
    // Set up beforehand, because PlayFromHere runs the play itself and returns when it is over.
    PlayFrames(3);
    Frame().PlayFromHere();
    WriteFile(gSettings.clipboardFile, kOwnLevel);
    ASSERT_TRUE(std::filesystem::exists(gSettings.autosaveFile));
    // Copied before the exit, so the paths below do not depend on what the settings hold
    // afterwards. The folder name ends in a separator, as the file names are simply appended.
    const std::string folder = gSettings.tempFolder;
    EXPECT_EQ(app_->ExitInstance(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder + "autosave.kql"));
    EXPECT_FALSE(std::filesystem::exists(folder + "clipboard.kql"));
    // The recent files went to the settings with the rest.
    EXPECT_EQ(machine.settings.ReadString("Recent File List", "File1"), (data / "own.kql").string());
}

TEST_F(EditorAppTest, ACrashDuringPlayLeavesTheAutosaveInTheFolderTheAboutBoxNames) {
    StartEditor("own.kql");
    // The error comes in the middle of play, at frame 2, and reaches the test as a cFatalExit
    // thrown through PlayFromHere. The autosave file was written before play began, so it holds
    // the level as it was edited.
    PlayFrames(3, [](int frame) {
        if (frame == 2) FatalError("Video mode changed!");
    });
    EXPECT_THROW(Frame().PlayFromHere(), cFatalExit);
    EXPECT_EQ(ReadFile(gSettings.autosaveFile), kOwnLevel);
    EXPECT_EQ(gSettings.autosaveFile, gSettings.tempFolder + "autosave.kql");
}
