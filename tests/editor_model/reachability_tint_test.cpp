#include "editor/model/reachability_tint.h"

#include <memory>

#include "display/display_device.h"
#include "display/surfaces.h"
#include "editor/model/editor_model.h"
#include "editor/model/handle_set.h"
#include "objects/screen_surfaces.h"
#include "services/editor_hooks.h"
#include "tests/world/character_fixture.h"
#include "world/activation.h"

namespace {

// A shelf is a plank 101 by 20 pixels whose top left corner is its
// position, with its platform line along the top. HERO of the character
// fixture jumps 63 pixels up: from the shelf at 400 the one at 464 is out
// of reach, the one at 430 is not. A lamp stands on what it is put on.
constexpr const char* kLevelParts =
    "TYPE=STRUCTURE;NAME=FLOOR;LINE=0,0,200,0;"
    "TYPE=STRUCTURE;NAME=SHELF;LINE=0,0,100,0;IMAGE=PLANK;ORIGIN=L0,T0;"
    "TYPE=GAME SCENERY 3;NAME=LAMP;BOUNDING_BOX=-5,-10,5,0;";

constexpr int kHighX = 300, kHighY = 464;  // out of reach
constexpr int kHighLeft = 300, kHighTop = 464, kHighRight = 400, kHighBottom = 445;

class ReachabilityTintTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        AddBitmap("PLANK", 101, 20);
        Define(kLevelParts);
        SetScroll(cFixed(0));
        InstallEditorModel();
        info = std::make_unique<cInfoSurface>();
        gSurfaces.info = info.get();
        gDisplay.green = 1;
        gDisplay.red = 2;
        gDisplay.white = 3;
        gDisplay.grey = 4;
        gDisplay.lightBlue = 5;
        // The floor in the lowest screen and a shelf one jump up from it.
        Place("STRUCTURE", "FLOOR", 100, 340);
        Place("STRUCTURE", "SHELF", 200, 400);
    }
    void TearDown() override {
        UninstallEditorModel();
        gSurfaces.info = nullptr;
        info.reset();
        CharacterTest::TearDown();
    }
    cGameObject* Place(const char* type, const char* name, int x, int y) {
        cGameObject* o = CreateObject(x, y, FindProperties(type, name), false);
        ActivationPass();
        RebuildHandles();
        return o;
    }
    // The overlay as the frame draws it while the editor is shown, without
    // the debug outlines.
    void DrawOverlay() {
        info->ClearToColour(0);
        gEditorHooks.drawGrid();
        gEditorHooks.drawHandles();
    }
    uint8_t At(int x, int y) const {
        const int row = info->Height() + gSurfaces.playField->ScrollPosition() - y - 1;
        return info->Target().Row(row)[x];
    }
    // Red pixels on the info surface, and those outside the rectangle.
    struct cRedCount {
        int all = 0, outside = 0;
    };
    cRedCount Red(int left, int top, int right, int bottom) const {
        cRedCount n;
        const int s = gSurfaces.playField->ScrollPosition();
        for (int row = 0; row < info->Height(); ++row)
            for (int x = 0; x < info->Width(); ++x) {
                if (info->Target().Row(row)[x] != gDisplay.red) continue;
                const int y = info->Height() + s - row - 1;
                ++n.all;
                n.outside += x < left || x > right || y < bottom || y > top;
            }
        return n;
    }
    cRedCount Red() const { return Red(0, -1, -1, 0); }

    std::unique_ptr<cSurface> info;
};

TEST_F(ReachabilityTintTest, TintsThePlatformOutOfReachAloneAndNothingWhileOff) {
    Place("STRUCTURE", "SHELF", kHighX, kHighY);
    DrawOverlay();
    EXPECT_EQ(Red().all, 0);
    EXPECT_TRUE(gReachabilityTint.Marks().empty());

    gReachabilityTint.SetOn(true);
    const cReachability& last = gReachabilityTint.Last();
    EXPECT_TRUE(last.checked);
    EXPECT_EQ(last.platforms, 3);
    EXPECT_EQ(last.unreachablePlatforms, 1);
    EXPECT_TRUE(last.unreachable.empty());
    ASSERT_EQ(gReachabilityTint.Marks().size(), 1u);
    const cReachabilityMark& mark = gReachabilityTint.Marks()[0];
    EXPECT_TRUE(mark.platform);
    EXPECT_EQ(mark.left, kHighLeft);
    EXPECT_EQ(mark.top, kHighTop);
    EXPECT_EQ(mark.right, kHighRight);
    EXPECT_EQ(mark.bottom, kHighBottom);

    DrawOverlay();
    const cRedCount red = Red(kHighLeft, kHighTop, kHighRight, kHighBottom);
    EXPECT_GT(red.all, 2 * (100 + 19) * 2) << "a double outline and a hatch";
    EXPECT_EQ(red.outside, 0);
    for (auto [x, y] : {std::pair{kHighRight, kHighTop}, {kHighRight, kHighBottom}, {kHighLeft, kHighBottom},
                        {kHighLeft + 1, kHighBottom + 1}})
        EXPECT_EQ(At(x, y), gDisplay.red) << x << "," << y;
    // A hatch, not a fill: x + y a multiple of 6 inside.
    EXPECT_EQ(At(306, 450), gDisplay.red);
    EXPECT_EQ(At(307, 451), 0);

    // A layer the editor hides shows no tint; switched off, none at all.
    gSettings.gameArea = false;
    DrawOverlay();
    EXPECT_EQ(Red().all, 0);
    gSettings.gameArea = true;
    gReachabilityTint.SetOn(false);
    DrawOverlay();
    EXPECT_EQ(Red().all, 0);
    EXPECT_TRUE(gReachabilityTint.Marks().empty());
}

TEST_F(ReachabilityTintTest, MarksAnObjectOnAPlatformOutOfReachBetweenTheGridAndTheHandles) {
    Place("STRUCTURE", "SHELF", kHighX, kHighY);
    Place("GAME SCENERY 3", "LAMP", 350, kHighY);  // 345 to 355, 464 to 474
    gSettings.grid = true;
    gReachabilityTint.SetOn(true);
    EXPECT_EQ(gReachabilityTint.Last().unreachableObjects, 1);
    ASSERT_EQ(gReachabilityTint.Marks().size(), 2u);
    DrawOverlay();
    EXPECT_EQ(Red(kHighLeft, 474, kHighRight, kHighBottom).outside, 0);
    // The lamp: outlined and crossed corner to corner.
    EXPECT_EQ(At(345, 474), gDisplay.red);
    EXPECT_EQ(At(350, 469), gDisplay.red);
    EXPECT_EQ(At(347, 472), gDisplay.red);
    EXPECT_EQ(At(347, 466), gDisplay.red);
    EXPECT_EQ(At(346, 469), 0);
    // The grid line at 450 runs on under the hatch, and the shelf's handle
    // lies over the tint's outline.
    EXPECT_EQ(At(306, 450), gDisplay.red);
    EXPECT_EQ(At(307, 450), gDisplay.grey);
    EXPECT_EQ(At(kHighX + 2, kHighY), gDisplay.green);
    EXPECT_EQ(At(kHighX, kHighY + 2), gDisplay.green);
}

TEST_F(ReachabilityTintTest, FollowsAnEditWhenRefreshedAndOutlivesADeletedPlatform) {
    cGameObject* high = Place("STRUCTURE", "SHELF", kHighX, kHighY);
    gReachabilityTint.SetOn(true);
    ASSERT_EQ(gReachabilityTint.Marks().size(), 1u);

    // Moved within reach: the old answer stands until the editor refreshes.
    high->SetPosition(kHighX, 430);
    DrawOverlay();
    EXPECT_EQ(Red(kHighLeft, kHighTop, kHighRight, kHighBottom).outside, 0);
    EXPECT_GT(Red().all, 0);
    gReachabilityTint.Refresh();
    EXPECT_TRUE(gReachabilityTint.Marks().empty());
    DrawOverlay();
    EXPECT_EQ(Red().all, 0);

    // Back out of reach, then deleted before the next refresh: the mark is
    // the platform's rectangle, not the platform.
    high->SetPosition(kHighX, kHighY);
    gReachabilityTint.Refresh();
    ASSERT_EQ(gReachabilityTint.Marks().size(), 1u);
    high->editorHandle->DeleteWithTarget();
    DrawOverlay();
    EXPECT_EQ(Red(kHighLeft, kHighTop, kHighRight, kHighBottom).outside, 0);
    gReachabilityTint.Refresh();
    DrawOverlay();
    EXPECT_EQ(Red().all, 0);
}

}  // namespace
