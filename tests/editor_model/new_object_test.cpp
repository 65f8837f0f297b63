/*
 * Checks which definitions the editor offers for placing and what placing one does: where the
 * object lands, which layer is redrawn and whether the handles are rebuilt. The definitions are
 * made in SetUp, and a counting function takes the place of the editor's rebuild hook. Tests look
 * a definition up by type and name and hand it to PlaceNewObject.
 */
#include "editor/model/new_object.h"

#include <string>
#include <vector>

#include "services/editor_hooks.h"
#include "tests/world/world_fixture.h"

namespace {

int gRebuilds = 0;
void CountRebuild() { ++gRebuilds; }

class NewObjectTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ResetNewObjectChoice();
        gRebuilds = 0;
        gEditorHooks.rebuildHandles = CountRebuild;
        // LEDGE carries a link to MOSS at spot 10, 20, and MOSS also has a definition of its own.
        // The two clouds share a name once it is in capitals, so their types decide the order in
        // the list.
        Define(
            "TYPE=STRUCTURE;NAME=LEDGE;LINE=-20,0,20,0;"
            "LINKTO=100;TYPE=GAME SCENERY 2;NAME=MOSS;SPOT=10,20;OCCURENCE=1000;"
            "TYPE=BULLET;NAME=SHOT;"
            "TYPE=GAME SCENERY 2;NAME=MOSS;"
            "TYPE=BACKGROUND SCENERY 1;NAME=CLOUD;"
            "TYPE=GAME SCENERY 1;NAME=cloud;");
    }
    void TearDown() override {
        // The hooks are global: without this the counting function would stay in place after the
        // test.
        ResetEditorHooks();
        WorldTest::TearDown();
    }
    static bool AllDirty(const cSurface& surface) {
        for (int row = 0; row < surface.TilesDown(); ++row)
            for (int column = 0; column < surface.TilesAcross(); ++column)
                if (!surface.IsTileDirty(column, row)) return false;
        return true;
    }
};

TEST_F(NewObjectTest, ListsEveryPlaceableDefinitionSortedByNameThenType) {
    std::vector<std::string> texts;
    for (const cNewObjectEntry& entry : NewObjectEntries()) {
        texts.push_back(entry.text);
        EXPECT_EQ(entry.text, entry.definition->name + " (" + entry.definition->type + ")");
    }
    // The bullet has no row in the type table and cannot be placed.
    EXPECT_EQ(texts, (std::vector<std::string>{"CLOUD (BACKGROUND SCENERY 1)", "CLOUD (GAME SCENERY 1)",
                                               "LEDGE (STRUCTURE)", "MOSS (GAME SCENERY 2)"}));
}

TEST_F(NewObjectTest, PlacesAtTheMiddleOfItsLayersViewAndRedrawsThatLayer) {
    SetScroll(cFixed(5000));
    // Were both scrolls equal, the check of y below could not tell which layer's scroll had been
    // used.
    ASSERT_NE(back->ScrollPosition(), field->ScrollPosition());  // the background scrolls slower
    struct Case {
        const char* type;
        const char* name;
        cSurface* layer;
        cSurface* other;
    } cases[] = {
        {"STRUCTURE", "LEDGE", field.get(), back.get()},
        {"BACKGROUND SCENERY 1", "CLOUD", back.get(), field.get()},
    };
    for (const Case& c : cases) {
        // Both layers start without dirty tiles, so any found afterwards come from this placement:
        // all of its own layer's and none of the other's.
        field->ClearDirty();
        back->ClearDirty();
        const int rebuilds = gRebuilds;
        cGameObject* object = PlaceNewObject(*FindProperties(c.type, c.name), false);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->x, kNewObjectX) << c.name;
        EXPECT_EQ(object->y, c.layer->ScrollPosition() + kNewObjectRise) << c.name;
        EXPECT_EQ(object->surface, c.layer) << c.name;
        EXPECT_EQ(gRebuilds, rebuilds + 1) << c.name;
        EXPECT_TRUE(AllDirty(*c.layer)) << c.name;
        EXPECT_FALSE(c.other->AnyDirty()) << c.name;
    }
}

TEST_F(NewObjectTest, LinkedObjectsComeOnlyWhenAskedFor) {
    cProperties& ledge = *FindProperties("STRUCTURE", "LEDGE");
    PlaceNewObject(ledge, false);
    EXPECT_EQ(Count(gLists.structure), 1);
    EXPECT_EQ(gLists.scenery2, nullptr);

    PlaceNewObject(ledge, true);
    EXPECT_EQ(Count(gLists.structure), 2);
    ASSERT_EQ(Count(gLists.scenery2), 1);
    const auto* moss = static_cast<const cGameObject*>(gLists.scenery2);
    EXPECT_EQ(moss->x, kNewObjectX + 10);
    // The spot's y counts downwards and the level's upwards, so 20 is taken off. The scroll is 0
    // here and adds nothing.
    EXPECT_EQ(moss->y, kNewObjectRise - 20);
}

TEST_F(NewObjectTest, WithoutAnEditorThePlacementStillWorks) {
    // Takes out the hook that SetUp put in, so placing has to do without it and the count stays at
    // 0.
    ResetEditorHooks();
    EXPECT_NE(PlaceNewObject(*FindProperties("GAME SCENERY 2", "MOSS"), false), nullptr);
    EXPECT_EQ(gRebuilds, 0);
}

}  // namespace
