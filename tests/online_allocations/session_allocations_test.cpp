// The network's share of a frame asks the system for no memory: a host and
// a client over ENet on 127.0.0.1, in this one process, play steps in
// lockstep (each scheduling its input, polling, taking the confirmed
// record, and giving its digest every 30 steps), and once the game runs
// they take no block from the C library's allocator (counted by
// tests/support/counted_allocations).

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include "tests/online/session_fixture.h"
#include "tests/support/counted_allocations.h"

namespace online_test {
namespace {

using Clock = std::chrono::steady_clock;

class SessionAllocations : public GameTest {
protected:
    cSessionEnvironment Environment(const char* name) {
        cSessionEnvironment environment;  // ENet over UDP and the steady clock
        environment.participants = {Keys(0, name)};
        environment.version = "1.0";
        environment.dataDigests = {1, 2, 3, 4, 5};
        environment.checkLevel = AcceptLevel;
        environment.bindAddress = "127.0.0.1";
        return environment;
    }
    // Polls both until done() holds or the time is up.
    bool PollUntil(const std::function<bool()>& done, std::chrono::seconds most) {
        const auto until = Clock::now() + most;
        while (Clock::now() < until) {
            if (done()) return true;
            host->Poll(1);
            client->Poll(0);
        }
        return done();
    }
    // One step on both machines: their inputs scheduled a delay ahead, then
    // polled until both have its record. Whether it came in time.
    bool Step(int32_t step) {
        for (cOnlineSession* s : {host.get(), client.get()}) {
            while (s->NextScheduled() <= step + s->InputDelay()) {
                cInputRecord record;
                const auto slots = s->LocalSlots();
                for (int slot = 0; slot < kMostParticipants; ++slot)
                    if (slots[static_cast<size_t>(slot)] >= 0)
                        record.participants[static_cast<size_t>(slot)].buttons =
                            static_cast<uint8_t>((s->NextScheduled() / (7 + slot)) % 3);
                s->Schedule(s->NextScheduled(), record);
            }
        }
        cInputRecord hostRecord, clientRecord;
        const auto until = Clock::now() + std::chrono::seconds(5);
        bool hostHas = false, clientHas = false;
        while (!(hostHas && clientHas) && Clock::now() < until) {
            host->Poll(0);
            client->Poll(0);
            hostHas = hostHas || host->Confirmed(step, hostRecord);
            clientHas = clientHas || client->Confirmed(step, clientRecord);
        }
        if (!(hostHas && clientHas)) return false;
        if (step > 0 && step % 30 == 0) {
            host->Digest(step, 0x5eed + static_cast<uint64_t>(step));
            client->Digest(step, 0x5eed + static_cast<uint64_t>(step));
        }
        return hostRecord == clientRecord;
    }

    std::unique_ptr<cOnlineSession> host, client;
};

TEST_F(SessionAllocations, AGameThatRunsAsksTheSystemForNoMemoryAStep) {
    if (!kAllocationsCounted) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    const std::filesystem::path level = TempDir() / "pebble.kql";
    std::ofstream(level) << "TYPE=KROMBIT LEVEL;\nVERSION=1;\n";
    cHostOptions hosting;
    hosting.levelPath = level.string();
    hosting.code = TestCode();
    hosting.port = 0;
    std::string error;
    host = HostSession(hosting, Environment("Tavik"), error);
    ASSERT_TRUE(host) << error;
    cJoinOptions joining;
    joining.where = "127.0.0.1:" + std::to_string(host->Port());
    joining.code = TestCode();
    client = JoinSession(joining, Environment("Sorla"), error);
    ASSERT_TRUE(client) << error;
    ASSERT_TRUE(PollUntil([&] { return client->Phase() == eSessionPhase::Lobby && host->CanStart(nullptr); },
                          std::chrono::seconds(15)))
        << host->Progress();
    ASSERT_TRUE(host->Start());
    ASSERT_TRUE(PollUntil([&] { return client->Phase() == eSessionPhase::Playing; }, std::chrono::seconds(10)));

    int32_t step = 0;
    for (; step < 600; ++step) ASSERT_TRUE(Step(step)) << "step " << step;
    bool allCame = true;
    const long blocks = CountAllocations([&] {
        for (; step < 2400 && allCame; ++step) allCame = Step(step);
    });
    ASSERT_TRUE(allCame) << "step " << step;
    EXPECT_EQ(blocks, 0) << "blocks taken in 1 800 steps";
    EXPECT_EQ(host->OutOfStepAt(), -1);
}

}  // namespace
}  // namespace online_test
