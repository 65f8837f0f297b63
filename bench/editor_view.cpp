// The level view's share of a drag: one mouse move of a dragged selection
// of 500 objects as the window delivers it, from the move event on the
// view's picture through the editing rules, the moved objects, the pointer
// put back on the dragged handle and the frame composed and shown, to the
// window painted, at 1:1 and enlarged three times. The editor runs on the
// offscreen platform over the tests' small data folder, on a level of 5000
// objects, 500 of them in view. Beside it the panels: the overview drawn
// again after an edit and after an undo (which makes every object anew),
// and the object palette built.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/editor_levels.h"
#include "bench/shipped_game.h"
#include "editor/model/level_overview.h"
#include "levels/level_file.h"
#include "services/play_state.h"
#include "world/game_object.h"
#include "app/editor_app.h"
#include "display/fonts.h"
#include "display/surfaces.h"
#include "editor/model/handle_set.h"
#include "editor/model/rubber_band.h"
#include "editor/ui/krombit_doc.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/object_palette.h"
#include "editor/ui/overview_panel.h"
#include "editor/model/new_object.h"
#include "platform/headless/headless.h"
#include "platform/qt/game_window.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_text.h"
#include "play/play_reset.h"
#include "services/report.h"
#include "tests/support/fixture_data.h"

namespace fs = std::filesystem;

namespace {

// Qt's application lives as long as the program.
QApplication& Application() {
    static int argc = 1;
    static char name[] = "bench_editor_view";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *application;
}

struct cEditorWindow {
    fs::path folder;
    fs::path previous;
    platform::HeadlessMachine machine;
    platform::QtDisplay display;
    platform::QtTextRaster text;
    std::unique_ptr<CKrombitApp> app;

    cEditorWindow(int objects, int near) {
        char pattern[] = "/tmp/kqbench-XXXXXX";
        folder = mkdtemp(pattern);
        WriteFixtureDataFolder(folder);
        std::ofstream(folder / "WATER.KQS", std::ios::app) << kEditorBenchDefinitions;
        std::ofstream(folder / "bench.kql") << EditorBenchLevel(objects, near);
        const fs::path runtime = folder / "run";
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        Application();
        previous = fs::current_path();
        fs::current_path(folder);
        machine.Install();
        ResetPlayFloor();
        display.SetFramePacing(false);
        platform::gMachine.display = &display;
        gFonts.raster = &text;
        app = std::make_unique<CKrombitApp>(display, nullptr);
        app->InitInstance({"bench.kql", 1u});
        // The Quick Start dialog would wait for a person.
        QCoreApplication::removePostedEvents(&app->MainFrame(), QEvent::MetaCall);
        QApplication::setActiveWindow(&app->MainFrame());
        QCoreApplication::processEvents();
    }
    ~cEditorWindow() {
        app->ExitInstance();
        app.reset();
        ResetPlayFloor();
        platform::gMachine = platform::Machine{};
        ResetReporting();
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    QWidget& Picture() { return app->MainFrame().View().Picture(); }
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, p, Picture().mapToGlobal(p), button, held, Qt::NoModifier);
        QApplication::sendEvent(&Picture(), &event);
    }
};

void BM_ViewDragMouseMove(benchmark::State& state) {
    cEditorWindow window(5000, static_cast<int>(state.range(0)));
    const int zoom = static_cast<int>(state.range(1));
    window.app->MainFrame().View().ChooseZoom(zoom);
    window.app->MainFrame().SizeToView();
    QCoreApplication::processEvents();
    // Everything in view selected, as a rubber band over the whole picture.
    BeginRubberBand(0, 0);
    ExtendRubberBand(559, 479);
    EndRubberBand();
    int selected = 0;
    cEditable* grip = nullptr;
    ForEachHandle([&](cEditable& h) {
        selected += h.selected;
        if (h.selected && h.surface == gSurfaces.playField) grip = &h;
        return true;
    });
    if (!grip) {
        state.SkipWithError("nothing to drag");
        return;
    }
    const QPoint at = QPoint(grip->x + 40, grip->PlayFieldY() > 479 ? 0 : 479 - grip->PlayFieldY()) * zoom;
    window.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    window.Send(QEvent::MouseMove, at + QPoint(8 * zoom, 0), Qt::NoButton, Qt::LeftButton);  // the drag begins
    int step = 0;
    for (auto _ : state) {
        // One picture pixel right and back: the pointer is put back on the handle each time.
        window.Send(QEvent::MouseMove, at + QPoint((step++ & 1) ? 0 : zoom, 0), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A drag that moved nothing would measure nothing.
    if (!window.app->MainFrame().Document().IsModified()) state.SkipWithError("the selection did not move");
    window.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    state.counters["selected"] = selected;
}
BENCHMARK(BM_ViewDragMouseMove)
    ->Args({500, 1})
    ->Args({500, 3})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One object of 5000 moved, as the properties panel or a nudge moves it,
// and the overview drawn again as the program goes idle after the edit.
void BM_OverviewAfterEdit(benchmark::State& state) {
    cEditorWindow window(5000, 500);
    CMainFrame& frame = window.app->MainFrame();
    frame.UpdateCommandUi();
    cEditable* moved = nullptr;
    ForEachHandle([&](cEditable& h) {
        if (h.surface == gSurfaces.playField) moved = &h;
        return !moved;
    });
    if (!moved) {
        state.SkipWithError("nothing to move");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        moved->MoveTargetBy(0, (step++ & 1) ? -40 : 40);
        frame.LevelChanged();
        frame.UpdateCommandUi();
    }
}
BENCHMARK(BM_OverviewAfterEdit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole overview drawn anew: the first drawing, and what a new display
// costs. An undo, which makes every object anew in the same places, costs
// what an edit does.
void BM_OverviewWhole(benchmark::State& state) {
    cEditorWindow window(5000, 500);
    COverviewPanel& overview = window.app->MainFrame().Overview();
    for (auto _ : state) {
        overview.Forget();
        overview.Refresh();
    }
}
BENCHMARK(BM_OverviewWhole)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The palette filled with every placeable definition of the shipped data
// and its picture.
void BM_PaletteBuild(benchmark::State& state) {
    Application();
    cShippedGame game;
    CObjectPalette palette;
    for (auto _ : state) palette.Rebuild();
    state.counters["definitions"] = static_cast<double>(NewObjectEntries().size());
}
BENCHMARK(BM_PaletteBuild)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The shipped tower level in the overview with the shipped pictures: drawn
// whole, and again after one of its objects moved.
void BM_OverviewShippedLevel(benchmark::State& state) {
    cShippedGame game;
    EndOnFailure(LoadLevelFile("tower.kql", 0));
    cLevelOverview overview;
    const bool whole = state.range(0) != 0;
    cGameObject* moved = nullptr;
    for (cList* node = gLists.structure; node && !moved; node = node->Next()) moved = static_cast<cGameObject*>(node);
    if (!moved) moved = static_cast<cGameObject*>(gLists.scenery1);
    overview.Update();
    int step = 0;
    for (auto _ : state) {
        if (whole) overview.Forget();
        else if (moved) moved->SetPosition(moved->x, moved->y + ((step++ & 1) ? -40 : 40));
        overview.Update();
    }
}
BENCHMARK(BM_OverviewShippedLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
