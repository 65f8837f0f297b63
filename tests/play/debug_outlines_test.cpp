/*
 * Draws the outlines of one object and reads single pixels back from the info surface. The fixture
 * parses a definition from text, and each test puts an object made from it into the structure list
 * before drawing. The pixel's colour index then tells which outline, if any, reached it.
 */
#include "play/debug_outlines.h"

#include <memory>

#include "defs/parse.h"
#include "defs/properties.h"
#include "display/display_device.h"
#include "display/surfaces.h"
#include "objects/displayable.h"
#include "objects/screen_surfaces.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "tests/support/game_test.h"

namespace {

class DebugOutlinesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Four different indices, none equal to the 254 fill, so a pixel shows what drew it.
        gDisplay.yellow = 11;
        gDisplay.grey = 12;
        gDisplay.white = 13;
        gDisplay.red = 14;
        info = std::make_unique<cInfoSurface>();
        field = std::make_unique<cGameSurface>(254);
        // Borrowed pointers: the fixture owns both surfaces, so TearDown resets gSurfaces before
        // they are destroyed.
        gSurfaces.info = info.get();
        gSurfaces.playField = field.get();
        info->ClearToColour(254);
        const std::string text = "TYPE=STRUCTURE; NAME=LEDGE; BOUNDING_BOX=-10,-5,10,0; SPOT=0,-3;";
        ASSERT_TRUE(Succeeded(ParseBuffer(text.data(), text.size(), "WATER.KQS", entries)));
        ASSERT_TRUE(Succeeded(LoadDefinitions(entries)));
    }
    void TearDown() override {
        // Frees the objects that the tests allocate and do not delete.
        cList::DeleteAll(gLists.structure);
        cList::DeleteAll(entries);
        gSurfaces = cSurfaces{};
        GameTest::TearDown();
    }
    // World y runs upward, rows downward: world y 50 is row 429.
    uint8_t At(int worldX, int worldY) const { return info->Target().Row(479 - worldY)[worldX]; }

    std::unique_ptr<cSurface> info, field;
    cList* entries = nullptr;
};

}  // namespace

TEST_F(DebugOutlinesTest, DrawsTheBoundingBoxShapesAndPosition) {
    auto* o = new cDisplayable(static_cast<cProperties*>(gDefinitions.list));
    o->surface = field.get();
    o->InsertLast(&gLists.structure);
    o->SetPosition(100, 50);
    DrawDebugOutlines();
    // The box runs from (x - 10, y + 5) to (x + 10, y), y measured downward.
    EXPECT_EQ(At(90, 55), gDisplay.yellow);
    EXPECT_EQ(At(110, 50), gDisplay.yellow);
    EXPECT_EQ(At(100, 53), gDisplay.grey);  // the spot, 3 rows up
    // Also on the box's lower edge, so red must cover yellow here.
    EXPECT_EQ(At(100, 50), gDisplay.red);
    EXPECT_EQ(At(99, 51), gDisplay.red);
    EXPECT_EQ(At(200, 200), 254);
}

TEST_F(DebugOutlinesTest, AHiddenAreaShowsNoOutlinesInTheEditor) {
    auto* o = new cDisplayable(static_cast<cProperties*>(gDefinitions.list));
    o->surface = field.get();
    o->InsertLast(&gLists.structure);
    o->SetPosition(100, 50);
    gPlay.notPlaying = 1;
    gSettings.gameArea = false;
    DrawDebugOutlines();
    // Still the fill from SetUp, where the test above finds red.
    EXPECT_EQ(At(100, 50), 254);
}
