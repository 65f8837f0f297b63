// One whole game through the play loop: two players enter in bubbles, the
// first one, steered by its keyboard keys, bursts its bubble, flies up with
// the jetpack and rises above the top of the level. Escape ends play.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "world/camera.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/surfaces.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "objects/text.h"
#include "platform/headless/block_text_raster.h"
#include "play/play_mode.h"
#include "services/game_clock.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/support/game_test.h"
#include "tests/support/shaft_game.h"
#include "world/bubble.h"
#include "world/player.h"

namespace {

constexpr int kEscape = 27;
// The first key set: arrows and right Ctrl.
constexpr uint8_t kUp = 200, kFire = 157;

// What the world looked like after one frame of the loop.
struct cFrameRecord {
    int frame = 0;
    bool won = false;
    int players = 0, bubbles = 0, panels = 0, panelParts = 0;
    int highestPlayer = 0;
    std::set<std::string> texts;        // the play field's info texts
    std::map<std::string, int> rowOf;   // and the world y each one stands at
};

int Count(const cList* first) {
    int n = 0;
    for (const cList* node = first; node; node = node->Next()) ++n;
    return n;
}

class WholeGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        running_ = this;
        gPlayMode.beforeFrame = [] { running_->Frame(); };
        game_.Start(TempDir());
        gPlayMode.seed = 1;  // the bubbles rise where they always do
    }
    void TearDown() override {
        game_.End();
        GameTest::TearDown();
    }

    // Runs before each pass of the loop: records what the previous frame
    // left, then moves the clock and the keys.
    void Frame() {
        if (frame > 0) Record();
        ++frame;
        machine.clock.AdvanceFrame();
        const uint32_t now = machine.clock.Milliseconds();
        // Frame 100: fire bursts the bubble. 104 and 107: Up twice within
        // 300 ms switches the jetpack on; held from 107 it flies up.
        if (frame == 100) machine.keyboard.Press(kFire, now);
        if (frame == 101) machine.keyboard.Release(kFire, now);
        if (frame == 104) machine.keyboard.Press(kUp, now);
        if (frame == 105) machine.keyboard.Release(kUp, now);
        if (frame == 107) machine.keyboard.Press(kUp, now);
        if (wonAt == 0 && gPlay.won) wonAt = frame - 1;
        if (wonAt && frame == wonAt + 30) machine.messageQueue.PostKey(kEscape);
        if (frame > 2000) machine.messageQueue.PostKey(kEscape);  // never hang
    }
    void Record() {
        cFrameRecord r;
        r.frame = frame;
        r.won = gPlay.won != 0;
        r.players = Count(gLists.player);
        r.bubbles = Count(gLists.bubble);
        r.panels = Count(gLists.score);
        r.panelParts = Count(gLists.leftTexts) + Count(gLists.rightTexts) + Count(gLists.leftIcons) +
                       Count(gLists.rightIcons);
        for (cList* node = gLists.player; node; node = node->Next())
            r.highestPlayer = std::max(r.highestPlayer, static_cast<cPlayer*>(node)->y);
        for (cList* node = gLists.infoText; node; node = node->Next())
            if (const char* text = static_cast<cText*>(node)->Text(); text && *text) {
                r.texts.insert(text);
                r.rowOf[text] = static_cast<cText*>(node)->y;
            }
        frames.push_back(r);
    }

    int frame = 0;
    int wonAt = 0;
    std::vector<cFrameRecord> frames;

private:
    static WholeGameTest* running_;
    cShaftGame game_;
};
WholeGameTest* WholeGameTest::running_ = nullptr;

}  // namespace

TEST_F(WholeGameTest, TheFirstPlayerAboveTheTopWinsAndTheTableStaysUntilEscape) {
    // The game begins one view below the top, so that the climb to the top
    // edge takes seconds rather than minutes.
    cResult<std::string> level = ReadLevelFileText(cShaftGame::kLevel);
    ASSERT_TRUE(Succeeded(level));
    ASSERT_TRUE(Succeeded(PlayLocalGame(std::move(*level), "shaft", kHighestScroll)));
    ASSERT_NE(wonAt, 0) << "nobody reached the top";
    ASSERT_GE(frames.size(), static_cast<size_t>(wonAt));
    const cFrameRecord& before = frames[static_cast<size_t>(wonAt - 2)];
    const cFrameRecord& winning = frames[static_cast<size_t>(wonAt - 1)];
    ASSERT_EQ(winning.frame, wonAt);

    // The frame before: both players and their panels are there, the winner
    // is a frame's flight below the top edge.
    EXPECT_FALSE(before.won);
    EXPECT_EQ(before.players, 2);
    EXPECT_EQ(before.panels, 2);
    EXPECT_GT(before.panelParts, 0);
    EXPECT_LT(before.highestPlayer, 20000);
    EXPECT_GE(before.highestPlayer, 20000 - 2);

    // The winning frame: players, bubbles and panels are gone, the table is up.
    EXPECT_TRUE(winning.won);
    EXPECT_EQ(winning.players, 0);
    EXPECT_EQ(winning.bubbles, 0);
    EXPECT_EQ(winning.panels, 0);
    EXPECT_EQ(winning.panelParts, 0);
    for (const char* header : {"Score", "Deaths", "Stuns", "Shots", "Hit %"})
        EXPECT_TRUE(winning.texts.count(header)) << header;
    for (const char* cell : {"Tavik", "Sorla", "Tav", "Sor"}) EXPECT_TRUE(winning.texts.count(cell)) << cell;
    // The winner scored nothing but the 100 points of the top, and heads
    // the table.
    EXPECT_TRUE(winning.texts.count("100"));
    EXPECT_EQ(winning.rowOf.at("100"), winning.rowOf.at("Tavik"));
    EXPECT_GT(winning.rowOf.at("Tavik"), winning.rowOf.at("Sorla"));

    // Escape, 30 frames on, ends play; the table stays on the play field.
    EXPECT_EQ(frame, wonAt + 30);
    EXPECT_EQ(gPlay.notPlaying, 1);
    EXPECT_EQ(gLists.player, nullptr);
    EXPECT_EQ(frames.back().texts, winning.texts);
}
