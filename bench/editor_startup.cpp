// The editor's start-up, from the first step to the first painted frame of
// its level view: splash, settings, display, fonts, the game's assets (the
// archives already built, as on every start after the first), the level of
// the command line and the main window on the screen. Runs on the offscreen
// platform with the real display and text; sound and input are the
// headless machine's.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <memory>

#include "app/editor_app.h"
#include "assets/files.h"
#include "display/fonts.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "platform/headless/headless.h"
#include "platform/qt/game_window.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_text.h"
#include "play/play_reset.h"
#include "services/report.h"

namespace fs = std::filesystem;

namespace {

// Qt's application lives as long as the program; taking it apart during the
// program's own exit is not possible.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "bench_editor_startup";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *application;
}

// Notes the first paint of a widget.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

struct cStartUp {
    platform::HeadlessMachine machine;
    platform::QtDisplay display;
    platform::QtTextRaster text;
    std::unique_ptr<CKrombitApp> app;

    cStartUp() {
        machine.Install();
        ResetPlayFloor();
        display.SetFramePacing(false);
        platform::gMachine.display = &display;
        gFonts.raster = &text;
    }
    ~cStartUp() {
        app->ExitInstance();
        app.reset();
        ResetPlayFloor();
        platform::gMachine = platform::Machine{};
        ResetReporting();
    }
    // Up to the first painted frame of the view; the Quick Start command
    // that the start-up posted is taken back, since its dialog would wait.
    void Run() {
        app = std::make_unique<CKrombitApp>(display, nullptr);
        app->InitInstance({"demo.kql", 1u});
        PaintWatch watch;
        QWidget& picture = app->MainFrame().View().Picture();
        picture.installEventFilter(&watch);
        QCoreApplication::removePostedEvents(&app->MainFrame(), QEvent::MetaCall);
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        picture.removeEventFilter(&watch);
    }
};

void BM_EditorStartUp(benchmark::State& state) {
    Application();
    char pattern[] = "/tmp/kqbench-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    fs::copy(KQ_DATA_DIR, folder, fs::copy_options::recursive);
    const fs::path runtime = folder / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    {
        cStartUp first;  // builds the archives, as the very first start does
        first.Run();
    }
    bool archives = true;
    for (const char* archive : {"Gravity.dat", "Wave.dat", "CMaps.dat", "Bitmaps.dat"}) archives &= FileExists(archive);
    if (!archives) state.SkipWithError("the archives were not built");

    for (auto _ : state) {
        cStartUp startUp;
        QElapsedTimer clock;
        clock.start();
        startUp.Run();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    }
    fs::current_path(previous);
    fs::remove_all(folder);
}
BENCHMARK(BM_EditorStartUp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
