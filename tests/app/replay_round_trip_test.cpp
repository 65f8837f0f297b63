// A game played through the real play loop, with the desktop's display and
// input fed real key events on the offscreen platform, and its replay run
// again without a window: the world they leave is the same, and so is every
// digest on the way. The same on the desktop's own clock with a sound
// device and without one, and on a clock whose frames come unevenly.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/state_dump.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_input.h"
#include "platform/steady_clock.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "play/watch_replay.h"
#include "replay/replay_reader.h"
#include "services/play_state.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/platform_qt/qt_application.h"
#include "tests/app/shipped_game_test.h"

namespace {

namespace fs = std::filesystem;

const ::testing::Environment* const kApplication = RegisterQtApplication();

// A clock whose frames take 10, 16, 23 and 40 ms in turn.
class UnevenClock : public platform::Clock {
public:
    uint32_t Milliseconds() override { return now_; }
    void NextFrame() { now_ += kFrames[next_++ % kFrames.size()]; }

private:
    static constexpr std::array<uint32_t, 4> kFrames{10, 16, 23, 40};
    uint32_t now_ = 100000;
    size_t next_ = 0;
};

struct cKeyAt {
    int step;
    uint32_t native;  // the key's code under X11
    int qtKey;
    bool pressed;
};

// Tavik bursts his bubble, walks, jumps twice for the jetpack, the game is
// paused and resumed, Sorla walks left, and Escape ends it all.
constexpr cKeyAt kKeys[] = {
    {20, 105, Qt::Key_Control, true},  {23, 105, Qt::Key_Control, false}, {40, 114, Qt::Key_Right, true},
    {60, 111, Qt::Key_Up, true},       {62, 111, Qt::Key_Up, false},      {66, 111, Qt::Key_Up, true},
    {90, 111, Qt::Key_Up, false},      {100, 114, Qt::Key_Right, false},  {110, 127, Qt::Key_Pause, true},
    {111, 127, Qt::Key_Pause, false},  {140, 38, Qt::Key_A, true},        {141, 38, Qt::Key_A, false},
    {150, 52, Qt::Key_Z, true},        {200, 52, Qt::Key_Z, false},       {205, 37, Qt::Key_Control, true},
    {215, 37, Qt::Key_Control, false}, {230, 9, Qt::Key_Escape, true},
};

enum class eClock { Desktop, Uneven };
struct cRun {
    const char* name;
    eClock clock;
    bool sound;
};

class ReplayRoundTripTest : public ShippedGameTest, public ::testing::WithParamInterface<cRun> {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        running_ = this;
    }
    void TearDown() override {
        Shutdown();
        display_.reset();
        gPlayMode = cPlayMode{};
        ShippedGameTest::TearDown();
    }

    // Before every pass of the loop: the keys due by now go to the window.
    void Pass() {
        if (GetParam().clock == eClock::Uneven) uneven_.NextFrame();
        while (next_ < std::size(kKeys) && kKeys[next_].step <= gGame.step) {
            const cKeyAt& k = kKeys[next_++];
            QKeyEvent event(k.pressed ? QEvent::KeyPress : QEvent::KeyRelease, k.qtKey, Qt::NoModifier, k.native, 0, 0);
            QApplication::sendEvent(&display_->OwnWindow(), &event);
        }
    }

    // Plays demo.kql in a window on the desktop's display and input.
    std::string PlayOnTheDesktop(const std::string& replay) {
        display_ = std::make_unique<platform::QtDisplay>();
        input_ = std::make_unique<platform::QtInput>(Clock());
        display_->OwnWindow().SetInputSink(input_.get());
        display_->SetFramePacing(GetParam().clock == eClock::Desktop);
        platform::gMachine.clock = &Clock();
        platform::gMachine.display = display_.get();
        platform::gMachine.keyboard = &input_->keyboard();
        platform::gMachine.mouse = &input_->mouse();
        platform::gMachine.messageQueue = &input_->messageQueue();
        if (!GetParam().sound) platform::gMachine.sound = nullptr;
        CreateSoundDevice();
        CreateFonts();
        StartInput();
        gPlayMode.beforeFrame = [] { running_->Pass(); };
        gPlayMode.recordTo = replay;
        gPlayMode.seed = 2024;
        EXPECT_TRUE(Succeeded(PlayLevelFile("demo.kql", true)));
        gPlayMode.beforeFrame = nullptr;
        EXPECT_EQ(next_, std::size(kKeys)) << "the game ended before its keys";
        std::string state = DescribeWorldState();
        Shutdown();
        return state;
    }

    // The replay run again on the headless machine, full screen and silent.
    std::string ReplayHeadless(const std::string& path, cReplayCheck& check) {
        platform::gMachine = platform::Machine{};
        ResetSound();
        machine.Install();
        CreateSoundDevice();
        CreateFonts();
        StartInput();
        cReplay replay;
        std::string why;
        EXPECT_TRUE(replay.Load(path, why)) << why;
        EXPECT_FALSE(replay.Cut());
        EXPECT_TRUE(Succeeded(OpenPlayDisplay(false)));
        std::string message;
        EXPECT_TRUE(ReplayFitsHere(replay, path, message)) << message;
        cResult<cReplayCheck> checked = CheckReplay(replay, "demo");
        EXPECT_TRUE(Succeeded(checked));
        if (checked) check = *checked;
        return DescribeWorldState();
    }

    platform::Clock& Clock() {
        if (GetParam().clock == eClock::Uneven) return uneven_;
        return steady_;
    }

private:
    static ReplayRoundTripTest* running_;
    platform::SteadyClock steady_;
    UnevenClock uneven_;
    std::unique_ptr<platform::QtDisplay> display_;
    std::unique_ptr<platform::QtInput> input_;
    size_t next_ = 0;
};
ReplayRoundTripTest* ReplayRoundTripTest::running_ = nullptr;

TEST_P(ReplayRoundTripTest, TheReplayLeavesTheWorldThePlayedGameLeft) {
    const std::string path = (TempDir() / "game.kqr").string();
    const std::string played = PlayOnTheDesktop(path);
    ASSERT_TRUE(fs::exists(path));
    cReplayCheck check;
    const std::string replayed = ReplayHeadless(path, check);
    EXPECT_TRUE(check.identical) << "step " << check.step << ": " << check.what;
    EXPECT_EQ(check.step, 231) << "Escape came in step 231, after the keys of step 230";
    EXPECT_EQ(replayed, played);
    EXPECT_NE(played.find("player 2 Sorla"), std::string::npos) << played;
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayRoundTripTest,
                         ::testing::Values(cRun{"DesktopClockWithSound", eClock::Desktop, true},
                                           cRun{"DesktopClockWithoutSound", eClock::Desktop, false},
                                           cRun{"UnevenFramesWithSound", eClock::Uneven, true}),
                         [](const ::testing::TestParamInfo<cRun>& info) { return info.param.name; });

}  // namespace
