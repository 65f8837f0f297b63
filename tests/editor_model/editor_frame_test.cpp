/*
 * Runs the editor model inside the real frame and play loop, with a window display and assets
 * loaded from a fixture folder. One test draws a frame and reads back pixels of the grid and a
 * handle. The other plays the level from the editor, which deletes and reloads every object, and
 * checks that undo and redo still work. Levels are compared as snapshot text, because object
 * pointers do not outlive such a reload.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/fixed.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "editor/model/editor_model.h"
#include "editor/model/handle_set.h"
#include "editor/model/level_view.h"
#include "editor/model/undo_history.h"
#include "levels/level_file.h"
#include "play/play_mode.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "tests/support/fixture_data.h"
#include "tests/support/game_test.h"
#include "world/camera.h"
#include "world/game_object.h"
#include "world/type_table.h"

namespace {

// The editor inside the program's own frame: a window display with the
// assets of the tests' data folder.
class EditorFrameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previous_ = std::filesystem::current_path();
        WriteFixtureDataFolder(TempDir());
        // Appended after the fixture folder is written and before the assets load, so
        // FindProperties can find ROCK.
        std::ofstream(TempDir() / "WATER.KQS", std::ios::app) << "TYPE=GAME SCENERY 1; NAME=ROCK; IMAGE=DOT;\n";
        std::filesystem::current_path(TempDir());
        gSound.soundOff = 1;
        gSettings.playerSelected.fill(false);
        gPlay.windowed = 1;
        ASSERT_TRUE(Succeeded(OpenWindowDisplay()));
        ASSERT_TRUE(Succeeded(LoadGameAssets()));
        StartLevel();
        InstallEditorModel();
    }
    // Undoes SetUp in reverse order; resetting gPlayMode also drops the frame hook and seed that
    // PlayFromHere sets.
    void TearDown() override {
        UninstallEditorModel();
        EndLevel();
        FreeGameAssets();
        CloseDisplay();
        gPlayMode = cPlayMode{};
        std::filesystem::current_path(previous_);
        GameTest::TearDown();
    }
    cGameObject* Rock(int x, int y) {
        cGameObject* o = CreateObject(x, y, FindProperties("GAME SCENERY 1", "ROCK"), false);
        // Gives the new object its editorHandle, which the tests use straight away.
        RebuildHandles();
        return o;
    }
    // The picture's pixel at a play-field point.
    uint8_t PictureAt(int x, int y) const {
        const int s = gSurfaces.playField->ScrollPosition();
        // Level y grows upwards and frame rows grow downwards. At scroll 1000, y = 1100 is row
        // kPictureHeight - 101; x is shifted past the side panel.
        return machine.display.LastFrame().Row(kPictureHeight - 1 - (y - s))[kSidePanelWidth + x];
    }
    static std::string LevelText() {
        // A new store on each call, so the text reflects the level as it is now.
        cSnapshotStore store;
        return store.Take().Text();
    }
    // Play From Here, as the editor runs it: the level saved, played in the
    // view until Escape, every object deleted and loaded back.
    void PlayFromHere() {
        const int scroll = gSurfaces.playField->ScrollPosition();
        const std::string autosave = (TempDir() / "autosave.kql").string();
        ASSERT_TRUE(Succeeded(SaveLevelFile(autosave.c_str(), 0)));
        // Queued before play begins, because PlayLocalGame returns only when play has ended.
        machine.messageQueue.PostKey(27);  // one step, then Escape
        static platform::VirtualClock* clock = nullptr;
        // The lambda can use a static without capturing it. It is assigned on each call, so it
        // follows the current test's machine.
        clock = &machine.clock;
        gPlayMode.beforeFrame = [] { clock->AdvanceFrame(); };
        gPlayMode.seed = 1;
        cResult<std::string> level = ReadLevelFileText(autosave.c_str());
        ASSERT_TRUE(Succeeded(level));
        ASSERT_TRUE(Succeeded(PlayLocalGame(std::move(*level), "autosave", scroll)));
        gPlayMode.beforeFrame = nullptr;
        // From here on, object and handle pointers taken earlier are dead; callers must look them
        // up again.
        EndLevel();
        StartLevel();
        ASSERT_TRUE(Succeeded(LoadLevelFile(autosave.c_str(), 0)));
        // The scroll position is put back before the handles are rebuilt for the reloaded objects.
        SetScroll(cFixed(scroll));
        RebuildHandles();
    }

private:
    std::filesystem::path previous_;
};

TEST_F(EditorFrameTest, TheFrameShowsTheGridAndTheHandles) {
    SetScroll(cFixed(1000));
    cGameObject* rock = Rock(100, 1100);
    rock->editorHandle->selected = 1;
    gSettings.grid = true;
    RenderFrame();
    EXPECT_EQ(PictureAt(100, 1100), gDisplay.green);
    EXPECT_EQ(PictureAt(102, 1098), gDisplay.green);
    EXPECT_EQ(PictureAt(300, 1020), gDisplay.grey);
    EXPECT_EQ(PictureAt(20, 1301), gDisplay.grey);
}

TEST_F(EditorFrameTest, AStepSurvivesPlayFromHere) {
    cGameObject* rock = Rock(100, 100);
    Rock(200, 200);
    cUndoHistory history;
    const std::string before = LevelText();
    rock->editorHandle->selected = 1;
    // Still points at the handle when PlayFromHere deletes the objects; it must be null
    // afterwards.
    gHandles.dragged = rock->editorHandle;
    history.BeginEdit();
    MoveSelection(0, 0, 30, 40);
    history.EndEdit(eEditAction::Move);
    const std::string after = LevelText();
    PlayFromHere();
    EXPECT_EQ(gPlay.notPlaying, 1);
    EXPECT_EQ(gHandles.dragged, nullptr);
    EXPECT_EQ(LevelText(), after);
    // The rock this step moved has been deleted and reloaded, so undo cannot rely on its old
    // address.
    history.Undo();
    EXPECT_EQ(LevelText(), before);
    PlayFromHere();
    history.Redo();
    EXPECT_EQ(LevelText(), after);
    // The moved rock comes back selected.
    ASSERT_NE(gEditorHooks.handles, nullptr);
    // The reload made new handles, so the selection seen here comes from Redo.
    EXPECT_TRUE(AnySelected());
}

}  // namespace
