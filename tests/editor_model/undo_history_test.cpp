#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/dialog_hooks.h"
#include "editor/model/edit_commands.h"
#include "editor/model/edit_transaction.h"
#include "editor/model/undo_history.h"
#include "editor/model/view_input.h"
#include "levels/level_file.h"
#include "tests/editor_model/editor_fixture.h"

namespace {

class UndoHistoryTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        host.onBeginEdit = [&] { history.BeginEdit(); };
        host.onEndEdit = [&](eEditAction action) { history.EndEdit(action); };
        autosave = (TempDir() / "autosave.kql").string();
    }

    // A level with one of each kind, and one object far above the view.
    void BuildLevel() {
        DeleteAllObjects();
        Cloud(50, 300);
        rock = Rock(100, 100);
        Rock(150, 9000);
        Rock(200, 200);
        lift = Lift(300, 100, {{300, 200}, {350, 300}});
        gun = Gun(400, 150);
        history.Clear();
    }
    static std::string LevelText() {
        char* buffer = nullptr;
        size_t size = 0;
        std::FILE* file = open_memstream(&buffer, &size);
        SaveLevel(file, 0);
        std::fclose(file);
        std::string text(buffer, size);
        std::free(buffer);
        return text;
    }
    // What play does to the level: written out, every object gone, read back.
    void PlayRoundTrip() {
        ASSERT_TRUE(Succeeded(SaveLevelFile(autosave.c_str(), 0)));
        DeleteAllObjects();
        ASSERT_TRUE(Succeeded(LoadLevelFile(autosave.c_str(), 0)));
    }
    // Moves by (dx, dy) in the window, after the 6 pixels that start the drag.
    void Drag(cWindowPoint from, int dx, int dy) {
        input.LeftButtonDown(from, false);
        input.MouseMove({from.x + 6, from.y}, true);
        input.MouseMove({from.x + 6 + dx, from.y + dy}, true);
        input.LeftButtonUp(false);
    }
    void ContextCommand(cWindowPoint at, int k) {
        host.menuChoice = kFirstContextCommand + k;
        input.RightButtonDown(at);
    }

    // Objects by place: a step put back makes every object anew.
    static cGameObject* FirstRockAt(int y) {
        for (cList* n = gLists.scenery1; n; n = n->Next())
            if (static_cast<cGameObject*>(n)->y == y) return static_cast<cGameObject*>(n);
        return nullptr;
    }

    cUndoHistory history;
    cViewInput input{view};
    cEditCommands commands{host};
    std::string autosave;
    // The level's objects, until a step is put back.
    cGameObject* rock = nullptr;
    cMovingStructure* lift = nullptr;
    cTurret* gun = nullptr;
};

TEST_F(UndoHistoryTest, EveryKindOfEditIsUndoneAndRedoneToTheByte) {
    struct Case {
        eEditAction action;
        std::function<void()> edit;
    } cases[] = {
        {eEditAction::Move, [&] { Drag(At(rock), 20, -30); }},
        {eEditAction::Move, [&] {  // the whole level, from afar too
             commands.SelectAll();
             Drag(At(rock), 0, -30);
         }},
        {eEditAction::Delete, [&] {
             HandleOf(rock)->selected = HandleOf(lift)->selected = 1;
             commands.Delete();
         }},
        {eEditAction::Cut, [&] {
             HandleOf(gun)->selected = 1;
             commands.Cut();
         }},
        {eEditAction::Paste, [&] {
             HandleOf(rock)->selected = HandleOf(lift)->selected = 1;
             commands.Copy();
             view.ScrollTo(0, 50);
             commands.Paste();
             view.ScrollTo(0, 0);
         }},
        {eEditAction::NewObject, [&] {
             host.BeginEdit();
             CreateObject(280, view.ScrollPosition() + 240, FindProperties("GAME SCENERY 1", "ROCK"), false);
             RebuildHandles();
             host.EndEdit(eEditAction::NewObject);
         }},
        {eEditAction::AddPoint, [&] { ContextCommand(At(lift), 0); }},
        {eEditAction::InsertPointAfter, [&] { ContextCommand(At(300, 200), 0); }},
        {eEditAction::InsertPointBefore, [&] { ContextCommand(At(350, 300), 1); }},
        {eEditAction::DeletePoint, [&] { ContextCommand(At(300, 200), 2); }},
        {eEditAction::Move, [&] { Drag(At(350, 300), 40, 10); }},  // a waypoint
        {eEditAction::TurretProperties, [&] {
             gDialogHooks.turretProperties = [](cTurret& t) {
                 t.armour = 77;
                 t.rotationEnd = cFixed(-32);
             };
             ContextCommand(At(gun), 0);
         }},
        {eEditAction::MovingStructureProperties, [&] {
             gDialogHooks.movingStructureProperties = [](cMovingStructure& m) { m.speed = 120; };
             ContextCommand(At(350, 300), 3);
         }},
    };
    for (const Case& c : cases) {
        const char* name = EditActionName(c.action);
        BuildLevel();
        const std::string before = LevelText();
        c.edit();
        const std::string after = LevelText();
        ASSERT_NE(after, before) << name;
        ASSERT_EQ(history.Count(), 1u) << name;
        EXPECT_EQ(history.UndoAction(), c.action) << name;
        history.Undo();
        EXPECT_EQ(LevelText(), before) << name;
        history.Redo();
        EXPECT_EQ(LevelText(), after) << name;
        // The steps hold no object: play reloads every one of them, and a
        // scroll away and back drops handles and makes new ones.
        PlayRoundTrip();
        history.Undo();
        EXPECT_EQ(LevelText(), before) << name;
        view.ScrollTo(0, 9000);
        view.ScrollTo(0, 0);
        PlayRoundTrip();
        history.Redo();
        EXPECT_EQ(LevelText(), after) << name;
        ResetDialogHooks();
    }
}

TEST_F(UndoHistoryTest, TheSelectionBeforeAnEditComesBackWithItsUndo) {
    BuildLevel();
    commands.SelectAll();
    const size_t selected = SelectedHandles().size();
    commands.Delete();
    EXPECT_EQ(gLists.scenery1, nullptr);
    view.ScrollTo(0, 5000);
    history.Undo();
    EXPECT_EQ(view.ScrollPosition(), 5000);  // the view stays where it is
    EXPECT_EQ(SelectedHandles().size(), selected);
    history.Redo();
    EXPECT_FALSE(AnySelected());
}

TEST_F(UndoHistoryTest, TheMovedObjectsAreSelectedAfterUndoAndRedo) {
    BuildLevel();
    cGameObject* other = Rock(250, 250);
    history.Clear();
    HandleOf(other)->selected = 1;
    Drag(At(rock), 10, 0);  // a press on an unselected handle: only it moves
    history.Undo();
    ASSERT_EQ(SelectedHandles().size(), 1u);
    EXPECT_EQ(SelectedHandles()[0]->object->x, 100);
    history.Redo();
    ASSERT_EQ(SelectedHandles().size(), 1u);
    EXPECT_EQ(SelectedHandles()[0]->object->x, 110);
}

TEST_F(UndoHistoryTest, AnEditThatChangesNothingIsNoStep) {
    BuildLevel();
    cGameObject* vine = Place("GAME SCENERY 2", "VINE", 200, 150);
    HandleOf(vine)->MoveTargetBy(25 - vine->left, 0);
    history.Clear();
    HandleOf(vine)->selected = 1;
    Drag(At(vine), -20, 0);  // refused at the margin
    gDialogHooks.turretProperties = [](cTurret&) {};  // cancelled
    ContextCommand(At(gun), 0);
    DeselectAll();
    commands.Delete();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(host.Saw("end Move"));
    EXPECT_TRUE(host.Saw("end Turret Properties"));
}

TEST_F(UndoHistoryTest, ANewEditDropsTheUndoneStepsAndTheSavedPointIsKept) {
    BuildLevel();
    const std::string saved = LevelText();
    Drag(At(rock), 10, 0);
    Drag(At(rock), 10, 0);
    EXPECT_FALSE(history.IsClean());
    history.Undo();
    history.Undo();
    EXPECT_TRUE(history.IsClean());
    EXPECT_EQ(LevelText(), saved);
    history.Redo();
    history.SetClean();
    history.Undo();
    EXPECT_FALSE(history.IsClean());
    ContextCommand(At(300, 100), 0);  // the saved point is among the undone steps: gone for good
    EXPECT_EQ(history.Count(), 1u);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoAction(), eEditAction::AddPoint);
    history.Undo();
    EXPECT_FALSE(history.IsClean());
    EXPECT_EQ(LevelText(), saved);
}

TEST_F(UndoHistoryTest, AHistoryWithALimitForgetsTheOldestSteps) {
    cUndoHistory limited(2);
    host.onBeginEdit = [&] { limited.BeginEdit(); };
    host.onEndEdit = [&](eEditAction action) { limited.EndEdit(action); };
    BuildLevel();
    limited.Clear();
    for (int i = 0; i < 3; ++i) Drag(At(rock), 10, 0);
    EXPECT_EQ(limited.Count(), 2u);
    limited.Undo();
    limited.Undo();
    EXPECT_FALSE(limited.CanUndo());
    // One move stays: its step was forgotten. (Undo made every object anew.)
    EXPECT_EQ(FirstRockAt(100)->x, 110);
    EXPECT_FALSE(limited.IsClean());
}

TEST_F(UndoHistoryTest, SnapshotsOfOneLevelShareAllButWhatAnEditChanged) {
    for (int i = 0; i < 1000; ++i) CreateObject(40 + i % 480, i * 19, FindProperties("GAME SCENERY 1", "ROCK"), false);
    Settle();
    cSnapshotStore store;
    const cLevelSnapshot first = store.Take();
    const cLevelSnapshot again = store.Take();
    EXPECT_TRUE(first.SameLevel(again));
    EXPECT_EQ(first.LineCount(), 1001u);
    EXPECT_EQ(store.LiveLines(), 1001u);
    const size_t chunks = store.LiveChunks();
    // A moved object: one new line in one new chunk.
    cGameObject* rock = static_cast<cGameObject*>(gLists.scenery1);
    HandleOf(rock)->selected = 1;
    MoveSelection(0, 0, 1, 0);
    const cLevelSnapshot moved = store.Take();
    EXPECT_FALSE(moved.SameLevel(first));
    EXPECT_EQ(store.LiveLines(), 1002u);
    EXPECT_EQ(store.LiveChunks(), chunks + 1);
    // A new object in the middle of the file disturbs only the chunk it
    // lands in (which it may cut in two).
    cGameObject* added = CreateObject(300, 120, FindProperties("GAME SCENERY 1", "ROCK"), false);
    added->InsertAfter(rock->Next()->Next());
    auto grown = std::make_unique<cLevelSnapshot>(store.Take());
    EXPECT_EQ(grown->LineCount(), 1002u);
    EXPECT_EQ(store.LiveLines(), 1003u);
    EXPECT_LE(store.LiveChunks(), chunks + 3);
    // Lines no snapshot holds any more go.
    grown.reset();
    EXPECT_EQ(store.LiveLines(), 1002u);
}

}  // namespace

// An edit's bracket closes with its scope however the scope is left, once,
// and carries the action it was opened with.
TEST_F(UndoHistoryTest, AnEditTransactionEndsOnceWithItsScope) {
    BuildLevel();
    auto deleteRock = [&](bool leaveEarly) {
        cEditTransaction edit(host, eEditAction::Delete);
        rock->editorHandle->selected = 1;
        DeleteSelection();
        if (leaveEarly) return;
        edit.End();
    };
    deleteRock(true);
    EXPECT_EQ(host.Count("begin"), 1);
    EXPECT_EQ(host.Count("end Delete"), 1);
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.UndoAction(), eEditAction::Delete);
    {
        cEditTransaction first(host, eEditAction::Paste);
        cEditTransaction moved(std::move(first));
        moved.End();
    }
    EXPECT_EQ(host.Count("begin"), 2);
    EXPECT_EQ(host.Count("end Paste"), 1);
}
