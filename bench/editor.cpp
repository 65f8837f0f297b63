// The editor on a level of many objects: one mouse move of a dragged
// selection as the view shows it, the handles following the view, and the
// memory an undo history of a hundred steps keeps.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/editor_levels.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "editor/model/editor_model.h"
#include "editor/model/handle_set.h"
#include "editor/model/rubber_band.h"
#include "editor/model/undo_history.h"
#include "levels/level_file.h"
#include "platform/headless/headless.h"
#include "play/play_mode.h"
#include "play/play_reset.h"
#include "services/play_state.h"
#include "services/report.h"
#include "sound/sound.h"
#include "tests/support/fixture_data.h"
#include "world/camera.h"
#include "world/game_object.h"
#include "world/type_table.h"

namespace {

// The editor as the program shows it: a window display, the assets of the
// tests' data folder, the editor's hooks. The level holds `near` objects
// in and around the view at the bottom of the level and the rest spread
// far above it.
struct cEditorScene {
    platform::HeadlessMachine machine;
    std::filesystem::path folder;

    cEditorScene(int objects, int near) {
        machine.Install();
        ResetPlayFloor();
        char pattern[] = "/tmp/kqbench-XXXXXX";
        folder = mkdtemp(pattern);
        WriteFixtureDataFolder(folder);
        std::ofstream(folder / "WATER.KQS", std::ios::app) << kEditorBenchDefinitions;
        std::filesystem::current_path(folder);
        gSound.soundOff = 1;
        gPlay.windowed = 1;
        gPlay.notPlaying = 1;
        EndOnFailure(OpenWindowDisplay());
        EndOnFailure(LoadGameAssets());
        StartLevel();
        InstallEditorModel();
        std::string level = EditorBenchLevel(objects, near);
        std::FILE* file = fmemopen(level.data(), level.size(), "r");
        EndOnFailure(LoadLevel(file, "bench.kql", 0));
        std::fclose(file);
        RenderFrame();
    }
    ~cEditorScene() {
        UninstallEditorModel();
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        ResetPlayFloor();
        std::filesystem::current_path("/tmp");
        std::filesystem::remove_all(folder);
        platform::gMachine = platform::Machine{};
    }
};

void MinAndMedian(benchmark::internal::Benchmark* b) {
    b->Repetitions(10)->ReportAggregatesOnly(true)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

// Every object in the view selected, as a rubber band over the whole
// picture selects it, then dragged sideways a pixel at a time.
void BM_DragSelectionMouseMove(benchmark::State& state) {
    cEditorScene scene(5000, static_cast<int>(state.range(0)));
    BeginRubberBand(0, 0);
    ExtendRubberBand(559, 479);
    EndRubberBand();
    int selected = 0;
    ForEachHandle([&](cEditable& h) {
        selected += h.selected;
        return true;
    });
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ & 1) ? -1 : 1;
        MoveSelection(dx, 0, dx, 0);
        RebuildHandles();
        RenderFrame();
    }
    state.counters["selected"] = selected;
}
BENCHMARK(BM_DragSelectionMouseMove)->Arg(500)->Unit(benchmark::kMicrosecond)->Apply(MinAndMedian);

// The same number of objects near the view in a small and in a large
// level: the handles follow the active lists, not the level.
void BM_RebuildHandles(benchmark::State& state) {
    cEditorScene scene(static_cast<int>(state.range(0)), 200);
    int handles = 0;
    ForEachHandle([&](cEditable&) {
        ++handles;
        return true;
    });
    for (auto _ : state) RebuildHandles();
    state.counters["handles"] = handles;
}
BENCHMARK(BM_RebuildHandles)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Apply(MinAndMedian);

// A scroll step of the view with the handles following it (SetScroll runs
// the activation pass).
void BM_ScrollStepWithHandles(benchmark::State& state) {
    cEditorScene scene(static_cast<int>(state.range(0)), 200);
    int step = 0;
    for (auto _ : state) {
        SetScroll(cFixed((step++ & 1) ? 20 : 0));
        RebuildHandles();
    }
}
BENCHMARK(BM_ScrollStepWithHandles)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Apply(MinAndMedian);

size_t HeapInUse() { return mallinfo2().uordblks; }

// A hundred edits of a 5000-object level, each one step: mostly single
// objects moved here and there in the file, every tenth a deletion and
// every tenth a new object. Reports the heap the history holds, and what
// the same steps would take as two plain texts each.
void BM_UndoHistoryOf100Steps(benchmark::State& state) {
    cEditorScene scene(5000, 200);
    size_t held = 0, first = 0, plain = 0, textSize = 0, steps = 0;
    for (auto _ : state) {
        const size_t heapBefore = HeapInUse();
        auto history = std::make_unique<cUndoHistory>();
        history->Clear();
        for (int step = 0; step < 100; ++step) {
            // Any object of the level, selected as Select All would.
            int target = (step * 2654435761u) % 4800, index = 0;
            cGameObject* object = nullptr;
            for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName && !object; ++row) {
                if (row->shared) continue;
                for (cList** list : {row->belowViewList, row->activeList, row->aboveViewList})
                    for (cList* n = *list; n && !object; n = n->Next())
                        if (index++ == target) object = static_cast<cGameObject*>(n);
            }
            DeselectAll();
            if (!object->editorHandle) object->CreateEditable(0);
            object->editorHandle->selected = 1;
            history->BeginEdit();
            if (step % 10 == 3) {
                DeleteSelection();
            } else if (step % 10 == 7) {
                CreateObject(280, 240, FindProperties("GAME SCENERY 1", "ROCK"), false);
                RebuildHandles();
            } else {
                MoveSelection(1, 2, 1, 2);
            }
            history->EndEdit(eEditAction::Move);
            if (step == 0) first = HeapInUse() - heapBefore;
        }
        steps = history->Count();
        if (steps) textSize = history->Step(steps - 1).after.Text().size();
        held = HeapInUse() - heapBefore;
        plain = 2 * steps * textSize;
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["history_bytes"] = static_cast<double>(held);
    // The first step holds the level itself once; each further one only
    // what it changed and its list of chunks.
    state.counters["first_step_bytes"] = static_cast<double>(first);
    state.counters["further_bytes_per_step"] =
        static_cast<double>(held - first) / static_cast<double>(std::max<size_t>(steps, 2) - 1);
    state.counters["level_text_bytes"] = static_cast<double>(textSize);
    state.counters["plain_texts_bytes"] = static_cast<double>(plain);
}
BENCHMARK(BM_UndoHistoryOf100Steps)->Unit(benchmark::kMillisecond)->Iterations(3);

// What one edit costs the history on a 5000-object level (a snapshot
// before and after), and what putting a step back and again costs (the
// whole level reloaded each time).
void BM_RecordOneStep(benchmark::State& state) {
    cEditorScene scene(5000, 200);
    cUndoHistory history;
    cEditable* h = static_cast<cEditable*>(gEditorHooks.handles);
    h->selected = 1;
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ & 1) ? -1 : 1;
        history.BeginEdit();
        MoveSelection(dx, 0, dx, 0);
        history.EndEdit(eEditAction::Move);
    }
}
BENCHMARK(BM_RecordOneStep)->Unit(benchmark::kMillisecond)->Apply(MinAndMedian);

void BM_UndoAndRedo(benchmark::State& state) {
    cEditorScene scene(5000, 200);
    cUndoHistory history;
    static_cast<cEditable*>(gEditorHooks.handles)->selected = 1;
    history.BeginEdit();
    MoveSelection(1, 0, 1, 0);
    history.EndEdit(eEditAction::Move);
    for (auto _ : state) {
        history.Undo();
        history.Redo();
    }
}
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMillisecond)->Apply(MinAndMedian);

}  // namespace
