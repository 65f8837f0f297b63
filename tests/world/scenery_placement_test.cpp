/*
 * Checks that placed scenery joins the surface and list belonging to its type, that it loops its
 * frames, and that a cQuorvane animates and is lifted by rising water. The fixture defines the
 * types from text and names the bitmaps, so a test can collect an animation as a string of bitmap
 * names. Ticks moves the time on, and an UpdateList on the object's own list has to follow before
 * a new frame or position shows.
 */
#include "world/scenery.h"

#include "tests/world/world_fixture.h"
#include "world/quorvane.h"
#include "world/update_world.h"

namespace {

class SceneryTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* name : {"S1", "S2", "S3", "Q1", "Q2"}) AddBitmap(name, 40, 20);
        Define(
            "TYPE=BACKGROUND SCENERY 1;NAME=HILL;IMAGE=S1;DELAY=0.1;IMAGE=S2;DELAY=0.1;LABEL=WAVE;IMAGE=S3;DELAY=0.1;"
            "TYPE=GAME SCENERY 3;NAME=VINE;IMAGE=S1;DELAY=0.1;IMAGE=S2;DELAY=0.1;"
            "TYPE=QUORVANE;NAME=FIRST;IMAGE=Q1;DELAY=0.2;IMAGE=Q2;DELAY=0.2;"
            "TYPE=QUORVANE;NAME=SECOND;IMAGE=S3;");
    }
    static std::string Shown(const cGameObject* o) { return o->image ? o->image->bitmap->name : "-"; }
};

TEST_F(SceneryTest, SceneryLivesOnTheSurfaceAndListOfItsRow) {
    struct Case {
        const char* type;
        const char* name;
        cSurface* surface;
        cList** list;
    } cases[] = {
        {"BACKGROUND SCENERY 1", "HILL", back.get(), &gLists.background1},
        {"GAME SCENERY 3", "VINE", field.get(), &gLists.scenery3},
    };
    for (const Case& c : cases) {
        cGameObject* first = CreateScenery(100, 200, FindProperties(c.type, c.name));
        cGameObject* second = CreateScenery(300, 400, FindProperties(c.type, c.name));
        EXPECT_EQ(first->surface, c.surface) << c.type;
        EXPECT_EQ(first->Head(), c.list) << c.type;
        EXPECT_EQ(First<cGameObject>(*c.list), first) << c.type;  // appended
        EXPECT_EQ(NextOf(first), second) << c.type;
        EXPECT_EQ(second->x, 300);
        EXPECT_EQ(second->y, 400);
    }
}

TEST_F(SceneryTest, SceneryLoopsAllItsFramesOrItsLabel) {
    cGameObject* all = CreateScenery(100, 200, FindProperties("BACKGROUND SCENERY 1", "HILL"));
    // Built directly because CreateScenery takes no label. The constructor puts the object on the
    // background list itself, which is why the count at the end is 2.
    auto* wave = new cScenery(100, 200, FindProperties("BACKGROUND SCENERY 1", "HILL"), "WAVE");
    std::string seen = Shown(all), waved = Shown(wave);
    for (int i = 0; i < 6; ++i) {
        // Six ticks are one frame at DELAY=0.1, so every round moves exactly one image on; WAVE
        // holds a single frame and stays on S3.
        Ticks(6);
        UpdateList(gLists.background1);
        seen += Shown(all);
        waved += Shown(wave);
    }
    EXPECT_EQ(seen, "S1S2S3S1S2S3S1");
    EXPECT_EQ(waved, "S3S3S3S3S3S3S3");
    EXPECT_EQ(Count(gLists.background1), 2);
}

TEST_F(SceneryTest, TheQuorvaneRidesOnTheWaterLevel) {
    cQuorvane* q = CreateQuorvane();
    EXPECT_EQ(First<cQuorvane>(gLists.quorvane), q);
    EXPECT_EQ(q->type, FindProperties("QUORVANE", "FIRST"));
    EXPECT_EQ(q->x, kQuorvaneX);
    EXPECT_EQ(q->y, 0);
    const int below = q->y - q->bottom;  // how far the picture reaches below its position
    // The levels only rise, since each update has to lift the object from where the last one left
    // it; at 35, for example, y becomes 35 + below.
    for (int water : {0, 35, 36, 500, 1999}) {
        SetScroll(cFixed(water));
        Ticks(1);
        UpdateList(gLists.quorvane);
        ASSERT_EQ(First<cQuorvane>(gLists.quorvane), q);
        EXPECT_EQ(q->bottom, water);
        EXPECT_EQ(q->y, water + below);
        EXPECT_EQ(q->x, kQuorvaneX);
    }
}

TEST_F(SceneryTest, TheQuorvaneAnimatesAndStaysAboveTheWater) {
    cQuorvane* q = CreateQuorvane();
    q->SetPosition(kQuorvaneX, 300);
    std::string seen = Shown(q);
    for (int i = 0; i < 4; ++i) {
        Ticks(12);
        UpdateList(gLists.quorvane);
        seen += Shown(q);
    }
    EXPECT_EQ(seen, "Q1Q2Q1Q2Q1");
    EXPECT_EQ(q->y, 300);  // above the water nothing lifts it
}

TEST_F(SceneryTest, AGameWithoutAQuorvaneDefinitionCannotStart) {
    // SetUp has already defined two of them, so the definitions must be emptied first. The lookup
    // asks for the name "ALL", which otherwise yields the first one defined.
    ResetDefinitions();
    Define("TYPE=GAME SCENERY 3;NAME=VINE;IMAGE=S1;");
    EXPECT_FATAL(CreateQuorvane(), "Unable to find object \"QUORVANE\"/\"ALL\"");
    EXPECT_EQ(gLists.quorvane, nullptr);
}

}  // namespace
