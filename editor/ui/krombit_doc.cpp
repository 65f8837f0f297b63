#include "editor/ui/krombit_doc.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "editor/model/autosave.h"
#include "editor/ui/editor_app_state.h"
#include "editor/ui/wait_cursor.h"
#include "levels/level_file.h"
#include "levels/random_level.h"
#include "platform/user_folders.h"
#include "play/play_mode.h"
#include "services/play_state.h"
#include "services/report.h"

namespace {

constexpr const char* kNewName = "Level1";
constexpr const char* kFilter = "Krombit Quorvane Levels (*.kql)";
constexpr const char* kExtension = ".kql";

// Escape or the box's close button ends in Cancel too, so only an explicit No gives up the
// changes.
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
    // The file need not exist yet, as in Save As. Normalizing works on the text alone:
    // /a/b/../x.kql becomes /a/x.kql.
    return error ? path : absolute.lexically_normal().string();
}

CKrombitDoc::CKrombitDoc(QWidget* window) : QObject(window), window_(window) {
    askToSave = [this](const QString& name) { return AskWithBox(window_, name); };
    askOpenPath = [this] { return QFileDialog::getOpenFileName(window_, "Open", QString(), kFilter); };
    askSavePath = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(window_, "Save As", proposed, kFilter);
    };
    canWrite = [](const std::string& folder) { return access(folder.c_str(), W_OK) == 0; };
    autosaveTimer_.setSingleShot(true);
    connect(&autosaveTimer_, &QTimer::timeout, this, [this] { AutosaveNow(false); });
}

CKrombitDoc::~CKrombitDoc() { StopAutosave(); }

void CKrombitDoc::KeepAutosaveIn(const std::string& path) {
    StopAutosave();
    autosave_ = std::make_unique<cAutosave>(path);
    ScheduleAutosave();
}

void CKrombitDoc::ScheduleAutosave() {
    // The first change starts the clock; later ones ride along, so that a
    // run of edits is written a few seconds after it began at the latest.
    if (autosave_ && !autosaveTimer_.isActive()) autosaveTimer_.start(autosaveDelay);
}

void CKrombitDoc::AutosaveNow(bool wait) {
    autosaveTimer_.stop();
    if (!autosave_) return;
    // In a game the world is the game's; the level was kept before it.
    if (gPlay.notPlaying != 1) {
        ScheduleAutosave();
        return;
    }
    if (modified_) {
        std::string text = LevelTextOfWorld();
        if (!text.empty()) autosave_->Write(std::move(text));
    } else {
        autosave_->Remove();
    }
    if (wait) autosave_->Flush();
    // A failure is said once; the level stays as it is, in memory.
    if (const std::string why = autosave_->TakeFailure(); !why.empty())
        ReportWarning("Unable to save level %s: %s", autosave_->Path().c_str(), why.c_str());
}

void CKrombitDoc::StopAutosave() {
    autosaveTimer_.stop();
    if (autosave_) autosave_->Flush();
    autosave_.reset();
}

// The level being edited goes and a checked one takes its place, with a
// history of its own.
void CKrombitDoc::TakeLevel(cLevelRecords& level) {
    EndLevel();
    StartLevel();
    level.Place();
    StartHistory();
}

bool CKrombitDoc::OpenRecoveredLevel(const std::string& text) {
    CWaitCursor wait;
    cLevelRecords level;
    if (cStatus read = level.ReadText(text, "autosave.kql", 0); !read) {
        ReportWarning("%s", read.Message().c_str());
        return false;
    }
    TakeLevel(level);
    path_.clear();
    modified_ = true;
    // Written to this editor's own autosave at once: the level is now in
    // no other file.
    AutosaveNow(true);
    emit titleChanged();
    emit levelReplaced();
    return true;
}

QString CKrombitDoc::Title() const {
    return path_.empty() ? QString(kNewName) : QFileInfo(QString::fromStdString(path_)).fileName();
}

void CKrombitDoc::SetModifiedFlag(bool modified) {
    ScheduleAutosave();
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
        // A cancelled Save As or a failed write also answers false, so the caller stops and the
        // level stays.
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
    ScheduleAutosave();
    emit titleChanged();
    emit levelReplaced();
}

// The generator's warnings come as information boxes; its objects get
// their handles as a loaded level's do.
void CKrombitDoc::GenerateRandomLevel() { ::GenerateRandomLevel(); }

bool CKrombitDoc::OnOpenDocument(const std::string& path) {
    CWaitCursor wait;
    // The whole file is read and checked before the level being edited
    // goes, so a file that cannot be opened, is no plain file or is no
    // level takes nothing away.
    cLevelRecords level;
    if (cStatus read = level.ReadFile(path.c_str(), 0); !read) {
        ReportWarning("%s", read.Message().c_str());
        return false;
    }
    TakeLevel(level);
    modified_ = false;
    ScheduleAutosave();
    SetPathName(path);
    emit levelReplaced();
    return true;
}

bool CKrombitDoc::OnSaveDocument(const std::string& path) {
    CWaitCursor wait;
    if (!SaveLevelFileOrWarn(path.c_str(), 0)) return false;
    history_.SetClean();
    modified_ = false;
    ScheduleAutosave();
    SetPathName(path);
    return true;
}

void CKrombitDoc::StartHistory() {
    history_.Clear();
}

void CKrombitDoc::FollowHistory() {
    // Within an edit the level is on its way; its end decides.
    if (history_.Editing()) return;
    SetModifiedFlag(!history_.IsClean());
}

void CKrombitDoc::BeginEdit() { history_.BeginEdit(); }

QString CKrombitDoc::UndoText() const { return CanUndo() ? EditActionName(history_.UndoAction()) : QString(); }

QString CKrombitDoc::RedoText() const { return CanRedo() ? EditActionName(history_.RedoAction()) : QString(); }

bool CKrombitDoc::EndEdit(eEditAction action) {
    const bool recorded = history_.EndEdit(action);
    FollowHistory();
    if (recorded) {
        ScheduleAutosave();
        emit levelEdited();
    }
    return recorded;
}

void CKrombitDoc::Undo() {
    if (!CanUndo()) return;
    history_.Undo();
    FollowHistory();
    ScheduleAutosave();
    emit levelRestored();
}

void CKrombitDoc::Redo() {
    if (!CanRedo()) return;
    history_.Redo();
    FollowHistory();
    ScheduleAutosave();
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
    // The path comes first, so cancelling here never raises the save question.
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

QString CKrombitDoc::ProposedSavePath() const {
    const std::filesystem::path file(path_.empty() ? std::string(kNewName) + kExtension : path_);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (canWrite(folder.string())) return QString::fromStdString(path_.empty() ? file.filename().string() : path_);
    const std::string user = UserLevelsFolder();
    if (user.empty()) return QString::fromStdString(file.string());
    std::error_code error;
    std::filesystem::create_directories(user, error);
    return QString::fromStdString((std::filesystem::path(user) / file.filename()).string());
}

bool CKrombitDoc::FileSaveAs() {
    QString path = askSavePath(ProposedSavePath());
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += kExtension;
    return OnSaveDocument(AbsoluteLevelPath(path.toStdString()));
}
