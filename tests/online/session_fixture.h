#pragma once
// Sessions of a network game inside one test, on the loopback twin and a
// virtual clock: a host and its clients, each a machine with its own
// participants, pumped a millisecond at a time; and a lockstep driver that
// plays the game's steps on every machine at sixty a second, each machine
// scheduling its participants' inputs of a rhythm of its own and keeping
// the confirmed records it ran. Every pump is bounded in rounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/session.h"
#include "online/session_base.h"
#include "platform/headless/headless.h"
#include "platform/net/join_code.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/messages.h"
#include "platform/net/round_trip.h"
#include "tests/support/game_test.h"

namespace online_test {

using namespace platform::net;

// The code of the tests' games: a key and no address.
inline std::string TestCode(uint8_t seed = 1) {
    JoinCode code;
    for (size_t i = 0; i < code.key.size(); ++i) code.key[i] = static_cast<uint8_t>(seed * 31 + i);
    return FormatJoinCode(code);
}

inline std::string AcceptLevel(const std::string& text, const std::string&) {
    return text.rfind("TYPE=KROMBIT LEVEL;", 0) == 0 ? "" : "Parse error in file: pasted.kql, line 1.";
}

// The input a machine's participant gives in a step: a rhythm of its
// own for each machine and controller.
inline cInputRecord Rhythm(size_t machine, int32_t step) {
    cInputRecord record;
    for (int local = 0; local < kMostParticipants; ++local) {
        cParticipantInput& p = record.participants[static_cast<size_t>(local)];
        const int32_t beat = step / static_cast<int32_t>(7 + 3 * machine + static_cast<size_t>(local));
        p.buttons = static_cast<uint8_t>((beat + static_cast<int32_t>(machine)) % 5 == 0 ? kInputFire : beat % 3);
        if (local == 3) {
            p.buttons &= kInputPrimary | kInputSecondary;
            p.dx = static_cast<int16_t>(beat % 7 - 3);
        }
    }
    return record;
}


struct Machine {
    std::unique_ptr<Transport> transport;
    std::unique_ptr<cOnlineSession> session;
    std::vector<cParticipantSetup> participants;
    std::vector<cInputRecord> ran;  // the confirmed records, as run here
    bool stopped = false;           // runs no more steps
    bool silent = false;            // neither runs nor says anything: a machine that hangs
    int32_t lastStep = 0;           // 0: no end of its own

    cSessionBase& Base() { return static_cast<cSessionBase&>(*session); }
};

class OnlineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        network = std::make_unique<LoopbackNetwork>(clock, 7);
        levelPath = (TempDir() / "pebble.kql").string();
        std::ofstream(levelPath) << "TYPE=KROMBIT LEVEL;\nVERSION=1;\n";
    }

    cSessionEnvironment Environment(std::vector<cParticipantSetup> participants, const TransportLimits& limits,
                                    Machine& machine) {
        machine.transport = network->NewEndpoint(limits);
        cSessionEnvironment environment;
        environment.transport = machine.transport.get();
        environment.clock = &clock;
        environment.participants = std::move(participants);
        environment.version = version;
        environment.dataDigests = digests;
        environment.checkLevel = AcceptLevel;
        environment.bindAddress = "127.0.0.1";
        return environment;
    }

    Machine& Host(std::vector<cParticipantSetup> participants, cHostOptions options = {}) {
        machines.push_back(std::make_unique<Machine>());
        Machine& m = *machines.back();
        m.participants = participants;
        if (options.levelPath.empty()) options.levelPath = levelPath;
        if (options.code.empty()) options.code = TestCode();
        options.port = 0;
        std::string error;
        m.session = HostSession(options, Environment(std::move(participants), HostTransportLimits(), m), error);
        EXPECT_TRUE(m.session) << error;
        return m;
    }

    Machine& Join(std::vector<cParticipantSetup> participants, bool watch = false, std::string code = "") {
        machines.push_back(std::make_unique<Machine>());
        Machine& m = *machines.back();
        m.participants = participants;
        cJoinOptions options;
        options.where = "127.0.0.1:" + std::to_string(machines.front()->session->Port());
        options.code = code.empty() ? TestCode() : code;
        options.watch = watch;
        std::string error;
        m.session = JoinSession(options, Environment(std::move(participants), ClientTransportLimits(), m), error);
        EXPECT_TRUE(m.session) << error;
        return m;
    }

    // A millisecond passes for every machine.
    void Round() {
        for (auto& m : machines)
            if (m->session && !m->silent) m->session->Poll(0);
        clock.Advance(1);
    }
    bool PumpUntil(const std::function<bool()>& done, int rounds = 20000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            Round();
        }
        return done();
    }
    void Pump(int rounds) {
        for (int i = 0; i < rounds; ++i) Round();
    }

    // Every client in the lobby and measured; then the host starts.
    void JoinAllAndStart() {
        ASSERT_TRUE(PumpUntil([&] {
            for (auto& m : machines)
                if (m->session->Phase() != eSessionPhase::Lobby) return false;
            return machines.front()->session->CanStart(nullptr);
        })) << machines.front()->session->Progress();
        ASSERT_TRUE(machines.front()->session->Start());
        ASSERT_TRUE(PumpUntil([&] {
            for (auto& m : machines)
                if (m->session->Phase() != eSessionPhase::Playing) return false;
            return true;
        }));
    }

    // Schedules what the machine gives up to the input delay ahead of step.
    void ScheduleAhead(size_t index, int32_t step) {
        Machine& m = *machines[index];
        cOnlineSession& s = *m.session;
        if (s.Watching() || s.Phase() != eSessionPhase::Playing) return;
        while (s.NextScheduled() <= step + s.InputDelay()) {
            const int32_t next = s.NextScheduled();
            const cInputRecord local = Rhythm(index, next);
            cInputRecord shared;
            const auto slots = s.LocalSlots();
            for (int slot = 0; slot < kMostParticipants; ++slot)
                if (slots[static_cast<size_t>(slot)] >= 0)
                    shared.participants[static_cast<size_t>(slot)] = local.participants[static_cast<size_t>(slots[slot])];
            shared.commands = commands[index].count(next) ? commands[index][next] : 0;
            s.Schedule(next, shared);
        }
    }

    // Plays until every machine still playing has run steps (or rounds run
    // out): each machine takes a step every 1000/60 ms when its record has
    // come. true when all got there.
    bool Play(int32_t steps, int rounds = 60000) {
        if (!playing) {
            playing = true;
            playStart = clock.Milliseconds();
        }
        const uint32_t start = playStart;
        for (int round = 0; round < rounds; ++round) {
            bool all = true;
            for (size_t i = 0; i < machines.size(); ++i) {
                Machine& m = *machines[i];
                if (m.stopped || m.silent || !m.session) continue;
                const int32_t target = m.lastStep > 0 ? std::min(steps, m.lastStep) : steps;
                if (static_cast<int32_t>(m.ran.size()) >= target) continue;
                all = false;
                const int32_t step = static_cast<int32_t>(m.ran.size());
                ScheduleAhead(i, step);
                const uint32_t due = start + static_cast<uint32_t>(step) * 1000 / 60;
                cInputRecord record;
                // A watcher runs what it has at once.
                if ((m.session->Watching() || clock.Milliseconds() >= due) && m.session->Confirmed(step, record))
                    m.ran.push_back(record);
            }
            if (all) return true;
            Round();
        }
        return false;
    }

    platform::VirtualClock clock;
    std::unique_ptr<LoopbackNetwork> network;
    std::string levelPath;
    std::string version = "1.0";
    std::vector<uint64_t> digests = {1, 2, 3, 4, 5};
    std::vector<std::unique_ptr<Machine>> machines;
    bool playing = false;
    uint32_t playStart = 0;  // when step 0 fell due
    std::array<std::map<int32_t, uint8_t>, 16> commands;  // by machine, the commands given in a step
};

inline cParticipantSetup Keys(int set, const char* name) { return {set, eControllerKind::Keyboard, name}; }
inline cParticipantSetup Mouse(const char* name) { return {3, eControllerKind::Mouse, name}; }
inline cParticipantSetup Pad(int pad, const char* name) { return {4 + pad, eControllerKind::Joystick, name}; }

}  // namespace online_test
