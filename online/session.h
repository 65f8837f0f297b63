#pragma once
// A network game's session: the lobby where machines meet and the host
// seats their players, then the game they play in lockstep. One machine
// hosts (it must be reachable; it decides the setup, stamps the steps and
// relays every participant's inputs to every machine); the others join it
// by address or join code, as players or as watchers.
//
// The lobby's windows and the command line drive a session alike, from
// one thread: make it with Host or Join, call Poll often (from a timer of
// 10 to 20 ms; it never waits), read Lobby(), Phase() and the notices, and
// on the host seat the participants and Start(). Once Phase() is Playing,
// PlayOnlineGame (online_game.h) plays the game and pumps the session
// itself. Nothing here needs a lock: the only threads are the router's
// and the LAN search's, behind their own results.
//
//     std::string error;
//     auto session = cOnlineSession::Host({.levelPath = "tower.kql"}, error);
//     // show session->JoinCode(), session->Router().text, session->Lobby()
//     session->Poll();                // from the timer
//     session->Seat(2, machine, localSlot);
//     if (session->CanStart(&why)) session->Start();
//
//     auto joined = cOnlineSession::Join({.where = pastedCode}, error);
//     joined->Poll();  // Progress() while Connecting, EndText() once Ended

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/lobby.h"
#include "platform/net/loopback_transport.h"
#include "services/game_setup.h"
#include "services/input_record.h"

namespace platform {
class Clock;
namespace net {
class Transport;
}
}  // namespace platform

// The port a host listens on unless told otherwise.
inline constexpr uint16_t kOnlineDefaultPort = 27190;

struct cHostOptions {
    std::string levelPath;  // any level file; it is sent to the others
    uint16_t port = kOnlineDefaultPort;  // 0: any free port
    // The address to listen at; empty: every address of this machine. A
    // loopback address makes a game of this machine alone: no router is
    // asked and the LAN is not answered.
    std::string bindAddress;
    // A join code whose session key the game takes (its addresses are not
    // needed); empty: a new key.
    std::string code;
    bool askRouter = true;  // ask the home router by UPnP to forward the port
    bool answerLan = true;  // answer the LAN's searches for games
    // Starts by itself once this many machines (the host among them, not
    // the watchers) are in and their round trips measured; 0: Start().
    int startWithMachines = 0;
    std::optional<uint32_t> seed;  // of the game; none: one from the time
    // The options that change the world (No Armor, Rising Water...); none:
    // the settings' own.
    std::optional<uint8_t> worldOptions;
};

struct cJoinOptions {
    // "host:port", "[v6]:port", a host name, or a join code that holds
    // the host's addresses.
    std::string where;
    // The join code, when where is an address (its addresses, if any, are
    // not needed).
    std::string code;
    bool watch = false;  // join as a watcher, bringing no participants
};

// The host's router, asked by UPnP to forward the game's port.
struct cRouterState {
    bool asked = false;     // not asked at all (askRouter off, or a client)
    bool answered = false;  // false while the router is being asked
    bool mapped = false;
    // For the player: where the game is reached, or "forward UDP port N to
    // this machine".
    std::string text;
};

// Why a game ended, as every machine tells it.
enum class eSessionEnd : uint8_t {
    None,         // not ended
    Refused,      // the host did not let this machine in (EndText says why)
    WrongCode,    // "Wrong join code"
    Unreachable,  // no host answered
    LeftHere,     // this machine left (Escape, or Leave())
    HostEnded,    // the host ended the game for all
    HostLost,     // the host left or went silent
    Dropped,      // the host dropped this machine
    OutOfStep,    // the machines' worlds differ: a desync
    Finished,     // the steps asked for have run
};

class cOnlineSession {
public:
    // Begins hosting the level: reads it with the level loader (its message
    // when it is no level), opens the port, makes the session's key, asks
    // the router in the background. Null, with why in error, when it
    // cannot.
    static std::unique_ptr<cOnlineSession> Host(const cHostOptions& options, std::string& error);
    // Begins joining: reads the address or the code, resolves the name and
    // connects. The participants are those the settings select (none when
    // watching). Null, with why in error, when where is neither an address
    // nor a code, or holds no address.
    static std::unique_ptr<cOnlineSession> Join(const cJoinOptions& options, std::string& error);

    virtual ~cOnlineSession() = default;

    // Pumps the network: takes what came, answers it, sends what is due.
    // Never waits (waitMs: at most that long, for a packet to come).
    virtual void Poll(uint32_t waitMs = 0) = 0;

    virtual bool IsHost() const = 0;
    virtual eSessionPhase Phase() const = 0;
    virtual const cLobbyState& Lobby() const = 0;
    // What happens now, for a line of the dialog: "Connecting to
    // 192.0.2.7:27190...", "Waiting for the host to start", "Playing".
    virtual std::string Progress() const = 0;
    // Messages as they come: "Sorla joined", "Sorla left the game",
    // "Paused by Sorla". Taken once.
    virtual std::vector<std::string> TakeNotices() = 0;
    // Once Ended: why, and in words ("Wrong join code", "The host runs
    // version 0.2.0; this machine 0.1.0", the level loader's message...).
    virtual eSessionEnd EndReason() const = 0;
    virtual const std::string& EndText() const = 0;

    // The host: the code the others join with (the addresses this machine
    // is reached at, and the key), its port, and the router's answer.
    virtual std::string JoinCode() const = 0;
    virtual uint16_t Port() const = 0;
    virtual cRouterState Router() const = 0;

    // The host, in the lobby: seats a machine's participant in a player
    // slot (whoever sat there takes the participant's old seat, or waits),
    // or empties a slot. False when there is no such participant or slot.
    virtual bool Seat(int slot, int machine, int localSlot) = 0;
    virtual bool Unseat(int slot) = 0;
    // Whether the game can start now; why not, in words.
    virtual bool CanStart(std::string* why) const = 0;
    // Starts the game for every machine in: the setup goes out, and the
    // input delay is chosen from the longest round trip. False when it
    // cannot (CanStart).
    virtual bool Start() = 0;

    // Leaves: a client goes (its participants stand still, the others play
    // on), the host ends the session for all.
    virtual void Leave() = 0;

    // --- the game, once Playing (what PlayOnlineGame uses) ---------------

    // The game the host decided: the level, the seed, the options that
    // change the world, the participants in their slots.
    virtual const cGameSetup& Setup() const = 0;
    virtual const std::string& LevelName() const = 0;
    virtual int InputDelay() const = 0;
    // Whether this machine only watches (it sends no inputs).
    virtual bool Watching() const = 0;
    // The player slots whose participants play at this machine, and the
    // local slot (the controller here) of each: -1 for the others.
    virtual std::array<int, kMostParticipants> LocalSlots() const = 0;

    // This machine's inputs for a step of the shared game, its own slots
    // filled (and the commands it gives: pause, resume; the host's Escape
    // ends the game for all). Given once for each step, in order, from
    // step InputDelay() on: earlier steps are at rest.
    virtual void Schedule(int32_t step, const cInputRecord& record) = 0;
    // The next step this machine schedules.
    virtual int32_t NextScheduled() const = 0;
    // The record of a step as the host confirmed it; false while it has
    // not come.
    virtual bool Confirmed(int32_t step, cInputRecord& record) const = 0;
    // The steps confirmed so far: every one below this is known here.
    virtual int32_t ConfirmedThrough() const = 0;
    // The world's digest after a step (every 30th), sent to the others
    // and compared with theirs.
    virtual void Digest(int32_t step, uint64_t digest) = 0;
    // The first step whose digests differed, or -1.
    virtual int32_t OutOfStepAt() const = 0;
    // The round trip this machine shows: to the host, or the longest to a
    // client on the host.
    virtual uint32_t RoundTripMs() const = 0;
    // Who paused the game last, for "Paused by Sorla".
    virtual const std::string& PausedBy() const = 0;
    // Once this machine has run its last step: true when the others have
    // what they need of it (the host: every machine has every step it
    // confirmed; a client: the host has its inputs), so that it may go.
    virtual bool Delivered() const = 0;
    // The game ended here: a client leaves, the host says goodbye to all.
    virtual void Finish(eSessionEnd why) = 0;
};

// What a session is made with besides its options: the network, the
// clock, this machine's participants and what it runs on. The program
// takes the real ones; tests give the loopback twin, a virtual clock and
// participants of their own.
struct cSessionEnvironment {
    // The network under the session's sealing; it outlives the session.
    // None: the session opens ENet over UDP itself.
    platform::net::Transport* transport = nullptr;
    platform::Clock* clock = nullptr;  // none: the machine's steady clock
    std::vector<cParticipantSetup> participants;  // slot: the local slot
    std::string version;
    std::vector<uint64_t> dataDigests;  // of the definitions and each archive
    std::string bindAddress = "0.0.0.0";  // where the host listens
    // Reads a level's text as a level file is read: its message when it is
    // no level, else "". None: the level loader with the definitions loaded.
    std::string (*checkLevel)(const std::string& text, const std::string& name) = nullptr;
    // For tests of whole programs on one machine: the session's own ENet
    // link made worse by this much (KQ_NET_IMPAIR="delay=80,jitter=20,
    // loss=50" in the environment of the program).
    std::optional<platform::net::LinkConditions> impairment;
};

std::unique_ptr<cOnlineSession> HostSession(const cHostOptions& options, cSessionEnvironment environment,
                                            std::string& error);
std::unique_ptr<cOnlineSession> JoinSession(const cJoinOptions& options, cSessionEnvironment environment,
                                            std::string& error);
