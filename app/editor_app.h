#pragma once
// The editor program: the start-up of every subsystem in the order they
// need one another, ending with the Quick Start dialog over the main
// window, and the shutdown that releases them and saves the settings.

#include <memory>
#include <optional>
#include <string>

#include "platform/instance_folder.h"

class CEndSignals;
class CMainFrame;
class QSplashScreen;
class QWidget;

namespace platform {
class QtDesktop;
class QtDisplay;
}  // namespace platform

struct cEditorStart {
    std::string level;             // opened at start; empty: a new level
    std::optional<unsigned> seed;  // the random generator's seed; none: the time
};

class CKrombitApp {
public:
    // display: where window-mode frames go; the editor's view is set as its
    // view. desktop: the running desktop, whose windows and boxes the
    // editor's windows join; null when the caller wired the machine itself.
    CKrombitApp(platform::QtDisplay& display, platform::QtDesktop* desktop);
    ~CKrombitApp();
    CKrombitApp(const CKrombitApp&) = delete;
    CKrombitApp& operator=(const CKrombitApp&) = delete;

    // Start-up, up to the main window on the screen and the Quick Start
    // command posted. A failure on the way is a fatal error.
    void InitInstance(const cEditorStart& start);
    // Shutdown: everything released, then the settings and the recent
    // files saved, and this editor's temporary folder deleted; after an end
    // by a signal with changes not saved, the folder stays with its
    // autosave for the next start. The exit code.
    int ExitInstance();

    CMainFrame& MainFrame() { return *frame_; }
    // The splash goes before a box could hide behind it.
    void HideSplash();

    // The question of the start-up, for a level that an editor which did
    // not end normally left in its autosave; true to open it.
    static bool AskToRecover(QWidget* parent);
    static const char* const kRecoverQuestion;

private:
    // This editor's own folder for its autosave and clipboard, inside the
    // private folder of the temporary files.
    void OpenInstanceFolder();
    // Offers the autosaves of editors that are gone, the newest first,
    // until one is opened; a declined one is deleted.
    void OfferAbandonedLevels();

    platform::QtDisplay& display_;
    platform::QtDesktop* desktop_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<QSplashScreen> splash_;
    std::unique_ptr<CEndSignals> endSignals_;
    std::string sharedFolder_;  // the private folder; the instance's is inside
    platform::InstanceFolder instance_;
};

// The whole editor program on the desktop: starts the desktop, runs the
// application until its main window closes, and gives the exit code.
int RunEditor(int& argc, char** argv, const cEditorStart& start);
