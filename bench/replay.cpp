// Replays: what recording costs a step, how many bytes a second of eight
// players' play takes, and how long seeking to minute 10 of a replay takes
// (the game run again from its start at full speed, without a picture).
//
// The input is what eight busy people might give: each keyboard and
// joystick player changes what it holds about four times a second and
// presses a double Up now and then, the mouse player moves half of the
// time in smooth strokes and clicks twice a second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "display/fonts.h"
#include "platform/headless/block_text_raster.h"
#include "input/devices.h"
#include "input/local_input.h"
#include "levels/level_file.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "play/replay_source.h"
#include "replay/data_digest.h"
#include "replay/replay_reader.h"
#include "replay/replay_writer.h"
#include "services/game_clock.h"
#include "world/world_digest.h"
#include "services/play_state.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/sound.h"
#include "tests/support/game_folder.h"
#include "tests/support/play_scenes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMinuteTen = 10 * 60 * kStepsPerSecond;

std::vector<cInputRecord> BusyHands(int steps) {
    std::minstd_rand random(2027);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<cInputRecord> records(static_cast<size_t>(steps));
    cInputRecord r;
    int strokeLeft = 0, dx = 0, dy = 0;
    for (cInputRecord& out : records) {
        r.commands = 0;
        for (int slot = 0; slot < 8; ++slot) {
            if (slot == 3) continue;
            cParticipantInput& p = r.participants[static_cast<size_t>(slot)];
            p.buttons &= static_cast<uint8_t>(slot < 3 ? ~kInputJetpack : 0xFF);
            if (below(15) == 0) p.buttons = static_cast<uint8_t>(below(32) | (slot > 3 && below(4) == 0 ? kInputJetpack : 0));
            if (slot < 3 && below(600) == 0) p.buttons |= kInputJetpack;
        }
        cParticipantInput& mouse = r.participants[3];
        if (strokeLeft == 0) {
            strokeLeft = 20 + below(60);
            const bool moving = below(2) == 0;
            dx = moving ? below(21) - 10 : 0;
            dy = moving ? below(11) - 5 : 0;
        }
        --strokeLeft;
        mouse.dx = static_cast<int16_t>(dx == 0 ? 0 : dx + below(3) - 1);
        mouse.dy = static_cast<int16_t>(dy == 0 ? 0 : dy + below(3) - 1);
        if (below(30) == 0) mouse.buttons = static_cast<uint8_t>(below(4));
        mouse.buttons &= static_cast<uint8_t>(~kInputDoubleClick);
        if (below(300) == 0) mouse.buttons |= kInputDoubleClick;
        out = r;
    }
    return records;
}

// Everything of the file but its header block, which holds the level.
double BytesOfPlay(const std::string& path) {
    cReplay replay;
    std::string why;
    if (!replay.Load(path, why)) return -1;
    return static_cast<double>(replay.Bytes().size() - replay.FirstBlock());
}

// Recording alone: the busy scene's world stands still while its steps
// are recorded, its digest taken every 60 steps. One iteration is a step.
void BM_RecordStep(benchmark::State& state) {
    cBusyScene scene(KQ_DATA_DIR);
    const std::vector<cInputRecord> hands = BusyHands(kMinuteTen);
    cReplayHeader header;
    header.programVersion = ProgramVersion();
    header.levelName = "busy";
    header.setup.level = "TYPE=KROMBIT LEVEL;VERSION=3;";
    for (int slot = 0; slot < 8; ++slot) header.setup.participants.push_back({slot, ControllerKindOfSlot(slot), "P"});
    const std::string path = (fs::temp_directory_path() / "kqbench-record.kqr").string();
    cReplayWriter writer;
    writer.Begin(path, header);
    size_t i = 0;
    for (auto _ : state) {
        writer.Step(hands[i]);
        if (++i == hands.size()) i = 0;
    }
    writer.Finish(-1, 0);
    const double seconds = static_cast<double>(state.iterations()) / kStepsPerSecond;
    state.counters["bytes_per_s"] = BytesOfPlay(path) / seconds;
    fs::remove(path);
}
BENCHMARK(BM_RecordStep)->Iterations(kMinuteTen)->Unit(benchmark::kNanosecond);

void BM_DigestBusyWorld(benchmark::State& state) {
    cBusyScene scene(KQ_DATA_DIR);
    for (auto _ : state) benchmark::DoNotOptimize(DigestWorld());
}
BENCHMARK(BM_DigestBusyWorld)->Unit(benchmark::kMicrosecond);

// Ten minutes of the demo level with eight players, recorded as they play,
// then sought to minute 10 from the start the way watching does.
class cRecordedGame {
public:
    cRecordedGame() : game_(KQ_DATA_DIR) {
        for (int slot = 0; slot < kJoystickSlots; ++slot)
            game_.machine.joysticks.Attach("Pad " + std::to_string(slot + 1), static_cast<uint8_t>(slot + 1));
        gSettings.playerSelected.fill(true);
        game_.Open(cGameFolder::eDisplay::FullScreen);
        const cGameSetup setup = LocalGameSetup(ReadLevelFileText("demo.kql").Value(), 2027, 0);
        EndLocalInput();
        cReplayHeader header{ProgramVersion(), DataDigest(), "demo", setup};
        path_ = (game_.Folder() / "ten.kqr").string();
        cReplayWriter writer;
        writer.Begin(path_, header);
        EndOnFailure(BeginGame(setup, "demo"));
        ResumeClock();
        for (const cInputRecord& r : BusyHands(kMinuteTen)) {
            RunStep(r);
            writer.Step(gStepInput);
        }
        writer.Finish(gPlay.winnerSlot, gGame.winStep);
        std::string why;
        replay.Load(path_, why);
    }
    double BytesPerSecond() const { return BytesOfPlay(path_) / (kMinuteTen / kStepsPerSecond); }

    cReplay replay;

private:
    cGameFolder game_;
    std::string path_;
};

void BM_SeekToMinuteTen(benchmark::State& state) {
    cRecordedGame game;
    cReplaySource source(game.replay);
    for (auto _ : state) {
        EndOnFailure(BeginGame(game.replay.Header().setup, "demo"));
        ResumeClock();
        source.Rewind();
        SeekGame(source, kMinuteTen);
        benchmark::DoNotOptimize(gGame.step);
    }
    state.counters["steps"] = gGame.step;
    state.counters["play_bytes_per_s"] = game.BytesPerSecond();
}
BENCHMARK(BM_SeekToMinuteTen)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
