#include "app/editor_app.h"

#include <QApplication>
#include <QSplashScreen>

#include <ctime>

#include "core/random.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "editor/model/editor_model.h"
#include "editor/ui/app_icon.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/splash_window.h"
#include "input/devices.h"
#include "platform/qt/qt_desktop.h"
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

CKrombitApp::~CKrombitApp() {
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
    EndOnFailure(OpenWindowDisplay());
    CreateSoundDevice();
    CreateFonts();
    EndOnFailure(LoadGameAssets());

    // The command line: the level named there, or a new one, also when the
    // one named cannot be read (its box has said why).
    if (start.level.empty() || !frame_->Document().OnOpenDocument(AbsoluteLevelPath(start.level)))
        frame_->Document().OnNewDocument();

    splash_.reset();
    frame_->SizeToView();
    frame_->show();
    frame_->View().Invalidate();
    frame_->View().setFocus();
    frame_->AcceptDroppedFiles();
    EndOnFailure(OpenSoundDevice());
    CloseAllMusic();
    StartInput();
    frame_->PostQuickStart();
}

int CKrombitApp::ExitInstance() {
    Shutdown();
    SaveSettings();
    if (platform::SettingsStore* store = platform::gMachine.settings) {
        frame_->Document().RecentFiles().Write(*store);
        store->Flush();
    }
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
