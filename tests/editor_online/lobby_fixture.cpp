/*
 * Points the three entries of gOnlineMakers at functions that build sessions and LAN searches from
 * the running test's own fields. Those functions are static and have no object to ask, so they
 * reach the fixture through gTest, which SetUp fills and TearDown clears. The fields are read when
 * a session begins, so a test may change them up to that moment.
 */
#include "tests/editor_online/lobby_fixture.h"

#include "levels/level_file.h"

namespace {

LobbyTest* gTest = nullptr;

cSessionEnvironment Environment(std::vector<cParticipantSetup> players, const std::string& version) {
    cSessionEnvironment environment;
    environment.participants = std::move(players);
    environment.version = version;
    // Host and joiner get the same digests, so only the players and the version can differ between
    // their environments.
    environment.dataDigests = {11, 22, 33};
    environment.bindAddress = "127.0.0.1";
    return environment;
}

}  // namespace

// The makers reach the test's choices through the running test.
struct cLobbyMakers {
    static std::unique_ptr<cOnlineSession> Host(const cHostOptions& options, std::string& error) {
        cHostOptions here = options;
        here.port = 0;  // any free port: tests run side by side
        here.askRouter = false;
        here.answerLan = false;
        here.bindAddress = "127.0.0.1";
        return HostSession(here, Environment(gTest->hostPlayers, "1.0"), error);
    }
    static std::unique_ptr<cOnlineSession> Join(const cJoinOptions& options, std::string& error) {
        // A machine that only watches brings no players, whatever joinPlayers holds.
        return JoinSession(options, Environment(options.watch ? std::vector<cParticipantSetup>{} : gTest->joinPlayers,
                                                gTest->joinVersion),
                           error);
    }
    static std::unique_ptr<cLanSearch> Search() {
        // Never the broadcast address: with no target the search asks a
        // port of 127.0.0.1 where nobody answers.
        std::vector<platform::net::Address> targets = gTest->lanTargets;
        if (targets.empty()) targets.push_back(platform::net::Address::Loopback(9));
        return std::make_unique<cLanSearch>(100, targets);
    }
};

void LobbyTest::SetUp() {
    EditorTest::SetUp();
    gTest = this;
    hostPlayers = {Keys(0, "Tavik")};
    joinPlayers = {Mouse("Sorla"), Pad(1, "Mirel")};
    levelPath = (data / "castle.kql").string();
    gOnlineMakers.host = cLobbyMakers::Host;
    gOnlineMakers.join = cLobbyMakers::Join;
    gOnlineMakers.searchLan = cLobbyMakers::Search;
    QApplication::clipboard()->clear();
}

void LobbyTest::TearDown() {
    // The program's own makers go back first, because the test's makers use gTest without checking
    // it.
    gOnlineMakers = ProgramOnlineMakers();
    gTest = nullptr;
    EditorTest::TearDown();
}
