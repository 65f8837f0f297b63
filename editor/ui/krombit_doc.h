#pragma once
// The document: one level. It has no data of its own; the level is the
// objects in the game's lists. The document knows the file it came from,
// whether it was changed since, the flows of the File menu, each of which
// asks to save a changed level first, and the undo history of the edits.
//
// Every edit is one undo step (edit_steps.h) over a history of level
// snapshots. The modified flag follows that history: undoing back to the
// level as it was saved (or opened, or made) clears it again.

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <string>

#include "editor/model/edit_action.h"
#include "editor/model/undo_history.h"
#include "editor/ui/recent_files.h"

class QWidget;

class CKrombitDoc : public QObject {
    Q_OBJECT

public:
    enum class eSaveAnswer { Save, Discard, Cancel };

    // window: the parent of the document's dialogs and boxes, and its owner.
    explicit CKrombitDoc(QWidget* window);

    // The questions the flows put to the person; tests answer them.
    std::function<eSaveAnswer(const QString& name)> askToSave;
    std::function<QString()> askOpenPath;                       // "" when cancelled
    std::function<QString(const QString& proposed)> askSavePath;  // "" when cancelled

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
    // read, or a file that is no level, and a file that cannot be written
    // are a warning that says why and the answer false: the level, its
    // name, its modified flag and its undo history stay as they were, so
    // nothing of it is lost.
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
    bool CanUndo() const { return undoStack_.canUndo(); }
    bool CanRedo() const { return undoStack_.canRedo(); }
    // The name of the step Undo, respectively Redo, would take; "" without one.
    QString UndoText() const { return undoStack_.undoText(); }
    QString RedoText() const { return undoStack_.redoText(); }
    // Puts back the level as it was before the last step, respectively as
    // the step undone last left it.
    void Undo();
    void Redo();
    const QUndoStack& UndoStack() const { return undoStack_; }
    const cUndoHistory& History() const { return history_; }

signals:
    // The name or the modified flag changed.
    void titleChanged();
    // A new or opened level took the old one's place.
    void levelReplaced();
    // Undo or redo made the level anew.
    void levelRestored();

private:
    void SetPathName(const std::string& path);
    // The random level generator fills a new level here when one was asked
    // for (New Random).
    void GenerateRandomLevel();
    // A level that is all there is to undo: a new, opened or random one.
    void StartHistory();
    // The modified flag as the history says: changed unless back at the
    // saved point.
    void FollowHistory();

    QWidget* window_;
    std::string path_;
    bool modified_ = false;
    CRecentFiles recent_;
    cUndoHistory history_;
    QUndoStack undoStack_;
};

// A path as the document keeps it: absolute, so that it stays right
// whatever folder the program works in.
std::string AbsoluteLevelPath(const std::string& path);
