/*
 * Scrolls the editor's view by keys, by its bars and by resizing the window, and checks the
 * scroll, the bar values and the picture's place against each other. The vertical scroll counts up
 * from the level's bottom while the bar counts down from its top, so the bar stands at 19521 less
 * the scroll, up to 19520. The last test compares the shown picture with the back buffer it is
 * drawn from.
 */
#include "editor/ui/krombit_view.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "display/display_device.h"
#include "editor/ui/main_frame.h"
#include "platform/qt/game_window.h"
#include "tests/editor_ui/editor_fixture.h"

namespace {

using ViewTest = EditorTest;

int Bar(CKrombitView& view) { return view.VerticalBar().value(); }

}  // namespace

TEST_F(ViewTest, TheScrollKeysMoveThePlayFieldAndTheBarFollows) {
    StartEditor("own.kql");
    CKrombitView& view = Frame().View();
    view.ScrollTo(0, 1000);
    EXPECT_EQ(Bar(view), 19521 - 1000);
    // Each step goes on from the scroll the one before left, so their order matters. An arrow key
    // moves by 20 and a page key by 100, and Down at the bottom stays at 0.
    const struct {
        const char* key;
        int scroll;
    } steps[] = {
        {"Up", 1020}, {"Down", 1000}, {"PgUp", 1100}, {"PgDown", 1000}, {"End", 19520}, {"Down", 19500},
        {"Home", 0}, {"Down", 0},
    };
    for (const auto& step : steps) {
        QTest::keySequence(&Frame(), QKeySequence(step.key));
        EXPECT_EQ(CKrombitView::PlayFieldScroll(), step.scroll) << step.key;
        // The bar's top is the level's top; at the very bottom it stops at its end.
        EXPECT_EQ(Bar(view), std::min(19521 - step.scroll, 19520)) << step.key;
    }
}

TEST_F(ViewTest, TheScrollBarFollowsOneStepBehindWhileDragged) {
    StartEditor("own.kql");
    CKrombitView& view = Frame().View();
    QScrollBar& bar = view.VerticalBar();
    view.ScrollTo(0, 1000);
    // A click on the bar's arrow: a step and its end at once.
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 1020);

    bar.setSliderDown(true);
    // The first value of a drag is only remembered; the view still shows 1020.
    bar.setValue(15000);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 1020);
    bar.setValue(12000);
    // The second value brings the first into effect: 19521 - 15000 = 4521.
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 19521 - 15000);
    EXPECT_EQ(bar.value(), 12000);  // the bar is the person's while dragged
    // Letting go applies the value still waiting, 12000, so the view ends where the bar stands.
    bar.setSliderDown(false);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), 19521 - 12000);
    EXPECT_EQ(bar.value(), 12000);
}

TEST_F(ViewTest, ANarrowWindowScrollsSidewaysAWideOneShowsTheWorkspace) {
    StartEditor();
    CMainFrame& frame = Frame();
    CKrombitView& view = frame.View();
    EXPECT_EQ(view.ClientSize(), QSize(640, 480));
    EXPECT_FALSE(view.HorizontalBar().isVisible());

    frame.resize(frame.size() - QSize(140, 0));
    ProcessEvents();
    ASSERT_EQ(view.ClientSize().width(), 500);
    EXPECT_TRUE(view.HorizontalBar().isVisible());
    // The picture is 640 wide and 500 of it fit, which leaves 140 to scroll.
    EXPECT_EQ(view.HorizontalBar().maximum(), 140);
    QTest::keySequence(&frame, QKeySequence("Right"));
    EXPECT_EQ(view.ScrollX(), 20);
    EXPECT_EQ(view.Picture().x(), -20);
    // More than the range is asked for, and the scroll stops at 140.
    view.ScrollTo(500, 0);
    EXPECT_EQ(view.ScrollX(), 140);
    EXPECT_EQ(view.HorizontalBar().value(), 140);
    view.HorizontalBar().setValue(60);
    EXPECT_EQ(view.ScrollX(), 60);
    EXPECT_EQ(view.Picture().x(), -60);

    frame.resize(frame.size() + QSize(300, 200));
    ProcessEvents();
    EXPECT_GT(view.ClientSize().width(), 640);
    EXPECT_FALSE(view.HorizontalBar().isVisible());
    // With the whole picture in view there is nothing to scroll, so the 60 from before is dropped.
    EXPECT_EQ(view.ScrollX(), 0);
    EXPECT_EQ(view.Picture().geometry(), QRect(0, 0, 640, 480));
    // After play the window has its size again.
    frame.SizeToView();
    ProcessEvents();
    EXPECT_EQ(view.ClientSize(), QSize(640, 480));
}

TEST_F(ViewTest, TheLevelIsShownAtOneToOne) {
    StartEditor();
    const QImage& picture = Frame().View().Picture().Picture();
    ASSERT_EQ(picture.size(), QSize(640, 480) * Frame().View().Picture().devicePixelRatio());
    // Every pixel of the view's picture is the back buffer's colour there.
    const auto& lookup = display.Lookup();
    // Rows are taken in steps of 7 and columns in steps of 5, 69 by 128 samples, and the first
    // that differs ends the test.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5)
            ASSERT_EQ(picture.pixel(x, y), lookup[gDisplay.backBuffer->Row(y)[x]]) << x << "," << y;
}
