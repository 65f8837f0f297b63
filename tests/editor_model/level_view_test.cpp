/*
 * Checks how the view turns window points into level points and back, and how it scrolls by call,
 * key and scroll bar. The scroll position counts up from the bottom of the level, while window y
 * and the scroll bar count down from the top, so many expected numbers are differences. What the
 * view asks of its host is recorded in host.calls, which a test clears before the part it wants to
 * look at.
 */
#include <string>
#include <vector>

#include "tests/editor_model/editor_fixture.h"

namespace {

using LevelViewTest = ViewTest;

// The play field fills columns 40 to 599 of the picture, so a level x is window x + sideways
// scroll - 40, held between 0 and 559: at scroll 100, window 530 would give 590 and is cut to 559.
// A level y is the layer's scroll + 479 - window y: 200 gives 1279, while 600 would give 879 and
// is raised to 1000.
TEST_F(LevelViewTest, WindowPointsMapToTheLevelThroughTheSidewaysScrollAndTheClamps) {
    SetScroll(cFixed(1000));  // the background stands at 700
    struct Case {
        const char* what;
        int clientWidth, sx;
        cWindowPoint window;
        cLevelPoint field, background;
    } cases[] = {
        {"bottom left of the play field", 640, 0, {40, 479}, {0, 1000}, {0, 700}},
        {"top right of the play field", 640, 0, {599, 0}, {559, 1479}, {559, 1179}},
        {"the left panel: the nearest column", 640, 0, {10, 200}, {0, 1279}, {0, 979}},
        {"the right panel", 640, 0, {630, 200}, {559, 1279}, {559, 979}},
        {"below and above the picture", 640, 0, {100, 600}, {60, 1000}, {60, 700}},
        {"scrolled sideways", 500, 100, {0, 479}, {60, 1000}, {60, 700}},
        {"scrolled sideways, right edge", 500, 100, {499, 479}, {559, 1000}, {559, 700}},
        {"scrolled sideways, beyond", 500, 100, {530, 479}, {559, 1000}, {559, 700}},
    };
    for (const Case& c : cases) {
        view.SetClientSize(c.clientWidth, 480);
        view.SetHorizontalScroll(c.sx);
        EXPECT_EQ(view.HorizontalScroll(), c.sx) << c.what;
        EXPECT_EQ(view.ToLevel(c.window, gSurfaces.playField), c.field) << c.what;
        EXPECT_EQ(view.ToLevel(c.window, gSurfaces.background), c.background) << c.what;
    }
    // And back, clamped to the picture.
    view.SetClientSize(500, 480);
    view.SetHorizontalScroll(100);
    EXPECT_EQ(view.FromLevel({60, 1000}, gSurfaces.playField), (cWindowPoint{0, 479}));
    EXPECT_EQ(view.FromLevel({0, 2000}, gSurfaces.playField), (cWindowPoint{0, 0}));
    // 700 + 40 - 100 is 640, cut to 639. The limit is the picture's width, not the client's 500,
    // and it applies after the sideways scroll is taken off.
    EXPECT_EQ(view.FromLevel({700, 0}, gSurfaces.playField), (cWindowPoint{639, 479}));
    EXPECT_EQ(view.FromLevel({60, 800}, gSurfaces.background), (cWindowPoint{0, 379}));
}

// The bar shows 19521 less the scroll, so 3000 gives 16521. Sideways the limit is 640 less the
// client's width, but not below 0: 540 allows 100, and 700 allows no scroll.
TEST_F(LevelViewTest, ScrollingShowsTheLevelAndTheBarsAndRepeatsThePointer) {
    view.ScrollTo(0, 3000);
    EXPECT_EQ(view.ScrollPosition(), 3000);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"repaint", "scroll bars 0,16521", "pointer"}));
    struct Case {
        int clientWidth, x, y;
        int sx, s;
    } cases[] = {
        {640, 0, 30000, 0, 19520},  // the top of the level
        {640, 0, -5, 0, 0},
        {540, 500, 10, 100, 10},  // no further sideways than the client needs
        {540, -20, 10, 0, 10},
        {700, 0, 10, 0, 10},  // wider than the picture
    };
    for (const Case& c : cases) {
        host.calls.clear();
        view.SetClientSize(c.clientWidth, 480);
        view.ScrollTo(c.x, c.y);
        EXPECT_EQ(view.HorizontalScroll(), c.sx);
        EXPECT_EQ(view.ScrollPosition(), c.s);
        EXPECT_TRUE(host.Saw("scroll bars " + std::to_string(c.sx) + "," + std::to_string(19521 - c.s)));
    }
}

// The arrow keys step by 20 and the page keys by 100. Home is the bottom of the level and End the
// top, and both leave the sideways scroll at 50.
TEST_F(LevelViewTest, TheScrollKeysStepTheView) {
    struct Case {
        eScrollKey key;
        int sx, s;
    } cases[] = {
        {eScrollKey::Up, 50, 1020},       {eScrollKey::Down, 50, 980},   {eScrollKey::PageUp, 50, 1100},
        {eScrollKey::PageDown, 50, 900},  {eScrollKey::Left, 30, 1000},  {eScrollKey::Right, 70, 1000},
        {eScrollKey::Home, 50, 0},        {eScrollKey::End, 50, 19520},
    };
    view.SetClientSize(540, 480);
    for (const Case& c : cases) {
        view.ScrollTo(50, 1000);
        view.ScrollKey(c.key);
        EXPECT_EQ(view.HorizontalScroll(), c.sx) << static_cast<int>(c.key);
        EXPECT_EQ(view.ScrollPosition(), c.s) << static_cast<int>(c.key);
    }
    view.ScrollTo(90, 1000);
    // 90 + 20 would be 110, past the limit of 100 for a client 540 wide.
    view.ScrollKey(eScrollKey::Right);
    EXPECT_EQ(view.HorizontalScroll(), 100);
}

TEST_F(LevelViewTest, HomeAndEndStayWhileAnythingIsSelectedOrTheBandIsOut) {
    view.ScrollTo(0, 1000);
    cGameObject* rock = Rock(100, 1100);
    HandleOf(rock)->selected = 1;
    host.calls.clear();
    view.ScrollKey(eScrollKey::Home);
    view.ScrollKey(eScrollKey::End);
    EXPECT_EQ(view.ScrollPosition(), 1000);
    // Nothing moved, and the person is told why, each time.
    const std::string why = std::string("status ") + kHomeEndRefusal;
    // The whole list is compared, so a refused key must not cause a repaint either.
    EXPECT_EQ(host.calls, (std::vector<std::string>{why, why}));
    // Deselected first, so that the band alone is what holds Home back.
    HandleOf(rock)->selected = 0;
    gRubberBand.active = 1;
    view.ScrollKey(eScrollKey::Home);
    EXPECT_EQ(view.ScrollPosition(), 1000);
    gRubberBand.active = 0;
    view.ScrollKey(eScrollKey::Home);
    EXPECT_EQ(view.ScrollPosition(), 0);
}

TEST_F(LevelViewTest, ThePlayFieldFollowsTheScrollBarAndStartsAtTheBottom) {
    view.ScrollTo(0, 5000);
    view.InitialUpdate();
    EXPECT_EQ(view.ScrollPosition(), 0);
    view.ScrollBarStep(19521 - 3000);
    EXPECT_EQ(view.ScrollPosition(), 3000);
    // The handles follow the view.
    cGameObject* rock = Rock(100, 3100);
    // The rock is not selected, so it loses its handle when the view leaves it and gets one again
    // on return, with no RebuildHandles called here.
    view.ScrollBarStep(19521 - 8000);
    EXPECT_EQ(HandleOf(rock), nullptr);
    view.ScrollBarStep(19521 - 3000);
    EXPECT_NE(HandleOf(rock), nullptr);
}

}  // namespace
