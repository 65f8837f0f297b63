// Games played in the editor are recorded into the replays folder, and
// Play > Watch Replay... (also the Quick Start menu's Replays... button)
// plays one again in full screen, the editor's level coming back after.

#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>

#include <filesystem>
#include <string>

#include "display/display_device.h"
#include "editor/ui/command_table.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/quick_start.h"
#include "play/game.h"
#include "replay/replay_folder.h"
#include "replay/replay_reader.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

// Plays levels in the editor for a set number of frames, looks at the files this leaves in a
// temporary replays folder, and has the editor play one of them again. The recording side goes
// through PlayLevelFor, the watching side through the file dialog, which Choose answers. Dialogs
// block their caller, so a command that opens one is queued first and runs once the test waits for
// the dialog.
class WatchReplayTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The closing slash matters: file names are appended directly, and Choose adds one to the
        // dialog's path before comparing.
        folder = (TempDir() / "share" / "replays").string() + "/";  // made by the first game
        gReplays.folder = folder;
    }
    // Plays the level being edited for that many steps with Play Level.
    void PlayLevelFor(int steps) {
        // Has to come before the play it limits. One frame is one step of the game, so the replay
        // is as long as the number given.
        PlayFrames(steps);
        Frame().PlayLevel();
    }
    // Chooses the file in the file dialog that opens next.
    bool Choose(const std::string& path) {
        return AnswerNextDialog([&](QWidget& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            // Ends just this answer, not the test that called Choose.
            ASSERT_NE(files, nullptr) << "no file dialog";
            EXPECT_EQ(files->directory().absolutePath().toStdString() + "/", folder);
            // An empty path stands for cancelling the dialog.
            if (path.empty()) {
                files->reject();
                return;
            }
            files->selectFile(QString::fromStdString(path));
            // The cast is needed because accept is protected in QFileDialog and public in QDialog.
            // The call is virtual, so the file dialog's own accept still runs.
            static_cast<QDialog*>(files)->accept();  // as the Open button does
            // A dialog still open has refused the file. It is closed here, or the test would wait
            // in it forever.
            if (files->isVisible()) {
                ADD_FAILURE() << "the file dialog took no " << path;
                files->reject();
            }
        });
    }

    // The same path as in gReplays.folder, with the slash at its end.
    std::string folder;
};

TEST_F(WatchReplayTest, AGamePlayedIsRecordedAndWatchedAgainInFullScreen) {
    StartEditor("own.kql");
    // A scroll other than 0, so that the check at the end can tell that watching gave the position
    // back.
    Frame().View().ScrollTo(0, 1000);
    PlayLevelFor(40);
    const std::vector<std::string> replays = ReplaysInFolder(folder);
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_NE(replays[0].find(" own.kqr"), std::string::npos) << replays[0];
    cReplay replay;
    std::string why;
    ASSERT_TRUE(replay.Load(replays[0], why)) << why;
    EXPECT_EQ(replay.Steps(), 40);
    EXPECT_EQ(replay.Header().levelName, "own");

    // Watching: Escape never comes from here; the replay ends with its own.
    gSettings.noArmor = true;  // the editor's own options, the replay's are off
    gSettings.risingWater = true;
    // Each starts as the opposite of what is expected, so the checks fail if the callback is not
    // reached.
    bool fullScreen = false, noArmor = true, risingWater = true;
    int passes = 0;
    // The limit is far above the 40 steps recorded, so that it is the replay which ends the play.
    PlayFrames(1000, [&](int frame) {
        if (frame == 2) {
            fullScreen = display.IsFullScreen();
            noArmor = gSettings.noArmor;
            risingWater = gSettings.risingWater;
        }
        // Keeps the number of the last frame, which is the count of frames shown.
        passes = frame;
    });
    // Queued, as the call does not return until its dialog is closed and the replay is over. It
    // starts when Choose lets events run.
    QMetaObject::invokeMethod(&Frame(), [this] { Frame().OnWatchReplay(); }, Qt::QueuedConnection);
    ASSERT_TRUE(Choose(replays[0]));
    EXPECT_TRUE(fullScreen);
    EXPECT_FALSE(noArmor) << "the replay plays with its own options";
    EXPECT_FALSE(risingWater);
    EXPECT_EQ(gGame.step, 40) << "to the end of the replay";
    EXPECT_EQ(passes, 40) << "a step a frame, the recorded Escape in the last";
    EXPECT_TRUE(gSettings.noArmor) << "and the editor's come back";
    EXPECT_TRUE(gSettings.risingWater);
    EXPECT_EQ(ReplaysInFolder(folder).size(), 1u) << "watching records nothing";
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 1000);
    EXPECT_EQ(gPlay.windowed, 1);
    EXPECT_FALSE(display.IsFullScreen());
    EXPECT_FALSE(Frame().IsPlaying());
}

// Settings > Replays Kept... sets the number in a dialog that starts from
// it; cancelled, it changes nothing.
TEST_F(WatchReplayTest, TheFolderKeepsAsManyAsTheSettingSaysAndNoneRecordsNothing) {
    StartEditor("own.kql");
    const auto keep = [this](int kept, bool accept) {
        // Queued for the same reason: the answer below has to be waiting when the dialog opens.
        QMetaObject::invokeMethod(&Frame(), [this] { Frame().Run(eEditorCommand::ReplaysKept); }, Qt::QueuedConnection);
        return AnswerNextDialog([&](QWidget& dialog) {
            auto* input = qobject_cast<QInputDialog*>(&dialog);
            ASSERT_NE(input, nullptr) << "no input dialog";
            // Compared before the new value goes in: the dialog must open with the current
            // setting.
            EXPECT_EQ(input->intValue(), gSettings.replaysKept);
            input->setIntValue(kept);
            if (accept) input->accept();
            else input->reject();
        });
    };
    ASSERT_TRUE(keep(2, true));
    EXPECT_EQ(gSettings.replaysKept, 2);
    ASSERT_TRUE(keep(7, false));
    EXPECT_EQ(gSettings.replaysKept, 2);
    // Three games against a limit of 2, so one replay has to give way.
    for (int game = 0; game < 3; ++game) PlayLevelFor(5);
    EXPECT_EQ(ReplaysInFolder(folder).size(), 2u);
    ASSERT_TRUE(keep(0, true));
    Frame().PlayFromHere();
    // Still the two from before: a setting of 0 stops the recording but does not empty the folder.
    EXPECT_EQ(ReplaysInFolder(folder).size(), 2u);
}

TEST_F(WatchReplayTest, AFileThatIsNoReplayIsAWarningAndPlaysNothing) {
    StartEditor("own.kql");
    const std::string note = folder + "note.kqr";
    // No game has been played here, so the folder does not exist yet.
    std::filesystem::create_directories(folder);
    WriteFile(note, "a note\n");
    bool played = false;
    // The callback runs on a frame of play, so the flag stays false if no play starts.
    PlayFrames(5, [&](int) { played = true; });
    QMetaObject::invokeMethod(&Frame(), [this] { Frame().OnWatchReplay(); }, Qt::QueuedConnection);
    ASSERT_TRUE(Choose(note));
    EXPECT_FALSE(played);
    // Must hold before back() is used, which is undefined on an empty list.
    ASSERT_FALSE(machine.messages.entries.empty());
    EXPECT_EQ(machine.messages.entries.back().text, "note.kqr: is not a replay");
    EXPECT_EQ(LevelText(), kOwnLevel);
}

TEST_F(WatchReplayTest, TheQuickStartMenuOpensTheReplaysAndComesBack) {
    StartEditorQuietly("own.kql");
    ASSERT_TRUE(AnswerNextDialog([](QWidget& dialog) {
        auto* quickStart = qobject_cast<CQuickStart*>(&dialog);
        ASSERT_NE(quickStart, nullptr);
        quickStart->ReplaysButton().click();
    }));
    // Cancels the file dialog, after which the Quick Start menu has to come up a second time.
    ASSERT_TRUE(Choose(""));  // nothing chosen
    bool again = false;
    ASSERT_TRUE(AnswerNextDialog([&](QWidget& dialog) {
        again = qobject_cast<CQuickStart*>(&dialog) != nullptr;
        // The cast holds just for a Quick Start dialog, so the type is tested first. Its button
        // then closes the menu and ends the wait.
        if (again) static_cast<CQuickStart&>(dialog).GoToEditorButton().click();
    }));
    EXPECT_TRUE(again);
}

}  // namespace
