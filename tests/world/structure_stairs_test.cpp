/*
 * Checks that a stairs definition yields a cStairs in gLists.stairs whose picture keeps cycling
 * through all its frames, whatever label they stand under.
 */
#include "world/stairs.h"

#include <string>

#include "tests/world/world_fixture.h"

namespace {

class StairsTest : public WorldTest {};

TEST_F(StairsTest, StairsWaitInTheStairsListShowingAllTheirFrames) {
    AddBitmap("RUNG1", 8, 40);
    AddBitmap("RUNG2", 8, 40);
    Define("TYPE=STAIRS;NAME=LADDER;IMAGE=RUNG1;DELAY=0.2;LABEL=WET;IMAGE=RUNG2;DELAY=0.2;");
    cGameObject* ladder = CreateObject(280, 300, FindProperties("STAIRS", "LADDER"), false);
    EXPECT_EQ(ladder->Head(), &gLists.stairs);
    EXPECT_NE(dynamic_cast<cStairs*>(ladder), nullptr);
    EXPECT_EQ(ladder->x, 280);
    EXPECT_EQ(ladder->y, 300);
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        shown += ladder->image ? ladder->image->bitmap->name.back() : '-';
        // 13 ticks of 16 ms are 208 ms, just past the 0.2 s delay, so each pass sees the next
        // frame.
        Ticks(13);
        EXPECT_EQ(ladder->Update(), 1);
    }
    EXPECT_EQ(shown, "1212");
    EXPECT_EQ(ladder->top, 320);  // the picture's box: origin at its centre
}

}  // namespace
