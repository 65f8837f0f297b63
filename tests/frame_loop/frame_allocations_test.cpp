// Steady play allocates nothing: every block the frame loop needs comes from
// a pool or from memory kept since an earlier frame. The texts are drawn by
// the Qt raster the program draws them with, and the editor at rest asks
// for nothing either. This program counts every block taken from the C
// library's allocator (tests/support/counted_allocations).
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "display/fonts.h"
#include "editor/ui/krombit_view.h"
#include "editor/ui/main_frame.h"
#include "platform/qt/qt_text.h"
#include "play/play_mode.h"
#include "replay/replay_writer.h"
#include "services/settings.h"
#include "tests/editor_ui/editor_fixture.h"
#include "tests/platform_qt/qt_application.h"
#include "tests/support/counted_allocations.h"
#include "tests/support/play_scenes.h"

namespace {

const ::testing::Environment* const kApplication = RegisterQtApplication();

// Long enough for every pool to reach the size the scene needs: on the
// demo level the black hole wakes late and then pushes at many objects.
constexpr int kBusyWarmUpFrames = 600;
constexpr int kQuietWarmUpFrames = 1800;
constexpr int kCountedFrames = 1200;

// The scenes draw their texts with the program's own raster.
class FrameAllocations : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kAllocationsCounted) GTEST_SKIP() << "the sanitizer's allocator is not counted";
        cPlayScene::textRaster = &raster_;
    }
    void TearDown() override { cPlayScene::textRaster = nullptr; }

    platform::QtTextRaster raster_;
};

TEST_F(FrameAllocations, BusyPlayAllocatesNothingAfterWarmUp) {
    cBusyScene scene(KQ_DATA_DIR);
    for (int i = 0; i < kBusyWarmUpFrames; ++i) scene.Frame();
    const double perFrame = AllocationsPerRound(kCountedFrames, [&] { scene.Frame(); });
    std::printf("busy play: %.3f allocations per frame\n", perFrame);
    EXPECT_EQ(perFrame, 0.0);
}

TEST_F(FrameAllocations, QuietPlayAllocatesNothingAfterWarmUp) {
    cQuietScene scene(KQ_DATA_DIR);
    for (int i = 0; i < kQuietWarmUpFrames; ++i) scene.Frame();
    const double perFrame = AllocationsPerRound(kCountedFrames, [&] { scene.Frame(); });
    std::printf("quiet play: %.3f allocations per frame\n", perFrame);
    EXPECT_EQ(perFrame, 0.0);
}

// Recording a game costs no allocation either: the step's changes go into
// a block kept since the start, and the block goes to the file as it is.
TEST_F(FrameAllocations, RecordingAllocatesNothing) {
    cBusyScene scene(KQ_DATA_DIR);
    cReplayHeader header;
    header.setup.level = "TYPE=KROMBIT LEVEL;";
    for (int slot = 0; slot < 8; ++slot) header.setup.participants.push_back({slot, ControllerKindOfSlot(slot), "P"});
    const std::string path = (std::filesystem::temp_directory_path() / "kqtest-recording.kqr").string();
    cReplayWriter writer;
    ASSERT_TRUE(writer.Begin(path, header));
    cInputRecord record;
    int step = 0;
    const auto recordStep = [&] {
        ++step;
        for (int slot = 0; slot < 8; ++slot)
            record.participants[slot].buttons = static_cast<uint8_t>((step / (slot + 2)) & (slot == 3 ? 3 : 31));
        record.participants[3].dx = static_cast<int16_t>(step % 7 - 3);
        // A pad pulled out and plugged in again now and then.
        record.participants[5].noDevice = step % 500 > 450;
        writer.Step(record);
    };
    for (int i = 0; i < 120; ++i) recordStep();
    const double perStep = AllocationsPerRound(kCountedFrames, recordStep);
    std::printf("recording: %.3f allocations per step\n", perStep);
    EXPECT_EQ(perStep, 0.0);
    writer.Finish(-1, 0);
    std::filesystem::remove(path);
}

// The editor with a level open and nobody doing anything: each turn of its
// event loop that finds nothing to do brings the commands up to date as it
// goes idle; the level's frame is drawn again and the view paints it.
class IdleEditorAllocations : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();  // first: its TearDown runs also after a skip
        gFonts.raster = &qtRaster_;
        if (!kAllocationsCounted) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    }

    platform::QtTextRaster qtRaster_;
};

TEST_F(IdleEditorAllocations, AnIdleTurnAllocatesNothing) {
    StartEditor("own.kql");
    // Something to paste: Paste is enabled from it at every idle turn.
    WriteFile(gSettings.clipboardFile, kCastleLevel);
    ProcessEvents(20);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    const auto idle = [&] {
        emit dispatcher->aboutToBlock();
        RenderFrame();
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 50; ++i) idle();
    const double perTurn = AllocationsPerRound(500, idle);
    std::printf("idle editor: %.3f allocations per turn\n", perTurn);
    EXPECT_EQ(perTurn, 0.0);
}

}  // namespace
