// Network games of whole programs, each machine a process of its own on
// 127.0.0.1, headless with scripted input: every machine's world and replay
// must come out the same, over a clean link and an impaired one, with a
// machine killed, the host killed, joins that are refused, a watcher who
// comes late, and a pause and an Escape from a client.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/net/join_code.h"
#include "tests/online_runs/child_process.h"

namespace online_runs {
namespace {

namespace fs = std::filesystem;

// The keys of the key sets: left, right, up, down, fire.
constexpr int kKeySets[3][5] = {{203, 205, 200, 208, 157}, {44, 46, 31, 45, 29}, {36, 38, 23, 37, 57}};

// A climb for the player of Select Players' place (1-8), its moments moved
// by shift frames: burst the bubble, walk, jump, fire, walk back.
std::string Script(int player, int shift) {
    std::ostringstream s;
    auto at = [shift](int frame) { return frame + shift; };
    if (player <= 3) {
        const int* k = kKeySets[player - 1];
        s << at(150) << " key " << k[4] << "\n";
        s << at(160) << "-" << at(230) << " key " << k[1] << "\n";
        s << at(200) << " key " << k[2] << "\n";
        s << at(240) << "-" << at(244) << " key " << k[4] << "\n";
        s << at(250) << "-" << at(320) << " key " << k[0] << "\n";
        s << at(330) << " key " << k[2] << "\n";
        s << at(331) << " key " << k[2] << "\n";  // twice: the jetpack
        s << at(340) << "-" << at(420) << " key " << k[2] << "\n";
        s << at(430) << "-" << at(436) << " key " << k[4] << "\n";
    } else if (player == 4) {
        s << at(150) << " mouse 0 0 2\n";
        s << at(160) << "-" << at(230) << " mouse 12 0 1\n";
        s << at(240) << "-" << at(300) << " mouse -9 -4 1\n";
        s << at(310) << "-" << at(312) << " mouse 0 0 2\n";
    } else {
        const int pad = player - 5;
        s << at(150) << " joystick " << pad << " 0 0 1\n";
        s << at(160) << "-" << at(230) << " joystick " << pad << " 1000 0 0\n";
        s << at(240) << "-" << at(300) << " joystick " << pad << " -1000 -1000 2\n";
        s << at(310) << "-" << at(320) << " joystick " << pad << " 0 0 1\n";
    }
    return s.str();
}

// Settings that select the players of the places given.
std::string Settings(const std::vector<int>& players) {
    std::ostringstream s;
    s << "[Players]\n";
    for (int p = 1; p <= 8; ++p) {
        bool selected = false;
        for (int q : players) selected |= q == p;
        s << "Pl" << p << " Selected=" << (selected ? 1 : 0) << "\n";
    }
    return s.str();
}

struct Machine {
    std::string name;
    fs::path dump, replay;
    std::unique_ptr<ChildProcess> process;
};

class NetworkRuns : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        work = fs::current_path() / "online_runs" / info->name();
        fs::remove_all(work);
        fs::create_directories(work);
        data = work / "data";
        fs::copy(KQ_DATA_DIR, data, fs::copy_options::recursive);
        for (const fs::path& file : fs::directory_iterator(data))
            if (file.filename().string().starts_with("screen")) fs::remove(file);
        // The archives are built once here, before machines read them.
        if (!fs::exists(data / "Bitmaps.dat")) {
            ChildProcess prime(KROMBIT, {"--headless", "--frames", "1", "--data", data.string(), "--play", "demo.kql"},
                               work / "prime.out", work / "prime.err");
            ASSERT_EQ(prime.Wait(20), 0) << prime.Err();
        }
    }

    // A machine of the game: the host when code is empty, else a client
    // (a watcher when watch).
    Machine& Start(const std::string& name, const std::vector<std::string>& how, const std::vector<int>& players,
               int frames, int shift, const std::vector<std::string>& environment = {}, bool watch = false) {
        Machine run;
        run.name = name;
        run.dump = work / (name + ".txt");
        run.replay = work / (name + ".kqr");
        std::ofstream(work / (name + ".ini")) << Settings(players);
        std::ofstream(work / (name + ".script")) << (players.empty() ? "" : Script(players.front(), shift))
                                                 << moreScript[name];
        std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--data", data.string(),
                                         "--settings", (work / (name + ".ini")).string(), "--input",
                                         (work / (name + ".script")).string(), "--record", run.replay.string(),
                                         "--dump-state", run.dump.string()};
        args.insert(args.end(), how.begin(), how.end());
        (void)watch;
        run.process = std::make_unique<ChildProcess>(KROMBIT, args, work / (name + ".out"), work / (name + ".err"),
                                                     environment);
        runs.push_back(std::move(run));
        return runs.back();
    }
    Machine& Host(int machines, const std::string& level, const std::vector<int>& players, int frames,
              const std::vector<std::string>& environment = {}) {
        Machine& host = Start("host", {"--seed", "5", "--host", "127.0.0.1:0", "--machines", std::to_string(machines),
                                   "--play", level},
                          players, frames, 0, environment);
        code = host.process->FirstLine(20);
        EXPECT_FALSE(code.empty()) << host.process->Err();
        return host;
    }
    Machine& Join(const std::string& name, const std::vector<int>& players, int frames, int shift,
              const std::vector<std::string>& environment = {}) {
        return Start(name, {"--join", code}, players, frames, shift, environment);
    }
    Machine& Watch(const std::string& name, int frames, const std::vector<std::string>& environment = {}) {
        return Start(name, {"--watch", code}, {}, frames, 0, environment, true);
    }

    // Every run ends with code 0 within seconds.
    void ExpectAllEnd(double seconds) {
        for (Machine& run : runs) {
            EXPECT_EQ(run.process->Wait(seconds), 0) << run.name << ":\n" << run.process->Err();
        }
    }
    // The worlds and the replays of the runs named are the same.
    void ExpectSame(const std::vector<std::string>& names) {
        const Machine* first = nullptr;
        for (Machine& run : runs) {
            if (std::find(names.begin(), names.end(), run.name) == names.end()) continue;
            ASSERT_TRUE(fs::exists(run.dump)) << run.name << ":\n" << run.process->Err();
            ASSERT_TRUE(fs::exists(run.replay)) << run.name;
            if (!first) {
                first = &run;
                continue;
            }
            EXPECT_EQ(ChildProcess::Read(run.dump), ChildProcess::Read(first->dump)) << run.name << " and " << first->name;
            EXPECT_TRUE(ChildProcess::Read(run.replay) == ChildProcess::Read(first->replay))
                << "the replays of " << run.name << " and " << first->name << " differ";
        }
        ASSERT_NE(first, nullptr);
    }
    Machine& Named(const std::string& name) {
        for (Machine& run : runs)
            if (run.name == name) return run;
        return runs.front();
    }
    // The input delay a machine played with, from its "playing with delay
    // N, M ms".
    static std::pair<int, int> DelayOf(const Machine& run) {
        std::smatch found;
        const std::string err = run.process->Err();
        if (!std::regex_search(err, found, std::regex("playing with delay ([0-9]+), ([0-9]+) ms"))) return {-1, -1};
        return {std::stoi(found[1]), std::stoi(found[2])};
    }

    fs::path work, data;
    std::string code;
    std::deque<Machine> runs;  // the machines stay where they are as more come
    std::map<std::string, std::string> moreScript;  // by run, lines after its climb
};

TEST_F(NetworkRuns, TwoMachinesOnTheDemoLevelEndTheSame) {
    Host(2, "demo.kql", {1}, 600);
    Join("sorla", {2}, 600, 7);
    ExpectAllEnd(20);
    ExpectSame({"host", "sorla"});
    // On 127.0.0.1 the round trip asks for the least delay.
    EXPECT_LE(DelayOf(Named("host")).first, 2);
}

TEST_F(NetworkRuns, ThreeMachinesOnTheEasyLevelEndTheSame) {
    Host(3, "easy.kql", {1, 2}, 600);
    Join("gundo", {3}, 600, 11);
    Join("mirel", {4, 1}, 600, 3);
    ExpectAllEnd(20);
    ExpectSame({"host", "gundo", "mirel"});
}

TEST_F(NetworkRuns, EightMachinesOnTheTowerLevelEndTheSame) {
    Host(8, "tower.kql", {1}, 400);
    const std::vector<std::string> names = {"m2", "m3", "m4", "m5", "m6", "m7", "m8"};
    for (int player = 2; player <= 8; ++player) Join(names[static_cast<size_t>(player - 2)], {player}, 400, player);
    ExpectAllEnd(25);
    ExpectSame({"host", "m2", "m3", "m4", "m5", "m6", "m7", "m8"});
}

TEST_F(NetworkRuns, TwoMachinesOnARandomLevelEndTheSame) {
    const fs::path level = work / "random.kql";
    ChildProcess make(KROMBIT, {"--new-random", "--seed", "9", "--save", level.string(), "--data", data.string()},
                      work / "make.out", work / "make.err");
    ASSERT_EQ(make.Wait(20), 0) << make.Err();
    Host(2, level.string(), {2}, 600);
    Join("tavik", {1, 3}, 600, 5);
    ExpectAllEnd(20);
    ExpectSame({"host", "tavik"});
}

// Each machine sends late, now and then not at all.
const std::vector<std::string> kBadLink = {"KQ_NET_IMPAIR=delay=80,jitter=20,loss=50"};

TEST_F(NetworkRuns, OverALossyLateLinkTheMachinesEndTheSameAndTheDelayFollowsTheRoundTrip) {
    Host(3, "demo.kql", {1}, 300, kBadLink);
    Join("sorla", {2}, 300, 4, kBadLink);
    Join("gundo", {3}, 300, 9, kBadLink);
    ExpectAllEnd(25);
    ExpectSame({"host", "sorla", "gundo"});
    const auto [delay, roundTrip] = DelayOf(Named("host"));
    // 80 ms each way: a round trip of 160 ms or so, the most delay there is.
    EXPECT_GE(roundTrip, 120);
    EXPECT_GE(delay, 8);
    EXPECT_EQ(DelayOf(Named("sorla")).first, delay);
}

// A link slow enough that a game of 1200 steps lasts some seconds.
const std::vector<std::string> kSlowLink = {"KQ_NET_IMPAIR=delay=5"};

TEST_F(NetworkRuns, AClientKilledInTheGameIsDroppedAndTheOthersEndTheSame) {
    Host(3, "demo.kql", {1}, 1200, kSlowLink);
    Machine& victim = Join("victim", {2}, 1200, 4, kSlowLink);
    Join("gundo", {3}, 1200, 9, kSlowLink);
    ASSERT_TRUE(victim.process->WaitFor("playing with", 20)) << victim.process->Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_TRUE(victim.process->running()) << "the game ended before the kill";
    victim.process->Kill();
    EXPECT_EQ(Named("host").process->Wait(25), 0) << Named("host").process->Err();
    EXPECT_EQ(Named("gundo").process->Wait(10), 0) << Named("gundo").process->Err();
    EXPECT_NE(Named("host").process->Err().find("was dropped: nothing heard from it for 5 seconds"), std::string::npos);
    EXPECT_NE(Named("gundo").process->Err().find("was dropped: nothing heard from it for 5 seconds"), std::string::npos);
    ExpectSame({"host", "gundo"});
}

TEST_F(NetworkRuns, TheHostKilledEndsTheGameOnItsClientsWithAMessage) {
    Machine& host = Host(2, "demo.kql", {1}, 100000, kSlowLink);
    Machine& client = Join("sorla", {2}, 100000, 4, kSlowLink);
    ASSERT_TRUE(client.process->WaitFor("playing with", 20)) << client.process->Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    host.process->Kill();
    const auto killed = std::chrono::steady_clock::now();
    EXPECT_EQ(client.process->Wait(15), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(8));
    EXPECT_NE(client.process->Err().find("krombit: The host left the game."), std::string::npos) << client.process->Err();
    // What it ran is recorded, as far as it ran.
    EXPECT_TRUE(fs::exists(client.replay));
}

TEST_F(NetworkRuns, JoinsThatDoNotFitAreRefusedWithWhy) {
    Host(3, "demo.kql", {1}, 100);
    const platform::net::JoinCodeReading reading = platform::net::ParseJoinCode(code);
    ASSERT_TRUE(reading.code && !reading.code->addresses.empty()) << code;
    // The host's address with another key.
    platform::net::JoinCode other;
    other.key = reading.code->key;
    other.key[0] ^= 1;
    ChildProcess wrong(KROMBIT, {"--headless", "--frames", "10", "--data", data.string(), "--join",
                                 platform::net::FormatAddress(reading.code->addresses.front()), "--code",
                                 platform::net::FormatJoinCode(other)},
                       work / "wrong.out", work / "wrong.err");
    EXPECT_EQ(wrong.Wait(20), 1);
    EXPECT_EQ(wrong.Err().substr(wrong.Err().find("krombit:")), "krombit: Wrong join code\n");
    // Other data: the definitions changed by a comment.
    const fs::path otherData = work / "other-data";
    fs::copy(data, otherData, fs::copy_options::recursive);
    std::ofstream(otherData / "WATER.KQS", std::ios::app) << "# changed\n";
    ChildProcess changed(KROMBIT, {"--headless", "--frames", "10", "--data", otherData.string(), "--join", code},
                         work / "changed.out", work / "changed.err");
    EXPECT_EQ(changed.Wait(20), 1);
    EXPECT_NE(changed.Err().find("krombit: The host plays on other data: the definitions (WATER.KQS)"),
              std::string::npos)
        << changed.Err();
}

TEST_F(NetworkRuns, AWatcherWhoJoinsLateEndsWithTheSameWorldAndReplay) {
    Host(2, "demo.kql", {1}, 1200, kSlowLink);
    Join("sorla", {2}, 1200, 4, kSlowLink);
    ASSERT_TRUE(Named("sorla").process->WaitFor("playing with", 20));
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    ASSERT_TRUE(Named("host").process->running()) << "the game ended before the watcher came";
    Watch("watcher", 1200, kSlowLink);
    ExpectAllEnd(25);
    EXPECT_NE(Named("host").process->Err().find("joined to watch"), std::string::npos);
    ExpectSame({"host", "sorla", "watcher"});
}

TEST_F(NetworkRuns, APauseAndAnEscapeFromAClient) {
    // The client pauses, goes on, then leaves.
    moreScript["leaving"] = "100 message 19\n160 message 32\n300 message 27\n";
    Host(3, "demo.kql", {1}, 600);
    Join("leaving", {2}, 600, 4);
    Join("gundo", {3}, 600, 9);
    ExpectAllEnd(25);
    const std::string host = Named("host").process->Err();
    EXPECT_NE(host.find("krombit: Paused by Sorla"), std::string::npos) << host;
    EXPECT_NE(host.find("krombit: Sorla resumed the game"), std::string::npos) << host;
    EXPECT_NE(host.find("krombit: Sorla left the game"), std::string::npos) << host;
    EXPECT_NE(Named("gundo").process->Err().find("krombit: Sorla left the game"), std::string::npos);
    ExpectSame({"host", "gundo"});
}

}  // namespace
}  // namespace online_runs
