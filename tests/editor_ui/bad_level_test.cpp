// A level file that cannot be read, whichever way it reaches the editor, is
// said in a box and takes nothing away: the level being edited stays, with
// its name, its modified flag and its undo history. One named on the command
// line leaves the editor with a new level.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "services/settings.h"
#include "tests/editor_ui/editing_fixture.h"

namespace {

// What the level maker has in the editor.
struct cDocumentState {
    std::string title;
    std::string level;
    bool modified = false;
    int undoSteps = 0;
    std::string undo;
    friend bool operator==(const cDocumentState&, const cDocumentState&) = default;
};

void PrintTo(const cDocumentState& s, std::ostream* out) {
    *out << s.title << (s.modified ? " (modified)" : "") << ", " << s.undoSteps << " undo steps, undo \"" << s.undo
         << "\":\n"
         << s.level;
}

class BadLevelTest : public EditingTest {
protected:
    static constexpr const char* kLevel =
        "TYPE=KROMBIT LEVEL;VERSION=3;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=100;Y=100;\n"
        "TYPE=GAME SCENERY 1;NAME=ROCK;X=300;Y=200;\n";
    static constexpr const char* kNotes = "These are notes,\nnot a level: nothing here = is a record\n";

    cDocumentState State() {
        CKrombitDoc& doc = Frame().Document();
        return {doc.Title().toStdString(), LevelText(), doc.IsModified(), static_cast<int>(doc.History().Done()),
                doc.UndoText().toStdString()};
    }
    std::string LastWarning() const {
        for (auto it = machine.messages.entries.rbegin(); it != machine.messages.entries.rend(); ++it)
            if (it->kind == platform::MessageLog::Entry::Kind::Warning) return it->text;
        return "";
    }
    // A file dropped onto the window from a file manager.
    void Drop(const std::filesystem::path& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &drop);
    }
};

TEST_F(BadLevelTest, TheEditorKeepsItsLevelWhicheverWayABadLevelArrives) {
    const std::string notes = (data / "notes.kql").string();
    const std::string missing = (data / "missing.kql").string();
    WriteFile(notes, kNotes);
    struct Way {
        const char* name;
        std::function<void()> bring;
        std::string message;
        const char* commandLine = nullptr;  // the level the editor is started with instead
    } ways[] = {
        {"File Open", [&] {
             Frame().Document().askOpenPath = [&] { return QString::fromStdString(notes); };
             Key(Qt::Key_O, Qt::ControlModifier);
         }, "Parse error in file: notes.kql, line 2."},
        {"File Open of a file that is gone", [&] {
             Frame().Document().askOpenPath = [&] { return QString::fromStdString(missing); };
             Key(Qt::Key_O, Qt::ControlModifier);
         }, "Unable to load level " + missing + ": No such file or directory"},
        {"a drop", [&] { Drop(notes); }, "Parse error in file: notes.kql, line 2."},
        {"Paste", [&] {
             WriteFile(gSettings.clipboardFile,
                       "TYPE=CUT FILE;GAMESTART=0;BACKSTART=0;\n"
                       "TYPE=GAME SCENERY 1;NAME=ROCK;X=50;Y=50;\n"
                       "TYPE=GAME SCENERY 1;NAME=BOULDER;X=60;Y=60;\n");
             Key(Qt::Key_V, Qt::ControlModifier);
         }, "Unable to find object \"GAME SCENERY 1\"/\"BOULDER\""},
        {"a recent file that has become junk", [&] {
             WriteFile(data / "castle.kql", "TYPE=KROMBIT LEVEL;VERSION=3;\n# the castle\nTYPE=BACKGROUND SCENERY 1;\n"
                                            "NAME=CLOUD;X=77;Y=100\n\n");
             ASSERT_EQ(Frame().RecentFileAction(1).text(), "&2 castle.kql");
             Frame().RecentFileAction(1).trigger();
         }, "Parse error in file: castle.kql, line 4."},
        {"the command line", nullptr, "Parse error in file: notes.kql, line 2.", "notes.kql"},
        {"the command line, a file that is gone", nullptr, "Unable to load level " + missing + ": No such file or directory", "missing.kql"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way meets an editor of its own, started afresh.
        if (app_) app_->ExitInstance();
        app_.reset();
        machine.messages.entries.clear();
        if (way.commandLine) {
            StartEditor(way.commandLine);
            EXPECT_EQ(LastWarning(), way.message);
            EXPECT_EQ(State(), (cDocumentState{"Level1", "TYPE=KROMBIT LEVEL;VERSION=3;\n", false, 0, ""}));
            EXPECT_TRUE(Frame().isVisible());
            continue;
        }
        StartWith(kLevel);
        // A level maker who opened another level before, and made two edits
        // that are not saved.
        ASSERT_TRUE(Frame().Document().OpenLevel("castle.kql"));
        ASSERT_TRUE(Frame().Document().OpenLevel("edit.kql"));
        Drag(PointOf(100, 100), 20, -30);
        Click(PointOf(300, 200));
        Key(Qt::Key_Delete);
        Frame().Document().askToSave = [](const QString&) { return CKrombitDoc::eSaveAnswer::Discard; };
        const cDocumentState kept = State();
        ASSERT_EQ(kept.undoSteps, 2);
        ASSERT_TRUE(kept.modified);

        way.bring();
        ProcessEvents();
        EXPECT_EQ(LastWarning(), way.message);
        EXPECT_EQ(State(), kept);
        EXPECT_EQ(Frame().windowTitle(), "edit.kql[*] - Krombit Quorvane");
        // The history is whole: both edits go back to the level as opened.
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(LevelText(), kLevel);
        EXPECT_FALSE(Frame().Document().IsModified());
    }
}

}  // namespace
