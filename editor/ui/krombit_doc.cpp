#include "editor/ui/krombit_doc.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <filesystem>
#include <system_error>

#include "editor/ui/edit_steps.h"
#include "editor/ui/editor_app_state.h"
#include "editor/ui/wait_cursor.h"
#include "levels/level_file.h"
#include "levels/random_level.h"
#include "play/play_mode.h"
#include "services/report.h"

namespace {

constexpr const char* kNewName = "Level1";
constexpr const char* kFilter = "Krombit Quorvane Levels (*.kql)";
constexpr const char* kExtension = ".kql";

CKrombitDoc::eSaveAnswer AskWithBox(QWidget* window, const QString& name) {
    const auto answer = QMessageBox::warning(window, "Krombit Quorvane", QString("Save changes to %1?").arg(name),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                             QMessageBox::Yes);
    if (answer == QMessageBox::Yes) return CKrombitDoc::eSaveAnswer::Save;
    if (answer == QMessageBox::No) return CKrombitDoc::eSaveAnswer::Discard;
    return CKrombitDoc::eSaveAnswer::Cancel;
}

}  // namespace

std::string AbsoluteLevelPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

CKrombitDoc::CKrombitDoc(QWidget* window) : QObject(window), window_(window) {
    askToSave = [this](const QString& name) { return AskWithBox(window_, name); };
    askOpenPath = [this] { return QFileDialog::getOpenFileName(window_, "Open", QString(), kFilter); };
    askSavePath = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(window_, "Save As", proposed, kFilter);
    };
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &CKrombitDoc::FollowHistory);
}

QString CKrombitDoc::Title() const {
    return path_.empty() ? QString(kNewName) : QFileInfo(QString::fromStdString(path_)).fileName();
}

void CKrombitDoc::SetModifiedFlag(bool modified) {
    if (modified == modified_) return;
    modified_ = modified;
    emit titleChanged();
}

void CKrombitDoc::SetPathName(const std::string& path) {
    path_ = path;
    if (!path.empty()) recent_.Add(path);
    emit titleChanged();
}

bool CKrombitDoc::SaveModified() {
    if (!modified_) return true;
    switch (askToSave(Title())) {
        case eSaveAnswer::Save: return FileSave();
        case eSaveAnswer::Discard: return true;
        case eSaveAnswer::Cancel: return false;
    }
    return false;
}

void CKrombitDoc::OnNewDocument() {
    CWaitCursor wait;
    EndLevel();
    StartLevel();
    if (gEditorApp.randomLevelRequested) GenerateRandomLevel();
    gEditorApp.randomLevelRequested = 0;
    path_.clear();
    StartHistory();
    modified_ = false;
    emit titleChanged();
    emit levelReplaced();
}

// The generator's warnings come as information boxes; its objects get
// their handles as a loaded level's do.
void CKrombitDoc::GenerateRandomLevel() { ::GenerateRandomLevel(); }

bool CKrombitDoc::OnOpenDocument(const std::string& path) {
    CWaitCursor wait;
    // The whole file is read and checked before the level being edited
    // goes, so a file that is no level takes nothing away.
    cLevelRecords level;
    if (cStatus read = level.ReadFile(path.c_str(), 0); !read) {
        ReportWarning("%s", read.Message().c_str());
        return false;
    }
    EndLevel();
    StartLevel();
    level.Place();
    StartHistory();
    modified_ = false;
    SetPathName(path);
    emit levelReplaced();
    return true;
}

bool CKrombitDoc::OnSaveDocument(const std::string& path) {
    CWaitCursor wait;
    if (!SaveLevelFileOrWarn(path.c_str(), 0)) return false;
    history_.SetClean();
    undoStack_.setClean();
    modified_ = false;
    SetPathName(path);
    return true;
}

void CKrombitDoc::StartHistory() {
    history_.Clear();
    undoStack_.clear();
}

void CKrombitDoc::FollowHistory() {
    // Within an edit the level is on its way; its end decides.
    if (history_.Editing()) return;
    SetModifiedFlag(!undoStack_.isClean() || !history_.IsClean());
}

void CKrombitDoc::BeginEdit() { history_.BeginEdit(); }

bool CKrombitDoc::EndEdit(eEditAction action) {
    const bool recorded = history_.EndEdit(action);
    if (recorded) undoStack_.push(MakeEditStep(history_, action).release());
    FollowHistory();
    return recorded;
}

void CKrombitDoc::Undo() {
    if (!undoStack_.canUndo() || history_.Editing()) return;
    undoStack_.undo();
    FollowHistory();
    emit levelRestored();
}

void CKrombitDoc::Redo() {
    if (!undoStack_.canRedo() || history_.Editing()) return;
    undoStack_.redo();
    FollowHistory();
    emit levelRestored();
}

bool CKrombitDoc::FileNew() {
    if (!SaveModified()) {
        gEditorApp.randomLevelRequested = 0;  // the next New makes an empty level again
        return false;
    }
    OnNewDocument();
    return true;
}

bool CKrombitDoc::FileOpen() {
    const QString path = askOpenPath();
    if (path.isEmpty()) return false;
    return OpenLevel(path.toStdString());
}

bool CKrombitDoc::OpenLevel(const std::string& path) {
    if (!SaveModified()) return false;
    return OnOpenDocument(AbsoluteLevelPath(path));
}

bool CKrombitDoc::FileSave() {
    if (path_.empty()) return FileSaveAs();
    return OnSaveDocument(path_);
}

bool CKrombitDoc::FileSaveAs() {
    const QString proposed = path_.empty() ? QString(kNewName) + kExtension : QString::fromStdString(path_);
    QString path = askSavePath(proposed);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += kExtension;
    return OnSaveDocument(AbsoluteLevelPath(path.toStdString()));
}
