// The view enlarged by a whole factor: the pointer's pixels map onto the
// picture's, the keys and the wheel change the factor and the settings
// keep it, and Play From Here plays at it.
#include <QWheelEvent>

#include <string>

#include "editor/ui/command_table.h"
#include "services/play_state.h"
#include "services/settings.h"
#include "tests/editor_ui/editing_fixture.h"

namespace {

class ZoomTest : public EditingTest {
protected:
    // The window pixel inside the picture pixel that shows (x, y), at
    // (dx, dy) of the zoom x zoom block.
    QPoint ZoomedPointOf(const cGameObject* o, int dx = 0, int dy = 0) {
        const int zoom = View().Zoom();
        return PointOf(o) * zoom + QPoint(dx, dy);
    }
    void Wheel(int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF at(100, 100);
        QWheelEvent wheel(at, Picture().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &wheel);
    }
};

constexpr const char* kTwoRocks =
    "TYPE=KROMBIT LEVEL;VERSION=3;\n"
    "TYPE=GAME SCENERY 1;NAME=ROCK;X=200;Y=200;\n"
    "TYPE=GAME SCENERY 1;NAME=ROCK;X=212;Y=200;\n";

}  // namespace

TEST_F(ZoomTest, AClickLandsOnTheSameLevelPointAtEveryZoom) {
    StartWith(kTwoRocks);
    cGameObject* near = Object("ROCK", 0);
    cGameObject* other = Object("ROCK", 1);
    for (int zoom = 1; zoom <= kMaxZoom; ++zoom) {
        SCOPED_TRACE(zoom);
        View().ChooseZoom(zoom);
        Frame().SizeToView();
        ASSERT_EQ(View().Zoom(), zoom);
        ASSERT_EQ(View().ClientSize(), QSize(640, 480));
        EXPECT_EQ(Picture().size(), QSize(640 * zoom, 480 * zoom));
        // Every window pixel of the handle's picture pixel hits it; the
        // other rock, 12 picture pixels away, is never hit.
        for (const QPoint corner : {QPoint(0, 0), QPoint(zoom - 1, zoom - 1), QPoint(zoom - 1, 0)}) {
            Click(ZoomedPointOf(near, corner.x(), corner.y()));
            EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 200,200"}));
            Click(ZoomedPointOf(other, corner.x(), corner.y()));
            EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 212,200"}));
        }
        // Four picture pixels from the handle (under its 5-pixel reach) at
        // any zoom is still a hit; six is not.
        Click(ZoomedPointOf(near) + QPoint(0, 4 * zoom));
        EXPECT_EQ(Selection(), (std::vector<std::string>{"ROCK 200,200"}));
        Click(ZoomedPointOf(near) + QPoint(-6 * zoom, 0));
        EXPECT_TRUE(Selection().empty());
    }
    EXPECT_FALSE(Frame().Document().IsModified());
}

TEST_F(ZoomTest, ADragMovesByTheZoomthOfThePointersPixels) {
    struct Case {
        int zoom;
        int dx, dy;           // the pointer, in window pixels beyond the start of the drag
        int movedX, movedY;   // the rock, in level pixels
    } cases[] = {
        {1, 30, -12, 30, 12},
        {3, 30, -12, 10, 4},
        {3, 31, 1, 10, 0},
        {4, 8, 8, 2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        if (!app_) StartWith(kTwoRocks);
        else Reopen(kTwoRocks);
        View().ChooseZoom(c.zoom);
        Frame().SizeToView();
        cGameObject* rock = Object("ROCK", 0);
        const QPoint from = ZoomedPointOf(rock, c.zoom / 2, c.zoom / 2);
        // Six picture pixels make it a drag; they are not part of the move.
        const QPoint start = from + QPoint(6 * c.zoom, 0);
        Press(from);
        MoveTo(start);
        MoveTo(start + QPoint(c.dx, c.dy));
        Release(start + QPoint(c.dx, c.dy));
        EXPECT_EQ(rock->x, 200 + c.movedX);
        EXPECT_EQ(rock->y, 200 + c.movedY);
        // The pointer was put back on the handle's picture pixel.
        EXPECT_EQ(View().ClientPointOf(Cursor()), PointOf(rock));
    }
}

TEST_F(ZoomTest, TheKeysAndTheWheelChangeTheZoomAndTheSettingsKeepIt) {
    StartWith(kTwoRocks);
    ASSERT_EQ(View().Zoom(), 1);
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(View().Zoom(), 2);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(View().Zoom(), 3);
    EXPECT_EQ(gSettings.zoom, 3);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(View().Zoom(), 2);
    Wheel(1, Qt::ControlModifier);
    EXPECT_EQ(View().Zoom(), 3);
    Wheel(-1, Qt::ControlModifier);
    EXPECT_EQ(View().Zoom(), 2);
    // The wheel alone scrolls, whatever the zoom.
    const int scroll = CKrombitView::PlayFieldScroll();
    Wheel(1, Qt::NoModifier);
    EXPECT_EQ(View().Zoom(), 2);
    EXPECT_EQ(CKrombitView::PlayFieldScroll(), scroll + 60);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(View().Zoom(), 1);
    EXPECT_EQ(gSettings.zoom, 1);
    EXPECT_FALSE(Frame().Action(eEditorCommand::ZoomOut).isEnabled());
    for (int i = 0; i < kMaxZoom + 2; ++i) Wheel(1, Qt::ControlModifier);
    EXPECT_EQ(View().Zoom(), kMaxZoom);
    Frame().UpdateCommandUi();
    EXPECT_FALSE(Frame().Action(eEditorCommand::ZoomIn).isEnabled());
    EXPECT_FALSE(Frame().Document().IsModified());
}

TEST_F(ZoomTest, TheWindowOpensAtTheKeptZoomAsFarAsTheScreenTakesIt) {
    // The largest factor at which the whole picture is in view.
    EXPECT_EQ(CKrombitView::ZoomThatFits(QSize(639, 479)), 1);
    EXPECT_EQ(CKrombitView::ZoomThatFits(QSize(1280, 959)), 1);
    EXPECT_EQ(CKrombitView::ZoomThatFits(QSize(1280, 960)), 2);
    EXPECT_EQ(CKrombitView::ZoomThatFits(QSize(3840, 2000)), 4);
    EXPECT_EQ(CKrombitView::ZoomThatFits(QSize(30000, 30000)), kMaxZoom);
    // The offscreen screen holds the picture once, not twice.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    ASSERT_LT(screen.height(), 960);
    machine.settings.WriteInt("View", "Zoom", 3);
    StartWith(kTwoRocks);
    EXPECT_EQ(gSettings.zoom, 3);
    EXPECT_EQ(View().Zoom(), 1);
    EXPECT_EQ(View().ClientSize(), QSize(640, 480));
}

TEST_F(ZoomTest, PlayFromHerePlaysAtTheViewsZoom) {
    StartWith(kTwoRocks);
    View().ChooseZoom(2);
    QSize during;
    int zoomDuring = 0;
    bool drawn = false;
    PlayFrames(3, [&](int frame) {
        if (frame != 2) return;
        during = Picture().size();
        zoomDuring = View().Picture().Zoom();
        // Each picture pixel is a 2 x 2 block of one colour.
        const QImage shown = View().Picture().Picture();
        drawn = true;
        for (int y = 0; y < 960 && drawn; y += 37)
            for (int x = 0; x < 1280 && drawn; x += 41) {
                const int bx = x & ~1, by = y & ~1;
                drawn = shown.pixel(bx, by) == shown.pixel(bx + 1, by + 1);
            }
    });
    Frame().PlayFromHere();
    EXPECT_EQ(during, QSize(1280, 960));
    EXPECT_EQ(zoomDuring, 2);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(View().Zoom(), 2);
    EXPECT_EQ(gPlay.notPlaying, 1);
}
