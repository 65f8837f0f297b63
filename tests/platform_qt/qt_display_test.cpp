#include "platform/qt/qt_display.h"

#include <gtest/gtest.h>

#include "tests/platform_qt/qt_application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const ::testing::Environment* const kApplication = RegisterQtApplication();

platform::Palette TestPalette() {
    platform::Palette palette{};
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)};
    return palette;
}

uint32_t Expected(int index) { return 0xFF000000u | uint32_t(index) << 16 | uint32_t(255 - index) << 8 | uint32_t(index / 2); }

platform::Surface8 Pattern(int width, int height) {
    platform::Surface8 frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.Row(y)[x] = static_cast<uint8_t>(x + 7 * y);
    return frame;
}

TEST(FitWholeFactor, TakesTheLargestWholeFactorAndCentres) {
    const struct {
        int screenWidth, screenHeight;
        platform::FrameLayout expected;
    } cases[] = {
        {1920, 1080, {2, 320, 60, 1280, 960}},  {1280, 1024, {2, 0, 32, 1280, 960}},
        {800, 600, {1, 80, 60, 640, 480}},      {640, 480, {1, 0, 0, 640, 480}},
        {2560, 1440, {3, 320, 0, 1920, 1440}},  {3840, 2160, {4, 640, 120, 2560, 1920}},
        {1366, 768, {1, 363, 144, 640, 480}},   {1279, 960, {1, 319, 240, 640, 480}},
        {600, 400, {1, -20, -40, 640, 480}},
    };
    for (const auto& c : cases) {
        const platform::FrameLayout got = platform::FitWholeFactor(c.screenWidth, c.screenHeight, 640, 480);
        EXPECT_EQ(got.factor, c.expected.factor) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(got.x, c.expected.x) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(got.y, c.expected.y) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST(ConvertFrame, EnlargesEachPixelToABlockAndLeavesTheBorder) {
    std::array<uint32_t, 256> lookup{};
    for (int i = 0; i < 256; ++i) lookup[i] = 0xFF000000u | uint32_t(i) * 0x010101u;
    const platform::Surface8 frame = Pattern(7, 5);
    for (int factor : {1, 2, 3}) {
        QImage picture(7 * factor + 5, 5 * factor + 4, QImage::Format_RGB32);
        picture.fill(0xFF123456u);
        const platform::FrameLayout layout{factor, 2, 1, 7 * factor, 5 * factor};
        platform::ConvertFrame(frame, lookup, layout, picture);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool inside = x >= 2 && x < 2 + 7 * factor && y >= 1 && y < 1 + 5 * factor;
                const uint32_t want = inside ? lookup[frame.Row((y - 1) / factor)[(x - 2) / factor]] : 0xFF123456u;
                ASSERT_EQ(picture.pixel(x, y), want) << "factor " << factor << " at " << x << "," << y;
            }
    }
    // A picture smaller than the frame shows the part that falls inside it.
    QImage small(4, 3, QImage::Format_RGB32);
    platform::ConvertFrame(frame, lookup, platform::FitWholeFactor(4, 3, 7, 5), small);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(small.pixel(x, y), lookup[frame.Row(y + 1)[x + 1]]) << x << "," << y;
}

class QtDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        display.SetFramePacing(false);
    }
    platform::QtDisplay display;
};

TEST_F(QtDisplayTest, AWindowShowsTheFrameOneToOneThroughThePalette) {
    ASSERT_TRUE(display.OpenWindow(640, 480));
    EXPECT_TRUE(display.IsOpen());
    EXPECT_FALSE(display.IsFullScreen());
    display.SetPalette(TestPalette());
    const platform::Surface8 frame = Pattern(640, 480);
    display.Present(frame);
    const QImage& picture = display.OwnWindow().Picture();
    ASSERT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 3) ASSERT_EQ(picture.pixel(x, y), Expected(frame.Row(y)[x])) << x << "," << y;

    // A new palette changes the colours of the next frame, not the frame.
    platform::Palette dark{};
    display.SetPalette(dark);
    display.Present(frame);
    EXPECT_EQ(display.OwnWindow().Picture().pixel(5, 5), 0xFF000000u);
    display.Close();
    EXPECT_FALSE(display.IsOpen());
    EXPECT_FALSE(display.OwnWindow().isVisible());
}

TEST_F(QtDisplayTest, TheFullScreenIsFilledByAWholeFactorOnBlack) {
    ASSERT_TRUE(display.OpenFullScreen(640, 480));
    EXPECT_TRUE(display.IsFullScreen());
    QCoreApplication::processEvents();
    display.SetPalette(TestPalette());
    const platform::Surface8 frame = Pattern(640, 480);
    display.Present(frame);
    const QImage& picture = display.OwnWindow().Picture();
    QScreen* screen = display.OwnWindow().screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(picture.size(), screen->size());
    const platform::FrameLayout layout = platform::FitWholeFactor(picture.width(), picture.height(), 640, 480);
    EXPECT_EQ(display.OwnWindow().Layout().x, layout.x);
    for (int y = 0; y < picture.height(); y += 5)
        for (int x = 0; x < picture.width(); x += 5) {
            const int fx = (x - layout.x) / layout.factor, fy = (y - layout.y) / layout.factor;
            const bool inside = x >= layout.x && y >= layout.y && fx < 640 && fy < 480;
            ASSERT_EQ(picture.pixel(x, y), inside ? Expected(frame.Row(fy)[fx]) : 0xFF000000u) << x << "," << y;
        }
    display.Close();
}

TEST_F(QtDisplayTest, WithoutAnApplicationOrAWindowNothingIsShown) {
    platform::Surface8 frame(640, 480);
    display.Present(frame);  // not open: nothing happens
    EXPECT_FALSE(display.IsOpen());
}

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
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, 23, 0, 0);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, 52, 0, 0, "z", true);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, 52, 0, 0, "z");
    for (QKeyEvent* e : {&escape, &tab, &held, &up}) QCoreApplication::sendEvent(window, e);

    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::BackButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
    // Motion counts only while the pointer is grabbed.
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(window, &out);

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
    window->SetInputSink(nullptr);
}

TEST_F(QtDisplayTest, GrabbedMotionArrivesAsStepsFromTheMiddle) {
    ASSERT_TRUE(display.OpenWindow(640, 480));
    platform::GameWindow* window = &display.OwnWindow();
    window->activateWindow();
    QCoreApplication::processEvents();
    RecordingSink sink;
    window->SetInputSink(&sink);
    if (!window->SetPointerGrabbed(true)) GTEST_SKIP() << "this platform gives no active window";
    EXPECT_TRUE(window->PointerGrabbed());
    const QPointF centre = QRectF(window->rect()).center().toPoint();
    const QPointF to = centre + QPointF(5, -3);
    QMouseEvent move(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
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
    window->SetCloseHandler([&asked] { ++asked; });
    window->RequestClose();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());
    window->SetCloseHandler(nullptr);
    window->RequestClose();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
