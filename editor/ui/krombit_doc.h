#pragma once
// The document: one level. It has no data of its own; the level is the
// objects in the game's lists. The document knows the file it came from,
// whether it was changed since, the flows of the File menu, each of which
// asks to save a changed level first, and the undo history of the edits.
//
// Every edit is one step of the model's history of level snapshots
// (cUndoHistory), the only history there is, and its saved point the only
// clean flag: the modified flag follows it, so undoing back to the level as
// it was saved (or opened, or made) clears it again.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "editor/model/edit_action.h"
#include "editor/model/undo_history.h"
#include "editor/ui/recent_files.h"

class QWidget;
class cAutosave;
class cLevelRecords;

class CKrombitDoc : public QObject {
    Q_OBJECT

public:
    enum class eSaveAnswer { Save, Discard, Cancel };

    // window: the parent of the document's dialogs and boxes, and its owner.
    explicit CKrombitDoc(QWidget* window);
    ~CKrombitDoc() override;

    // The questions the flows put to the person; tests answer them.
    std::function<eSaveAnswer(const QString& name)> askToSave;
    std::function<QString()> askOpenPath;                       // "" when cancelled
    std::function<QString(const QString& proposed)> askSavePath;  // "" when cancelled
    // Whether a folder can be written (tests say no for a folder that
    // root could write).
    std::function<bool(const std::string& folder)> canWrite;
    // Where Save As starts: beside the level's file, or for a new level in
    // the working folder (the data folder), unless that folder cannot be
    // written; then in the user's own levels folder, made when missing.
    QString ProposedSavePath() const;

    // The file's path; empty for a level never saved.
    const std::string& PathName() const { return path_; }
    // The file's name, or "Level1" for a new level.
    QString Title() const;
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true);
    CRecentFiles& RecentFiles() { return recent_; }

    // File New, Open, Save and Save As. False when the person cancelled, or
    // when the file could not be opened or saved.
    bool FileNew();
    bool FileOpen();
    bool FileSave();
    bool FileSaveAs();
    // A recent or dropped file: asks to save first, then opens it.
    bool OpenLevel(const std::string& path);

    // The steps under the flows, without asking. A file that cannot be
    // read (or is no plain file: a FIFO, a device, a folder), or a file
    // that is no level, is the warning that says why ("Unable to load level
    // %s" with the reason, or what is wrong inside it) and the answer false:
    // the whole file is read and checked before anything of the level being
    // edited goes. A file that cannot be written is a warning and the
    // answer false too. Either way the level, its name, its modified flag
    // and its undo history stay as they were, so nothing of it is lost.
    void OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // Asks whether a changed level is to be saved, and saves it when so.
    // True when the caller may go on.
    bool SaveModified();

    // Around every change one user action makes to the level. An edit that
    // changed the level becomes the newest undo step, named after the
    // action (EndEdit answers true then); one that changed nothing, none.
    void BeginEdit();
    bool EndEdit(eEditAction action);
    bool CanUndo() const { return history_.CanUndo() && !history_.Editing(); }
    bool CanRedo() const { return history_.CanRedo() && !history_.Editing(); }
    // The name of the step Undo, respectively Redo, would take; "" without one.
    QString UndoText() const;
    QString RedoText() const;
    // Puts back the level as it was before the last step, respectively as
    // the step undone last left it.
    void Undo();
    void Redo();
    const cUndoHistory& History() const { return history_; }

    // The autosave: while the level holds changes not saved, it is written
    // to this file within a few seconds of each change, off the edit's
    // path; once it holds none (saved, new, opened, undone back), the file
    // goes. None until this is called.
    void KeepAutosaveIn(const std::string& path);
    cAutosave* Autosave() { return autosave_.get(); }
    // Writes (or removes) the autosave now instead of at the timer's turn;
    // with wait, only once it is on the disk.
    void AutosaveNow(bool wait);
    // Finishes the autosave's writing and lets go of the file.
    void StopAutosave();
    // How long after a change the autosave is written, in milliseconds.
    int autosaveDelay = 2000;
    // A level left behind by an editor that did not end normally: it
    // becomes the level being edited, unnamed and with its changes not
    // saved. A text that is no level is said in a warning, and the answer
    // is false.
    bool OpenRecoveredLevel(const std::string& text);

signals:
    // The name or the modified flag changed.
    void titleChanged();
    // A new or opened level took the old one's place.
    void levelReplaced();
    // Undo or redo made the level anew.
    void levelRestored();
    // An edit changed the level and became an undo step.
    void levelEdited();

private:
    void SetPathName(const std::string& path);
    // The random level generator fills a new level here when one was asked
    // for (New Random).
    void GenerateRandomLevel();
    // A level that is all there is to undo: a new, opened or random one.
    void StartHistory();
    void TakeLevel(cLevelRecords& level);
    // The modified flag as the history says: changed unless back at the
    // saved point.
    void FollowHistory();
    // The level changed, or its saved state did: the autosave follows soon.
    void ScheduleAutosave();

    QWidget* window_;
    std::string path_;
    bool modified_ = false;
    CRecentFiles recent_;
    cUndoHistory history_;
    std::unique_ptr<cAutosave> autosave_;
    QTimer autosaveTimer_;
};

// A path as the document keeps it: absolute, so that it stays right
// whatever folder the program works in.
std::string AbsoluteLevelPath(const std::string& path);
