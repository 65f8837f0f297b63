// Online play's costs, in real sessions of host and clients.
//
// On the wire: a host and a client with one participant each over ENet on
// 127.0.0.1, at sixty steps a second for five seconds of real time, with
// the handshake, the sealing, pings and acknowledgements: bytes a second
// on the wire (with ENet's headers and 28 bytes of UDP and IPv4 a
// datagram) for each participant of what the client sends, and for each
// relayed participant of what the host sends to it.
//
// The input delay the host chooses for round trips of 1, 20, 50, 100 and
// 150 ms, measured in the lobby over the loopback twin.
//
// The network's work per step and machine: the sessions of a game over
// ENet on 127.0.0.1 (2 and 8 machines in this one process), each step's
// scheduling, sending, receiving, confirming and taking the record, as
// fast as the lockstep goes.
//
// A watcher who joins at minute 10: from its join over ENet to its world
// at the newest step (the game's ten minutes taken in steps parts and run
// from step 0 at full speed), on the demo level with eight busy players.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "display/display_device.h"
#include "display/fonts.h"
#include "input/devices.h"
#include "levels/level_file.h"
#include "online/network_source.h"
#include "online/session.h"
#include "platform/headless/block_text_raster.h"
#include "platform/headless/headless.h"
#include "tests/support/game_folder.h"
#include "platform/net/enet_transport.h"
#include "platform/net/join_code.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/messages.h"
#include "platform/steady_clock.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "services/game_clock.h"
#include "services/report.h"
#include "services/settings.h"
#include "sound/sound.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::net;

constexpr int32_t kMinuteTen = 10 * 60 * 60;
constexpr size_t kUdpIpBytes = 28;

std::string CodeOfKey(uint8_t seed) {
    JoinCode code;
    for (size_t i = 0; i < code.key.size(); ++i) code.key[i] = static_cast<uint8_t>(seed + 7 * i);
    return FormatJoinCode(code);
}

// A small level file in a folder of its own.
struct cLevelFile {
    fs::path folder, path;
    explicit cLevelFile(const std::string& text = "TYPE=KROMBIT LEVEL;\nVERSION=3;\n") {
        char pattern[] = "/tmp/kqbench-online-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder / "bench.kql";
        std::ofstream(path) << text;
    }
    ~cLevelFile() { fs::remove_all(folder); }
};

// Keys that change a few times a second, a rhythm for each slot.
cInputRecord Hands(int32_t step, const std::array<int, kMostParticipants>& local) {
    cInputRecord record;
    for (int slot = 0; slot < kMostParticipants; ++slot)
        if (local[static_cast<size_t>(slot)] >= 0)
            record.participants[static_cast<size_t>(slot)].buttons =
                static_cast<uint8_t>(step / (11 + slot) % 6 == 0 ? kInputFire : step / (13 + slot) % 3);
    return record;
}

// A game of machines over one kind of transport, in this one process.
struct cGameOfMachines {
    platform::Clock& clock;
    std::vector<std::unique_ptr<Transport>> transports;
    std::vector<std::unique_ptr<cOnlineSession>> sessions;
    cLevelFile level;

    cGameOfMachines(platform::Clock& clock_, int machines, const std::function<std::unique_ptr<Transport>(bool)>& make)
        : clock(clock_) {
        for (int m = 0; m < machines; ++m) {
            transports.push_back(make(m == 0));
            cSessionEnvironment environment;
            environment.transport = transports.back().get();
            environment.clock = &clock;
            environment.participants.push_back({0, eControllerKind::Keyboard, std::string("P").append(std::to_string(m))});
            environment.version = "bench";
            environment.dataDigests = {1};
            environment.bindAddress = "127.0.0.1";
            std::string error;
            if (m == 0) {
                cHostOptions options;
                options.levelPath = level.path.string();
                options.port = 0;
                options.code = CodeOfKey(3);
                options.seed = 1;
                sessions.push_back(HostSession(options, std::move(environment), error));
            } else {
                cJoinOptions options;
                options.where = std::string("127.0.0.1:").append(std::to_string(sessions[0]->Port()));
                options.code = CodeOfKey(3);
                sessions.push_back(JoinSession(options, std::move(environment), error));
            }
            if (!sessions.back()) std::abort();
        }
    }
    void PollAll(uint32_t waitMs = 0) {
        for (auto& s : sessions) s->Poll(waitMs);
    }
    // Until every machine is in and the host could start, at most rounds
    // polls of all.
    bool ReadyToStart(const std::function<void()>& round, int rounds = 200000) {
        auto ready = [this] {
            for (auto& s : sessions)
                if (s->Phase() != eSessionPhase::Lobby) return false;
            return sessions[0]->CanStart(nullptr);
        };
        for (int i = 0; i < rounds && !ready(); ++i) round();
        return ready();
    }
    bool Started(const std::function<void()>& round, int rounds = 200000) {
        if (!sessions[0]->Start()) return false;
        for (int i = 0; i < rounds; ++i) {
            bool all = true;
            for (auto& s : sessions) all &= s->Phase() == eSessionPhase::Playing;
            if (all) return true;
            round();
        }
        return false;
    }
    // Each machine schedules up to the delay ahead of step.
    void ScheduleAhead(int32_t step) {
        for (auto& s : sessions)
            while (!s->Watching() && s->NextScheduled() <= step + s->InputDelay())
                s->Schedule(s->NextScheduled(), Hands(s->NextScheduled(), s->LocalSlots()));
    }
    bool AllHave(int32_t step) {
        cInputRecord record;
        for (auto& s : sessions)
            if (!s->Confirmed(step, record)) return false;
        return true;
    }
};

std::unique_ptr<Transport> Enet(bool host) {
    return std::make_unique<EnetTransport>(host ? HostTransportLimits() : ClientTransportLimits());
}

void BM_BytesOnTheWirePerParticipant(benchmark::State& state) {
    platform::SteadyClock clock;
    double up = 0, down = 0;
    for (auto _ : state) {
        cGameOfMachines game(clock, 2, Enet);
        if (!game.ReadyToStart([&] { game.PollAll(1); }) || !game.Started([&] { game.PollAll(1); }))
            return state.SkipWithError("the game did not start");
        auto* host = static_cast<EnetTransport*>(game.transports[0].get());
        auto* client = static_cast<EnetTransport*>(game.transports[1].get());
        const uint64_t upBytes = client->SentBytes(), upDatagrams = client->SentDatagrams();
        const uint64_t downBytes = host->SentBytes(), downDatagrams = host->SentDatagrams();
        constexpr int32_t kSteps = 300;
        const auto start = std::chrono::steady_clock::now();
        for (int32_t step = 0; step < kSteps;) {
            game.ScheduleAhead(step);
            game.PollAll();
            if (game.AllHave(step)) ++step;
            std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t{step} * 1000000 / 60));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        up = double(client->SentBytes() - upBytes + kUdpIpBytes * (client->SentDatagrams() - upDatagrams)) / seconds;
        down = double(host->SentBytes() - downBytes + kUdpIpBytes * (host->SentDatagrams() - downDatagrams)) /
               seconds / 2;
    }
    state.counters["client_bytes_per_s_per_participant"] = up;
    state.counters["host_bytes_per_s_per_relayed_participant"] = down;
}
BENCHMARK(BM_BytesOnTheWirePerParticipant)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InputDelayForTheRoundTrip(benchmark::State& state) {
    const auto roundTrip = static_cast<uint32_t>(state.range(0));
    int delay = 0;
    uint32_t measured = 0;
    for (auto _ : state) {
        platform::VirtualClock clock;
        LinkConditions link;
        link.delayMs = roundTrip / 2;
        LoopbackNetwork network(clock, 5, link);
        cGameOfMachines game(clock, 2, [&](bool host) {
            return network.NewEndpoint(host ? HostTransportLimits() : ClientTransportLimits());
        });
        auto round = [&] {
            game.PollAll();
            clock.Advance(1);
        };
        if (!game.ReadyToStart(round)) return state.SkipWithError("not measured");
        // A few more round trips settle the smoothed one.
        for (int i = 0; i < 2000; ++i) round();
        delay = game.sessions[0]->Lobby().inputDelay;
        measured = game.sessions[0]->Lobby().roundTripMs;
    }
    state.counters["delay_steps"] = delay;
    state.counters["measured_ms"] = measured;
}
BENCHMARK(BM_InputDelayForTheRoundTrip)->Arg(1)->Arg(20)->Arg(50)->Arg(100)->Arg(150)->Iterations(1);

void BM_NetworkWorkPerStepAndMachine(benchmark::State& state) {
    const int machines = static_cast<int>(state.range(0));
    platform::SteadyClock clock;
    cGameOfMachines game(clock, machines, Enet);
    if (!game.ReadyToStart([&] { game.PollAll(1); }) || !game.Started([&] { game.PollAll(1); }))
        return state.SkipWithError("the game did not start");
    int32_t step = 0;
    for (auto _ : state) {
        // One step of every machine: its inputs out, the others' in.
        for (int tries = 0; tries < 100000 && !game.AllHave(step); ++tries) {
            game.ScheduleAhead(step);
            game.PollAll();
        }
        ++step;
    }
    state.counters["per_machine_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * machines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NetworkWorkPerStepAndMachine)->Arg(2)->Arg(8)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Eight busy players, as the replays' benchmark has them.
std::vector<cInputRecord> BusyHands(int steps) {
    std::minstd_rand random(2027);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<cInputRecord> records(static_cast<size_t>(steps));
    cInputRecord r;
    for (cInputRecord& out : records) {
        for (int slot = 0; slot < 8; ++slot) {
            cParticipantInput& p = r.participants[static_cast<size_t>(slot)];
            if (slot == 3) {
                p.dx = static_cast<int16_t>(below(3) == 0 ? below(21) - 10 : 0);
                if (below(30) == 0) p.buttons = static_cast<uint8_t>(below(4));
                continue;
            }
            if (below(15) == 0) p.buttons = static_cast<uint8_t>(below(32));
        }
        out = r;
    }
    return records;
}

// The demo level's world in this process, for the watcher to run.
struct cWatcherWorld {
    cGameFolder game{KQ_DATA_DIR};
    cWatcherWorld() { game.Open(cGameFolder::eDisplay::Window); }
};

void BM_WatcherJoiningAtMinuteTenCatchesUp(benchmark::State& state) {
    cWatcherWorld world;
    const std::vector<cInputRecord> hands = BusyHands(kMinuteTen);
    platform::SteadyClock clock;
    const std::string demo = ReadLevelFileText("demo.kql").Value();
    int32_t caughtUp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The host plays ten minutes alone with eight participants.
        cLevelFile level(demo);
        const std::unique_ptr<Transport> hostEnd = Enet(true);
        cSessionEnvironment environment;
        environment.transport = hostEnd.get();
        environment.clock = &clock;
        for (int p = 0; p < 8; ++p) environment.participants.push_back({p, ControllerKindOfSlot(p), "P"});
        environment.version = "bench";
        environment.dataDigests = {1};
        environment.bindAddress = "127.0.0.1";
        cHostOptions options;
        options.levelPath = level.path.string();
        options.port = 0;
        options.code = CodeOfKey(4);
        options.seed = 2027;
        std::string error;
        std::unique_ptr<cOnlineSession> host = HostSession(options, std::move(environment), error);
        if (!host || !host->Start()) return state.SkipWithError("the host did not start");
        for (int32_t s = host->NextScheduled(); s < kMinuteTen + host->InputDelay(); ++s) {
            host->Schedule(s, FitInputToSetup(host->Setup(), hands[static_cast<size_t>(s % kMinuteTen)]));
            if (s % 64 == 0) host->Poll(0);
        }
        host->Poll(0);
        state.ResumeTiming();

        // The watcher joins, takes the game so far and runs it.
        EnetTransport watcherEnd(ClientTransportLimits());
        cSessionEnvironment watching;
        watching.transport = &watcherEnd;
        watching.clock = &clock;
        watching.version = "bench";
        watching.dataDigests = {1};
        cJoinOptions join;
        join.where = std::string("127.0.0.1:").append(std::to_string(host->Port()));
        join.code = CodeOfKey(4);
        join.watch = true;
        std::unique_ptr<cOnlineSession> watcher = JoinSession(join, std::move(watching), error);
        if (!watcher) return state.SkipWithError(error.c_str());
        for (int i = 0; i < 100000 && watcher->Phase() != eSessionPhase::Playing; ++i) {
            host->Poll(0);
            watcher->Poll(1);
        }
        if (watcher->Phase() != eSessionPhase::Playing) return state.SkipWithError("the watcher did not get in");
        EndOnFailure(BeginGame(watcher->Setup(), watcher->LevelName()));
        ResumeClock();
        cNetworkSource source(*watcher, kMinuteTen);
        for (int i = 0; i < 100000 && gGame.step < kMinuteTen; ++i) {
            host->Poll(0);
            SeekGame(source, kMinuteTen);
            if (gGame.step < kMinuteTen) watcher->Poll(1);
        }
        caughtUp = gGame.step;
        state.PauseTiming();
        watcher.reset();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["steps_caught_up"] = caughtUp;
}
BENCHMARK(BM_WatcherJoiningAtMinuteTenCatchesUp)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
