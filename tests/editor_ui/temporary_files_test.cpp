// The editor's temporary files: each running editor has a folder of its
// own for its autosave and clipboard, the autosave follows the level a few
// seconds after each change, a game gives the level back whatever happened
// to the file meanwhile, and the next start offers what an editor that did
// not end normally left behind.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "editor/model/autosave.h"
#include "services/settings.h"
#include "tests/editor_ui/editing_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmptyLevel = "TYPE=KROMBIT LEVEL;VERSION=3;\n";
// What Select All and Delete leave of the own level.
constexpr const char* kSecondEditor = "KQ_SECOND_EDITOR";

// Answers the start-up's question about a level left behind, each time it
// comes, with the next answer; counts the questions.
class RecoveryAnswers {
public:
    explicit RecoveryAnswers(std::vector<bool> answers) : answers_(std::move(answers)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    int asked = 0;

private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->text() != CKrombitApp::kRecoverQuestion) return;
        const bool yes = asked < static_cast<int>(answers_.size()) && answers_[asked];
        ++asked;
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    }
    std::vector<bool> answers_;
    QTimer timer_;
};

class TemporaryFilesTest : public EditingTest {
protected:
    // The private folder all editors of this user share.
    fs::path SharedFolder() const { return fs::path(gSettings.tempFolder).parent_path().parent_path(); }
    // Waits, as the person would, until the condition holds; false after
    // a few seconds.
    static bool WithinSeconds(const std::function<bool()>& condition, int seconds = 4) {
        for (int waited = 0; waited < seconds * 1000; waited += 20) {
            if (condition()) return true;
            QTest::qWait(20);
        }
        return condition();
    }
    std::string Autosave() const { return ReadFile(gSettings.autosaveFile); }
    bool HasAutosave() const { return fs::exists(gSettings.autosaveFile); }
    // A folder as an editor that crashed leaves it: its lock, nobody
    // holding it, and its autosave, changed seconds ago.
    fs::path LeftBehind(const char* name, const std::string& level, int secondsAgo) {
        const fs::path folder = fs::path(std::getenv("XDG_RUNTIME_DIR")) / "krombit-quorvane" / name;
        fs::create_directories(folder);
        chmod(folder.parent_path().c_str(), 0700);
        WriteFile(folder / "lock", "");
        if (!level.empty()) {
            WriteFile(folder / "autosave.kql", level);
            const time_t then = time(nullptr) - secondsAgo;
            const utimbuf times{then, then};
            utime((folder / "autosave.kql").c_str(), &times);
        }
        return folder;
    }
    void DeleteEverything() {
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Delete);
    }
};

}  // namespace

TEST_F(TemporaryFilesTest, EachEditorHasAFolderOfItsOwnInThePrivateFolder) {
    StartEditor("own.kql");
    const std::string first = gSettings.tempFolder;
    EXPECT_EQ(fs::path(first).parent_path().parent_path(), fs::path(std::getenv("XDG_RUNTIME_DIR")) / "krombit-quorvane");
    EXPECT_EQ(gSettings.autosaveFile, first + "autosave.kql");
    EXPECT_EQ(gSettings.clipboardFile, first + "clipboard.kql");
    struct stat info {};
    ASSERT_EQ(lstat(first.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    // Another editor, started while this one runs, gets another folder.
    std::string why;
    platform::InstanceFolder other = platform::InstanceFolder::Make(SharedFolder().string() + "/", why);
    ASSERT_TRUE(other.Held()) << why;
    EXPECT_NE(other.Path(), first);
    // Nobody takes the folder of a running editor for one that is gone.
    EXPECT_TRUE(platform::TakeAbandonedFolders(SharedFolder().string() + "/", "autosave.kql").empty());
    EXPECT_EQ(app_->ExitInstance(), 0);
    EXPECT_FALSE(fs::exists(first));
}

TEST_F(TemporaryFilesTest, AnEditReachesTheAutosaveWithinSecondsAndASavedLevelNeedsNone) {
    StartEditor("own.kql");
    EXPECT_FALSE(HasAutosave());
    DeleteEverything();
    // The edit did not wait for the disk.
    EXPECT_FALSE(HasAutosave());
    EXPECT_TRUE(WithinSeconds([&] { return HasAutosave(); }));
    EXPECT_EQ(Autosave(), kEmptyLevel);
    EXPECT_EQ(LevelText(), kEmptyLevel);
    // Written beside and renamed: nothing but the autosave is left.
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{"autosave.kql"});
    // Undone back to the level as saved: nothing to keep.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(Frame().Document().IsModified());
    EXPECT_TRUE(WithinSeconds([&] { return !HasAutosave(); }));
    // Redone, and saved: the same.
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(WithinSeconds([&] { return HasAutosave(); }));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WithinSeconds([&] { return !HasAutosave(); }));
    EXPECT_EQ(ReadFile(data / "own.kql"), kEmptyLevel);
}

TEST_F(TemporaryFilesTest, ANormalExitDeletesTheFolderWithItsAutosave) {
    StartEditor("own.kql");
    DeleteEverything();
    ASSERT_TRUE(WithinSeconds([&] { return HasAutosave(); }));
    const std::string folder = gSettings.tempFolder;
    Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
    Frame().Run(eEditorCommand::FileExit);
    ProcessEvents();
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_EQ(app_->ExitInstance(), 0);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(TemporaryFilesTest, AGameGivesTheLevelBackWhateverHappenedToTheAutosave) {
    StartEditor("own.kql");
    const struct {
        const char* what;
        std::function<void(const fs::path&)> harm;
        const char* says;
    } harms[] = {
        {"deleted", [](const fs::path& file) { fs::remove(file); }, "No such file or directory"},
        {"another level", [](const fs::path& file) { WriteFile(file, kCastleLevel); }, "it holds another level now"},
        {"a folder", [](const fs::path& file) { fs::remove(file); fs::create_directory(file); }, "Is a directory"},
    };
    for (const auto& h : harms) {
        SCOPED_TRACE(h.what);
        Frame().Document().SetModifiedFlag(true);
        PlayFrames(3, [&](int frame) {
            if (frame == 2) h.harm(gSettings.autosaveFile);
        });
        Key(Qt::Key_P);
        EXPECT_EQ(LastStop(), "");
        EXPECT_EQ(LevelText(), kOwnLevel);
        EXPECT_EQ(Frame().Document().Title(), "own.kql");
        EXPECT_TRUE(Frame().Document().IsModified());
        const std::string said = machine.messages.entries.back().text;
        EXPECT_EQ(said.rfind("Unable to load level " + gSettings.autosaveFile + ": " + h.says, 0), 0u) << said;
        EXPECT_NE(said.find("copy kept in memory"), std::string::npos) << said;
        fs::remove_all(gSettings.autosaveFile);
    }
}

TEST_F(TemporaryFilesTest, TheNextStartOffersWhatAnEditorThatIsGoneLeftAndDeletesWhatIsDeclined) {
    const fs::path newer = LeftBehind("editor-newer1", kCastleLevel, 10);
    const fs::path older = LeftBehind("editor-older1", kOwnLevel, 100);
    const fs::path empty = LeftBehind("editor-empty1", "", 0);
    {
        RecoveryAnswers answers({true});
        StartEditor();
        EXPECT_EQ(answers.asked, 1);
    }
    // The newest is opened as an unsaved level; the older waits.
    EXPECT_EQ(LevelText(), kCastleLevel);
    EXPECT_EQ(Frame().Document().Title(), "Level1");
    EXPECT_TRUE(Frame().Document().IsModified());
    EXPECT_EQ(Autosave(), kCastleLevel) << "now in this editor's autosave";
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_TRUE(fs::exists(older / "autosave.kql"));
    Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
    app_->ExitInstance();
    app_.reset();

    // Declined, it is gone for good.
    {
        RecoveryAnswers answers({false});
        StartEditor();
        EXPECT_EQ(answers.asked, 1);
    }
    EXPECT_EQ(LevelText(), kEmptyLevel);
    EXPECT_FALSE(Frame().Document().IsModified()) << Frame().Document().Title().toStdString();
    EXPECT_FALSE(fs::exists(older));
}

// A level left behind that is no level (cut short as the machine went
// down) is said, and taken away; the next one left behind is offered then.
TEST_F(TemporaryFilesTest, ALevelLeftBehindThatIsNoLevelIsSaidAndTheNextOneOffered) {
    const fs::path cut = LeftBehind("editor-cut1", "TYPE=KROMBIT LEVEL;VERSION=3;\nTYPE=GAME SCENERY 1;NAME=RO", 10);
    const fs::path older = LeftBehind("editor-older2", kOwnLevel, 100);
    {
        RecoveryAnswers answers({true, true});
        StartEditor();
        EXPECT_EQ(answers.asked, 2);
    }
    ASSERT_GE(Warnings(), 1);
    EXPECT_EQ(std::count_if(machine.messages.entries.begin(), machine.messages.entries.end(),
                            [](const auto& e) { return e.text == "Parse error in file: autosave.kql, line 2."; }),
              1);
    EXPECT_FALSE(fs::exists(cut));
    EXPECT_FALSE(fs::exists(older));
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_EQ(Frame().Document().Title(), "Level1");
    EXPECT_TRUE(Frame().Document().IsModified());
    Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
}

TEST_F(TemporaryFilesTest, TermAndHangUpEndTheEditorAsExitDoesAndKeepTheChangesForTheNextStart) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        StartEditor("own.kql");
        int asked = 0;
        Frame().Document().askToSave = [&](const QString&) {
            ++asked;
            return CKrombitDoc::eSaveAnswer::Cancel;
        };
        DeleteEverything();
        const std::string folder = gSettings.tempFolder;
        raise(signal);
        ProcessEvents();
        EXPECT_FALSE(Frame().isVisible());
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(app_->ExitInstance(), 0);
        app_.reset();
        EXPECT_EQ(ReadFile(folder + "autosave.kql"), kEmptyLevel);

        RecoveryAnswers answers({true});
        StartEditor();
        EXPECT_EQ(answers.asked, 1);
        EXPECT_EQ(LevelText(), kEmptyLevel);
        EXPECT_TRUE(Frame().Document().IsModified());
        EXPECT_FALSE(fs::exists(folder));
        Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
        app_->ExitInstance();
        app_.reset();
    }
    // With a dialog up (here the Quick Start of the start) the dialog goes
    // too, and the editor ends.
    StartEditorQuietly();
    bool raised = false;
    ASSERT_TRUE(AnswerNextDialog([&](QWidget&) {
        raised = true;
        raise(SIGTERM);
    }));
    ProcessEvents(20);
    EXPECT_TRUE(raised);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_EQ(app_->ExitInstance(), 0);
    app_.reset();
    // Without a running editor the signals are the system's again.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Two editors of one user, each in a process of its own: while this one is
// in a game, the other starts with a level of its own, edits it, plays it
// and ends, normally or by crashing in its game. This editor comes back
// from its game with its own level, and saves its own level.
TEST_F(TemporaryFilesTest, TwoEditorsKeepTheirOwnLevels) {
    for (const char* how : {"exit", "crash"}) {
        SCOPED_TRACE(how);
        StartEditor("own.kql");
        Frame().Document().SetModifiedFlag(true);
        int status = -1;
        PlayFrames(3, [&](int frame) {
            if (frame != 2) return;
            const std::string filter = "--gtest_filter=TemporaryFilesTest.SecondEditor";
            const std::string self = fs::read_symlink("/proc/self/exe").string();
            setenv(kSecondEditor, (std::string(std::getenv("XDG_RUNTIME_DIR")) + ":" + how).c_str(), 1);
            char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
            pid_t child = 0;
            if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) == 0) waitpid(child, &status, 0);
            unsetenv(kSecondEditor);
        });
        const int warnings = Warnings();
        Key(Qt::Key_P);
        // The other editor never touched this one's autosave.
        EXPECT_EQ(Warnings(), warnings);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), std::string(how) == "exit" ? 0 : 1);
        EXPECT_EQ(LastStop(), "");
        EXPECT_EQ(LevelText(), kOwnLevel);
        EXPECT_EQ(Frame().Document().Title(), "own.kql");
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ReadFile(data / "own.kql"), kOwnLevel);
        app_->ExitInstance();
        app_.reset();
    }
}

// The other editor of the test above; runs only when that test starts it.
TEST_F(TemporaryFilesTest, SecondEditor) {
    const char* asked = std::getenv(kSecondEditor);
    if (!asked) GTEST_SKIP() << "started by TwoEditorsKeepTheirOwnLevels";
    const std::string what = asked;
    const size_t colon = what.rfind(':');
    setenv("XDG_RUNTIME_DIR", what.substr(0, colon).c_str(), 1);
    const bool crash = what.substr(colon + 1) == "crash";
    StartEditor("castle.kql");
    DeleteEverything();
    PlayFrames(3, [&](int frame) {
        if (frame == 2 && crash) std::_Exit(1);  // a crash: nothing is cleaned up
    });
    Key(Qt::Key_P);
    Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
    Frame().Run(eEditorCommand::FileExit);
    ProcessEvents();
    EXPECT_EQ(app_->ExitInstance(), 0);
}
