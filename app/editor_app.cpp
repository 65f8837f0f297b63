#include "app/editor_app.h"

#include "app/end_signals.h"

#include <QApplication>
#include <QMessageBox>
#include <QSplashScreen>

#include <ctime>

#include "core/random.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "editor/model/autosave.h"
#include "editor/model/editor_model.h"
#include "editor/ui/app_icon.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/splash_window.h"
#include "input/devices.h"
#include "platform/qt/qt_desktop.h"
#include "platform/regular_file.h"
#include "world/game_assets.h"
#include "play/play_mode.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "world/game_assets.h"

namespace {

CKrombitApp* gRunning = nullptr;
platform::Desktop* gDesktop = nullptr;

// A fatal error releases everything as at a normal exit; the splash, if it
// still shows, would hide its box.
void FatalShutdown() {
    if (gRunning) gRunning->HideSplash();
    Shutdown();
}

// The pointer must be free to click a message box, and the ordinary one,
// not the busy or hidden pointer of the command that shows the box; the
// splash, if it still shows, would hide the box.
void BeforeBox() {
    if (platform::gMachine.mouse) platform::gMachine.mouse->Unacquire();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (gRunning) gRunning->HideSplash();
}

bool StartOutput() {
    gDesktop->StartAudio();
    return true;
}
void StopOutput() { gDesktop->PauseAudio(); }

}  // namespace

CKrombitApp::CKrombitApp(platform::QtDisplay& display, platform::QtDesktop* desktop)
    : display_(display), desktop_(desktop) {
    gRunning = this;
}

const char* const CKrombitApp::kRecoverQuestion =
    "A level that was not saved when Krombit Quorvane last ended was found. Open it?";

bool CKrombitApp::AskToRecover(QWidget* parent) {
    return QMessageBox::question(parent, "Krombit Quorvane", kRecoverQuestion, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

CKrombitApp::~CKrombitApp() {
    endSignals_.reset();
    display_.SetView(nullptr);
    if (desktop_) desktop_->GetMessages().SetParent(nullptr);
    frame_.reset();
    if (gRunning == this) gRunning = nullptr;
}

void CKrombitApp::HideSplash() { splash_.reset(); }

void CKrombitApp::InitInstance(const cEditorStart& start) {
    gReporting.shutdown = FatalShutdown;
    splash_ = ShowSplash();
    kq::srand(start.seed ? *start.seed : static_cast<uint32_t>(std::time(nullptr)));
    gPlayMode.seed = start.seed;

    // The window exists (hidden) before the display opens: window-mode
    // frames go to its view, and boxes belong to it.
    frame_ = std::make_unique<CMainFrame>();
    display_.SetView(&frame_->View().Picture());
    if (desktop_) {
        desktop_->AttachWindow(frame_->View().Picture());
        desktop_->GetMessages().SetParent(frame_.get());
    }
    InstallEditorModel();
    if (platform::SettingsStore* store = platform::gMachine.settings) frame_->Document().RecentFiles().Read(*store);
    EndOnFailure(LoadSettings());
    OpenInstanceFolder();
    EndOnFailure(OpenWindowDisplay());
    CreateSoundDevice();
    CreateFonts();
    EndOnFailure(LoadGameAssets());

    // The command line: the level named there, or a new one; a new one too
    // when the named one cannot be read, which its box has said.
    if (start.level.empty() || !frame_->Document().OnOpenDocument(AbsoluteLevelPath(start.level)))
        frame_->Document().OnNewDocument();

    frame_->PanelsForNewDisplay();
    splash_.reset();
    frame_->SizeToFit();
    frame_->show();
    frame_->View().Invalidate();
    frame_->View().setFocus();
    OfferAbandonedLevels();
    frame_->AcceptDroppedFiles();
    EndOnFailure(OpenSoundDevice());
    CloseAllMusic();
    StartInput();
    CMainFrame* frame = frame_.get();
    endSignals_ = std::make_unique<CEndSignals>([frame] { frame->EndWithoutAsking(); });
    frame_->KeepSettingsWhenChanged();
    frame_->PostQuickStart();
}

void CKrombitApp::OpenInstanceFolder() {
    sharedFolder_ = gSettings.tempFolder;
    std::string why;
    instance_ = platform::InstanceFolder::Make(sharedFolder_, why);
    if (!instance_.Held())
        FatalError("Unable to create a private folder for temporary files\n\n%s: %s", sharedFolder_.c_str(), why.c_str());
    gSettings.tempFolder = instance_.Path();
    gSettings.autosaveFile = instance_.File("autosave.kql");
    gSettings.clipboardFile = instance_.File("clipboard.kql");
    frame_->Document().KeepAutosaveIn(gSettings.autosaveFile);
}

void CKrombitApp::OfferAbandonedLevels() {
    bool opened = false;
    for (platform::InstanceFolder& folder : platform::TakeAbandonedFolders(sharedFolder_, "autosave.kql")) {
        std::string text, why;
        if (!platform::ReadRegularFile(folder.File("autosave.kql").c_str(), text, why)) {
            folder.Remove();  // nothing left behind
            continue;
        }
        // Once one is open, the others wait for the next start.
        if (opened) continue;
        if (!AskToRecover(frame_.get())) {
            folder.Remove();
            continue;
        }
        // The folder goes before the level is read: a level that could not
        // be read must not stop every later start.
        folder.Remove();
        opened = frame_->Document().OpenRecoveredLevel(text);
    }
}

int CKrombitApp::ExitInstance() {
    endSignals_.reset();
    CKrombitDoc& doc = frame_->Document();
    // Ended by a signal, the level's changes stay for the next start.
    const bool keep = frame_->EndedWithoutAsking() && doc.IsModified();
    if (keep) doc.AutosaveNow(true);
    doc.StopAutosave();
    frame_->KeepSettings();
    Shutdown();
    if (keep) instance_.Release();
    else instance_.Remove();
    UninstallEditorModel();
    return 0;
}

int RunEditor(int& argc, char** argv, const cEditorStart& start) {
    std::unique_ptr<platform::Desktop> desktop = platform::Desktop::Start(argc, argv);
    gDesktop = desktop.get();
    platform::QtDesktop* qt = platform::TheQtDesktop();
    desktop->Install(platform::gMachine);
    gSound.startOutput = StartOutput;
    gSound.stopOutput = StopOutput;
    gFonts.raster = &desktop->Text();
    gReporting.beforeBox = BeforeBox;
    QApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName("krombit-quorvane");

    int code = 0;
    {
        CKrombitApp app(qt->GetDisplay(), qt);
        app.InitInstance(start);
        QApplication::exec();
        code = app.ExitInstance();
    }
    gDesktop = nullptr;
    return code;
}
