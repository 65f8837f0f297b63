/*
 * Runs the document's flows for replacing, saving and listing levels with no person at a dialog:
 * callbacks set on the document stand in for the save prompt and the file choosers. In the
 * fixture's tests StartEditor comes first, because the document is reached through the frame.
 * After a flow the tests compare the level text, title, modified flag, recent list or files on
 * disk, so a refused or failed step is seen to leave them alone. Warnings are read from the
 * messages the fixture's machine collects.
 */
#include "editor/ui/krombit_doc.h"

#include <sys/stat.h>

#include <QMimeData>
#include <QUrl>
#include <QDropEvent>
#include <QApplication>

#include <filesystem>

#include "editor/ui/command_table.h"
#include "editor/ui/editor_app_state.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/recent_files.h"
#include "platform/headless/headless.h"
#include "services/settings.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

using DocumentTest = EditorTest;
using eSaveAnswer = CKrombitDoc::eSaveAnswer;

constexpr const char* kEmptyLevel = "TYPE=KROMBIT LEVEL;VERSION=3;\n";

}  // namespace

TEST(RecentFiles, KeepFourNewestFirst) {
    CRecentFiles recent;
    // Five paths for four places: /a.kql, the oldest, falls off when /e.kql comes in.
    for (const char* path : {"/a.kql", "/b.kql", "/c.kql", "/d.kql", "/e.kql"}) recent.Add(path);
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/e.kql", "/d.kql", "/c.kql", "/b.kql"}));
    // A path already listed moves to the front and is not entered twice, so nothing falls off: e,
    // d, c, b becomes c, e, d, b.
    recent.Add("/c.kql");
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/c.kql", "/e.kql", "/d.kql", "/b.kql"}));

    platform::MemorySettings store;
    recent.Write(store);
    EXPECT_EQ(store.ReadString("Recent File List", "File1"), "/c.kql");
    EXPECT_EQ(store.ReadString("Recent File List", "File4"), "/b.kql");
    CRecentFiles again;
    again.Read(store);
    EXPECT_EQ(again.Entries(), recent.Entries());

    // Fewer than four leave the other names empty, and empty ones are skipped.
    CRecentFiles two;
    two.Add("/x.kql");
    two.Add("/y.kql");
    // The store still holds c, e, d, b here, so writing two entries has to blank File3 and File4,
    // or /d.kql and /b.kql would come back with the next Read.
    two.Write(store);
    EXPECT_EQ(store.ReadString("Recent File List", "File3"), "");
    again.Read(store);
    EXPECT_EQ(again.Entries(), (std::vector<std::string>{"/y.kql", "/x.kql"}));
}

TEST_F(DocumentTest, TheSavePromptComesOnlyForAModifiedLevel) {
    StartEditor("own.kql");
    CKrombitDoc& doc = Frame().Document();
    std::vector<QString> asked;
    eSaveAnswer answer = eSaveAnswer::Cancel;
    // The answer is captured by reference: changing the variable later changes what the prompt
    // returns, with no new callback.
    doc.askToSave = [&](const QString& name) {
        asked.push_back(name);
        return answer;
    };
    doc.askOpenPath = [] { return QString("castle.kql"); };

    EXPECT_TRUE(doc.FileNew());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(LevelText(), kEmptyLevel);

    EXPECT_TRUE(doc.OpenLevel("own.kql"));
    doc.SetModifiedFlag();
    // Qt keeps the [*] placeholder in windowTitle() whether the level is modified or not, so the
    // flag itself is checked through isWindowModified().
    EXPECT_EQ(Frame().windowTitle(), "own.kql[*] - Krombit Quorvane");
    EXPECT_TRUE(Frame().isWindowModified());
    // Cancel: nothing happens, for each flow that replaces the level.
    EXPECT_FALSE(doc.FileNew());
    EXPECT_FALSE(doc.FileOpen());
    EXPECT_FALSE(doc.OpenLevel((data / "castle.kql").string()));
    EXPECT_FALSE(Frame().close());
    // One prompt for each of the four flows, New, Open, OpenLevel and closing the window, with the
    // level's title as the name.
    EXPECT_EQ(asked, (std::vector<QString>(4, "own.kql")));
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_TRUE(doc.IsModified());

    // Discard: the flow goes on, and the file stays as it was.
    answer = eSaveAnswer::Discard;
    EXPECT_TRUE(doc.FileOpen());
    EXPECT_EQ(LevelText(), kCastleLevel);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(data / "own.kql"), kOwnLevel);
    EXPECT_EQ(asked.size(), 5u);
}

TEST_F(DocumentTest, SaveAsWritesTheLevelAndNamesTheDocument) {
    StartEditor("own.kql");
    CKrombitDoc& doc = Frame().Document();
    QString proposed;
    doc.askSavePath = [&](const QString& offered) {
        proposed = offered;
        return QString::fromStdString((data / "copy").string());
    };
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.FileSaveAs());
    EXPECT_EQ(proposed.toStdString(), (data / "own.kql").string());
    EXPECT_EQ(ReadFile(data / "copy.kql"), kOwnLevel);  // the extension is added
    EXPECT_EQ(doc.Title(), "copy.kql");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.RecentFiles().Entries().front(), (data / "copy.kql").string());
    // The saved copy goes in front of own.kql, which moves from first to second; with two entries
    // the third menu item is hidden.
    EXPECT_EQ(Frame().RecentFileAction(0).text(), "&1 copy.kql");
    EXPECT_EQ(Frame().RecentFileAction(1).text(), "&2 own.kql");
    EXPECT_FALSE(Frame().RecentFileAction(2).isVisible());

    // A new level is saved under a name asked for, Level1.kql offered.
    doc.FileNew();
    // Emptied so that the text found afterwards must come from this save, as the chooser answers
    // with the same path again. The new level has no path, which is why FileSave asks.
    WriteFile(data / "copy.kql", "");
    EXPECT_TRUE(doc.FileSave());
    EXPECT_EQ(proposed, "Level1.kql");
    EXPECT_EQ(ReadFile(data / "copy.kql"), kEmptyLevel);
}

// A file that cannot be written ends nothing: the level maker is told, and
// the level stays as it was, with its name, its modified flag and every
// object, for each way the editor writes a level.
TEST_F(DocumentTest, ALevelThatCannotBeWrittenIsAWarningAndLosesNothing) {
    StartEditor("own.kql");
    CKrombitDoc& doc = Frame().Document();
    // The parent folder does not exist, so opening the file for writing fails whatever rights the
    // test runs with.
    const std::string nowhere = (data / "no such folder" / "copy.kql").string();
    auto lastWarning = [this] { return machine.messages.entries.back().text; };
    doc.askSavePath = [&](const QString&) { return QString::fromStdString(nowhere); };
    doc.SetModifiedFlag();

    EXPECT_FALSE(doc.FileSaveAs());
    ASSERT_EQ(Warnings(), 1);
    EXPECT_EQ(lastWarning(), "Unable to save level " + nowhere + ": No such file or directory");
    EXPECT_EQ(doc.Title(), "own.kql");
    EXPECT_TRUE(doc.IsModified());

    // Exit asks to save; the save fails, so the window stays.
    doc.askToSave = [](const QString&) { return eSaveAnswer::Save; };
    // Answered Save, New first writes the level back to own.kql, which succeeds without a warning.
    // The level it makes has no path, so closing the window asks for one, gets the unwritable path
    // and adds the second warning.
    doc.FileNew();
    doc.SetModifiedFlag();
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(Warnings(), 2);
    EXPECT_TRUE(Frame().isVisible());

    // The clipboard and the autosave file, with the editor's temporary
    // folder gone: a cut takes nothing away, and play and a new display do
    // not start.
    doc.askToSave = [](const QString&) { return eSaveAnswer::Discard; };
    ASSERT_TRUE(doc.OpenLevel("own.kql"));
    std::filesystem::remove_all(gSettings.tempFolder);
    Frame().Action(eEditorCommand::SelectAll).trigger();
    for (eEditorCommand command : {eEditorCommand::EditCut, eEditorCommand::EditCopy, eEditorCommand::PlayFromHere, eEditorCommand::PlayLevel,
                             eEditorCommand::Parallax}) {
        const int before = Warnings();
        Frame().Action(command).trigger();
        ProcessEvents();
        // Cut and copy write the clipboard file; both play commands and the parallax switch write
        // the autosave file before they go on.
        const std::string file = command == eEditorCommand::EditCut || command == eEditorCommand::EditCopy
                                     ? gSettings.clipboardFile
                                     : gSettings.autosaveFile;
        EXPECT_EQ(Warnings(), before + 1) << static_cast<int>(command);
        EXPECT_EQ(lastWarning(), "Unable to save level " + file + ": No such file or directory");
        EXPECT_EQ(LevelText(), kOwnLevel) << static_cast<int>(command);
    }
    // The failed cut left no step to undo, and the failed switch left the setting off.
    EXPECT_FALSE(Frame().Action(eEditorCommand::EditUndo).isEnabled());
    EXPECT_FALSE(gSettings.noParallax);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, ARecentFileOpensAndAVanishedOneLeavesTheList) {
    StartEditor("own.kql");
    CKrombitDoc& doc = Frame().Document();
    doc.OpenLevel("castle.kql");
    ASSERT_EQ(doc.RecentFiles().Entries().size(), 2u);
    // castle.kql, opened last, is entry 0 and own.kql entry 1. Opening entry 1 puts it in front,
    // so castle.kql is at index 1 for the second trigger below.
    Frame().RecentFileAction(1).trigger();
    EXPECT_EQ(doc.Title(), "own.kql");
    EXPECT_EQ(LevelText(), kOwnLevel);

    std::filesystem::remove(data / "castle.kql");
    Frame().RecentFileAction(1).trigger();
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(doc.Title(), "own.kql");
    EXPECT_EQ(LevelText(), kOwnLevel);
    EXPECT_EQ(doc.RecentFiles().Entries().size(), 1u);
}

TEST_F(DocumentTest, ADroppedLevelOpensAndOtherFilesAreIgnored) {
    StartEditor();
    WriteFile(data / "picture.png", "not a level");
    auto drop = [this](const std::filesystem::path& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
        // Qt delivers a drop only where the enter event was accepted, and the lambda keeps to that
        // order by hand. Both events hold just a pointer to mime, which has to outlive them.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&Frame(), &event);
        }
        ProcessEvents();
        return accepted;
    };
    EXPECT_FALSE(drop(data / "picture.png"));
    EXPECT_EQ(Frame().Document().Title(), "Level1");
    EXPECT_TRUE(drop(data / "castle.kql"));
    EXPECT_EQ(Frame().Document().Title(), "castle.kql");
    EXPECT_EQ(LevelText(), kCastleLevel);
}

// A FIFO, a device or a folder named as a level is refused at once, before
// anything of the level being edited goes.
TEST_F(DocumentTest, WhatIsNoPlainFileIsRefusedAndTheLevelStays) {
    StartEditor("own.kql");
    CKrombitDoc& doc = Frame().Document();
    doc.SetModifiedFlag();
    // Discard would let the flow past the prompt, so the refusal must come from the look at the
    // file, and the modified flag checked below shows that the level was not given up.
    doc.askToSave = [](const QString&) { return eSaveAnswer::Discard; };
    // Opening a FIFO to read normally blocks until someone opens it to write, so a load that did
    // not check the kind of file first could hang here.
    ASSERT_EQ(mkfifo((data / "pipe.kql").c_str(), 0600), 0);
    std::filesystem::create_directory(data / "folder.kql");
    const struct {
        std::string path, why;
    } cases[] = {
        {(data / "pipe.kql").string(), "not a regular file"},
        {"/dev/null", "not a regular file"},
        {(data / "folder.kql").string(), "Is a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(doc.OpenLevel(c.path));
        EXPECT_EQ(machine.messages.entries.back().text, "Unable to load level " + c.path + ": " + c.why);
        EXPECT_EQ(LevelText(), kOwnLevel);
        EXPECT_EQ(doc.Title(), "own.kql");
        EXPECT_TRUE(doc.IsModified());
    }
    // Dropped, a FIFO with a level's name is refused the same way.
    Frame().OpenDroppedFile((data / "pipe.kql").string());
    EXPECT_EQ(LevelText(), kOwnLevel);
}

TEST_F(DocumentTest, NewRandomGoesThroughTheNewFlow) {
    StartEditor("own.kql");
    Frame().Document().SetModifiedFlag();
    int asked = 0;
    Frame().Document().askToSave = [&](const QString&) {
        ++asked;
        return eSaveAnswer::Cancel;
    };
    // The request for a random level is kept in gEditorApp while the usual prompt of New runs, so
    // a cancel has to clear it.
    Frame().Action(eEditorCommand::NewRandom).trigger();
    ProcessEvents();
    EXPECT_EQ(asked, 1);
    // Cancelled: the request is gone, so the next New makes an empty level.
    EXPECT_EQ(gEditorApp.randomLevelRequested, 0);
    EXPECT_EQ(LevelText(), kOwnLevel);
}
