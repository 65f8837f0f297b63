/*
 * Drives the Qt display and its window on the offscreen platform, from a palette frame to visible
 * pixels and from Qt events to the input sink. A test opens the display, sets a palette and
 * presents a frame, then compares the window's picture with one that the scaler draws by itself.
 * Another window can be put in place of the display's own with SetView. Views, sinks and handlers
 * are locals of a test while the display belongs to the fixture and outlives them, so tests detach
 * them before they end.
 */
#include "platform/qt/qt_display.h"

#include <gtest/gtest.h>

#include "tests/platform_qt/qt_application.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Initialised before main runs, so the environment is registered by the time gtest starts. Its
// SetUp then creates the QApplication before the first fixture builds its display, and widgets
// cannot exist without one.
const ::testing::Environment* const kApplication = RegisterQtApplication();

// Must stay in step with Expected(int) below, which writes the same colours as pixels: entry 200
// is red 200, green 55, blue 100, or 0xFFC83764.
platform::Palette TestPalette() {
    platform::Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)};
    return palette;
}

uint32_t Expected(int index) { return 0xFF000000u | uint32_t(index) << 16 | uint32_t(255 - index) << 8 | uint32_t(index / 2); }

// Indices wrap at 256: pixel (300, 200) is 1700, stored as 164. A step to the right changes the
// index by 1 and a step down by 7, so a picture shifted by one pixel does not match.
platform::Surface8 Pattern(int width, int height) {
    platform::Surface8 frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.Row(y)[x] = static_cast<uint8_t>(x + 7 * y);
    return frame;
}

// What a window of that size shows of the frame with the scaling: the
// scaler's own picture on black.
QImage Expected(const platform::Surface8& frame, const std::array<uint32_t, 256>& lookup, platform::Scaling scaling,
                QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    // The scaler writes the picture but not the border around it, so the black has to be there
    // first.
    picture.fill(0xFF000000u);
    platform::FrameScaler scaler;
    scaler.Prepare(platform::FitFrame(scaling, size.width(), size.height(), frame.Width(), frame.Height()),
                   frame.Width(), frame.Height());
    scaler.Convert(frame, lookup, picture.rect(), reinterpret_cast<uint32_t*>(picture.bits()),
                   picture.bytesPerLine() / 4);
    return picture;
}

// The first place at which two pictures differ, for the failure message.
std::string Difference(const QImage& got, const QImage& want) {
    // Sizes come first because the loops below read both images at the same coordinates.
    if (got.size() != want.size())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + " instead of " +
               std::to_string(want.width()) + "x" + std::to_string(want.height());
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y)) return "first at " + std::to_string(x) + "," + std::to_string(y);
    // The empty string stands for equal pictures; the tests compare against it, and a failure then
    // prints the place.
    return "";
}

TEST(WindowFactor, TwiceTheFrameWhenTheScreenHasRoom) {
    // Both directions need room for 1280x960. An exact fit counts, one column less (1279) does
    // not, and 1366x728 is wide enough but too low.
    const struct {
        QSize room;
        int factor;
    } cases[] = {{{1920, 1040}, 2}, {{1280, 960}, 2}, {{1366, 728}, 1}, {{1279, 1000}, 1}, {{800, 800}, 1}};
    for (const auto& c : cases) EXPECT_EQ(platform::WindowFactor(c.room, 640, 480), c.factor) << c.room.width();
}

// A window that notes what each paint covered.
class PaintRecorder : public platform::GameWindow {
public:
    std::vector<QRegion> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted.push_back(event->region());
        GameWindow::paintEvent(event);
    }
};

// What the window system holds of a window, where it keeps that in a
// picture of its own, as the offscreen platform does.
QImage OnScreen(QWidget& window) {
    // The backing store belongs to the top-level window, so a child's part is cut out at its
    // position there. The copy is deep and is not changed by later paints. Where the store is no
    // image, a null image comes back, which the caller has to check.
    QPaintDevice* device = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->copy(QRect(window.mapTo(window.window(), QPoint(0, 0)), window.size()))
        .convertToFormat(QImage::Format_RGB32);
}

// Runs the window system's events until the paints of showing a window
// are done: the focus it takes asks for one more, which comes at the next
// refresh of the screen.
void Settle() {
    // At least 50 ms in all, with events handled between the waits, so that a paint tied to the
    // screen's refresh has time to arrive.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QCoreApplication::processEvents();
}

// gtest builds a new fixture for each test, so palette, scaling and window state do not carry over
// from one to the next.
class QtDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        display.SetFramePacing(false);
    }
    platform::QtDisplay display;
};

TEST_F(QtDisplayTest, AWindowShowsSharpPixelsThroughThePalette) {
    ASSERT_TRUE(display.OpenWindow(640, 480));
    EXPECT_TRUE(display.IsOpen());
    EXPECT_FALSE(display.IsFullScreen());
    platform::GameWindow& window = display.OwnWindow();
    // The offscreen screen has no room for twice the frame.
    QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    // Taken from the actual screen rather than fixed at 1, so the size and pixel checks below also
    // hold on a screen with more room.
    const int factor = platform::WindowFactor(screen->availableGeometry().size(), 640, 480);
    EXPECT_EQ(window.size(), QSize(640 * factor, 480 * factor));
    display.SetPalette(TestPalette());
    const platform::Surface8 frame = Pattern(640, 480);
    display.Present(frame);
    const QImage picture = window.Picture();
    ASSERT_EQ(picture.size(), window.size());
    // Dividing by the factor leads from a window pixel back to the frame pixel whose block it
    // belongs to.
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 3)
            ASSERT_EQ(picture.pixel(x, y), Expected(frame.Row(y / factor)[x / factor])) << x << "," << y;

    // A new palette changes the colours of the next frame, not the frame.
    platform::Palette dark{};
    display.SetPalette(dark);
    display.Present(frame);
    // All entries of this palette are zero, yet the pixel is opaque black: the lookup sets the
    // alpha byte itself.
    EXPECT_EQ(window.Picture().pixel(5, 5), 0xFF000000u);
    display.Close();
    EXPECT_FALSE(display.IsOpen());
    // Closing hides the window but does not destroy it, so the reference is still good here.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(QtDisplayTest, TheFullScreenIsFilledFromTopToBottomUnlessIntegerScalingIsOn) {
    ASSERT_TRUE(display.OpenFullScreen(640, 480));
    EXPECT_TRUE(display.IsFullScreen());
    // Lets the full-screen size reach the window before its layout is compared with the screen's.
    QCoreApplication::processEvents();
    display.SetPalette(TestPalette());
    const platform::Surface8 frame = Pattern(640, 480);
    display.Present(frame);
    platform::GameWindow& window = display.OwnWindow();
    QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(window.size(), screen->size());
    const std::array<uint32_t, 256>& lookup = display.Lookup();
    QImage want = Expected(frame, lookup, platform::Scaling::Fill, screen->size());
    EXPECT_EQ(Difference(window.Picture(), want), "");
    const platform::FrameLayout filling = window.Layout();
    // Which side is filled depends on the screen: the height on one wider than 4:3, the width on a
    // narrower one.
    EXPECT_TRUE(filling.height == screen->size().height() || filling.width == screen->size().width());

    // Turned on while playing, integer scaling shows whole factors at once.
    display.SetIntegerScaling(true);
    // No frame is presented in between, so the window has to rescale the one it holds.
    EXPECT_EQ(window.GetScaling(), platform::Scaling::WholeFactor);
    want = Expected(frame, lookup, platform::Scaling::WholeFactor, screen->size());
    EXPECT_EQ(Difference(window.Picture(), want), "");
    display.Close();

    // And it stays on for the next full screen.
    ASSERT_TRUE(display.OpenFullScreen(640, 480));
    // The display keeps the setting itself and hands it to the window again on opening.
    EXPECT_EQ(display.OwnWindow().GetScaling(), platform::Scaling::WholeFactor);
    display.Close();
    display.SetIntegerScaling(false);
}

TEST_F(QtDisplayTest, TheEditorsViewShowsFramesOneToOne) {
    platform::GameWindow view;
    view.resize(1400, 1000);  // room for twice the frame, which it must not take
    view.show();
    // Set before opening, so that OpenWindow uses the view and leaves the display's own window
    // hidden.
    display.SetView(&view);
    ASSERT_TRUE(display.OpenWindow(640, 480));
    EXPECT_EQ(display.ActiveWindow(), &view);
    EXPECT_FALSE(display.OwnWindow().isVisible());
    display.SetPalette(TestPalette());
    const platform::Surface8 frame = Pattern(640, 480);
    display.Present(frame);
    EXPECT_EQ(Difference(view.Picture(), Expected(frame, display.Lookup(), platform::Scaling::OneToOne, view.size())),
              "");
    EXPECT_EQ(view.Layout().width, 640);
    // The middle of the spare width: (1400 - 640) / 2 = 380.
    EXPECT_EQ(view.Layout().x, 380);
    display.Close();
    // The view is destroyed when this test returns, before the display, which must not keep a
    // pointer to it.
    display.SetView(nullptr);
}

TEST_F(QtDisplayTest, ANewFrameRepaintsOnlyWhatChanged) {
    PaintRecorder view;
    view.resize(1366, 768);
    view.show();
    display.SetView(&view);
    ASSERT_TRUE(display.OpenWindow(640, 480));
    display.SetPalette(TestPalette());
    for (const platform::Scaling scaling : {platform::Scaling::OneToOne, platform::Scaling::Fill}) {
        // Set after opening, because the view would otherwise show frames one to one.
        view.SetScaling(scaling);
        platform::Surface8 frame = Pattern(640, 480);
        display.Present(frame);
        // Paints caused by showing the window have to be over before the list is emptied, or they
        // would be counted as paints of the next frame.
        Settle();
        view.painted.clear();

        // The same picture again paints nothing.
        display.Present(frame);
        QCoreApplication::processEvents();
        EXPECT_TRUE(view.painted.empty());

        // A small change paints its own few pixels, and what the window
        // system holds is the new picture.
        frame.Fill(0, {300, 200, 303, 201});
        display.Present(frame);
        QCoreApplication::processEvents();
        platform::FrameScaler scaler;
        // Prepared with the view's own layout, so the area is worked out for the same geometry.
        // When filling, the picture is 1.6 times the frame and starts at 171: frame columns 300 to
        // 302 then touch window columns 651 to 655, and row 200 touches rows 320 and 321.
        scaler.Prepare(view.Layout(), 640, 480);
        const QRect area = scaler.ScreenArea(QRect(300, 200, 3, 1));
        // One paint, not two: the whole change has to arrive as a single update.
        ASSERT_EQ(view.painted.size(), 1u);
        EXPECT_EQ(view.painted[0].boundingRect(), area);
        const QImage shown = OnScreen(view);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(Difference(shown, Expected(frame, display.Lookup(), scaling, view.size())), "");
    }
    display.Close();
    display.SetView(nullptr);
}

TEST_F(QtDisplayTest, AnyTargetGetsTheSamePicture) {
    // Images of 32 bits take the frame's pixels directly, others through
    // the painter; both show the same.
    platform::GameWindow view;
    // The height is the limit here: 500 * 640 / 480 gives a picture 666 wide, an uneven scale, so
    // mixed pixels are compared too.
    view.resize(700, 500);
    view.SetScaling(platform::Scaling::Fill);
    display.SetPalette(TestPalette());
    // Hands the frame straight to the window. The display is not open and serves just for its
    // lookup.
    view.ShowFrame(Pattern(640, 480), display.Lookup());
    QImage direct(view.size(), QImage::Format_RGB32), drawn(view.size(), QImage::Format_RGB16);
    view.render(&direct);
    view.render(&drawn);
    const QImage want = Expected(Pattern(640, 480), display.Lookup(), platform::Scaling::Fill, view.size());
    EXPECT_EQ(Difference(direct, want), "");
    // A 16-bit image keeps 5, 6 and 5 bits per colour, so the wanted picture is sent through the
    // same format and back before comparing. Without that, the lost low bits would count as
    // differences.
    EXPECT_EQ(Difference(drawn.convertToFormat(QImage::Format_RGB32),
                         want.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32)),
              "");
}

TEST_F(QtDisplayTest, WithoutAnApplicationOrAWindowNothingIsShown) {
    platform::Surface8 frame(640, 480);
    // Passes by returning without a crash and without opening a window.
    display.Present(frame);  // not open: nothing happens
    EXPECT_FALSE(display.IsOpen());
}

// Writes each call as text into one list, so a single comparison covers the values as well as the
// order between keys, buttons and focus.
class RecordingSink : public platform::InputSink {
public:
    void KeyEvent(uint32_t nativeScanCode, int qtKey, bool pressed, bool autoRepeat) override {
        events.push_back("key " + std::to_string(nativeScanCode) + " " + std::to_string(qtKey) + (pressed ? " down" : " up") +
                         (autoRepeat ? " repeat" : ""));
    }
    void MouseMotion(int dx, int dy) override { events.push_back("move " + std::to_string(dx) + " " + std::to_string(dy)); }
    void MouseButton(int button, bool pressed) override {
        events.push_back("button " + std::to_string(button) + (pressed ? " down" : " up"));
    }
    void FocusLost() override { events.push_back("focus lost"); }
    std::vector<std::string> events;
};

TEST_F(QtDisplayTest, TheWindowHandsInputToItsSink) {
    ASSERT_TRUE(display.OpenWindow(640, 480));
    platform::GameWindow* window = &display.OwnWindow();
    RecordingSink sink;
    window->SetInputSink(&sink);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9, 0, 0);
    // A plain widget uses Tab to move the focus and may not see it as a key; here it must reach
    // the sink like the others.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, 23, 0, 0);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, 52, 0, 0, "z", true);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, 52, 0, 0, "z");
    // sendEvent delivers at once, so the sink holds each event by the time the call returns.
    for (QKeyEvent* e : {&escape, &tab, &held, &up}) QCoreApplication::sendEvent(window, e);

    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // Not the partner of the press above: press and release use different buttons, so two button
    // numbers are checked with two events.
    QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::BackButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
    // Motion counts only while the pointer is grabbed.
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(window, &out);

    // Native code, Qt key and repeat flag pass through unchanged. The right button arrives as 1
    // and the back button as 3. The ungrabbed move leaves no entry between the buttons and the
    // focus.
    const std::vector<std::string> expected = {
        "key 9 " + std::to_string(Qt::Key_Escape) + " down",
        "key 23 " + std::to_string(Qt::Key_Tab) + " down",
        "key 52 " + std::to_string(Qt::Key_Z) + " down repeat",
        "key 52 " + std::to_string(Qt::Key_Z) + " up",
        "button 1 down",
        "button 3 up",
        "focus lost",
    };
    EXPECT_EQ(sink.events, expected);
    // The sink goes out of scope before the window does, and closing down may still send focus
    // events.
    window->SetInputSink(nullptr);
}

TEST_F(QtDisplayTest, GrabbedMotionArrivesAsStepsFromTheMiddle) {
    ASSERT_TRUE(display.OpenWindow(640, 480));
    platform::GameWindow* window = &display.OwnWindow();
    window->activateWindow();
    QCoreApplication::processEvents();
    RecordingSink sink;
    window->SetInputSink(&sink);
    // A grab needs an active window, and a platform may refuse to make one, so a refusal skips the
    // test instead of failing it.
    if (!window->SetPointerGrabbed(true)) GTEST_SKIP() << "this platform gives no active window";
    EXPECT_TRUE(window->PointerGrabbed());
    // QRectF gives (320, 240) for 640x480, while the integer QRect::center() would give (319,
    // 239). One pixel off here would change the step that is expected below.
    const QPointF centre = QRectF(window->rect()).center().toPoint();
    const QPointF to = centre + QPointF(5, -3);
    QMouseEvent move(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // Stands for the pointer coming back to the middle. Its step is zero and must not reach the
    // sink, which is why just one move is expected.
    QMouseEvent back(QEvent::MouseMove, centre, window->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &back);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"move 5 -3"}));
    window->SetPointerGrabbed(false);
    EXPECT_FALSE(window->PointerGrabbed());
    window->SetInputSink(nullptr);
}

TEST_F(QtDisplayTest, ClosingAsksTheHandlerInsteadOfClosing) {
    ASSERT_TRUE(display.OpenWindow(640, 480));
    platform::GameWindow* window = &display.OwnWindow();
    int asked = 0;
    // The handler takes the place of closing: the request is counted and the window stays visible.
    window->SetCloseHandler([&asked] { ++asked; });
    window->RequestClose();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());
    // The handler refers to a local of this test, so it must be removed before the end. With none
    // set, the same request closes the window.
    window->SetCloseHandler(nullptr);
    window->RequestClose();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
