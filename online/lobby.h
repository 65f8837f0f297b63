#pragma once
// What the lobby of a network game shows: the machines that are in, the
// participants each brings, and the eight player slots the host seats them
// in. The host keeps it and sends it to every machine whenever it changes;
// each machine reads its own copy from its session (session.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/input_record.h"

enum class eSessionPhase : uint8_t {
    Connecting,  // a client: reaching the host, proving the join code, being let in
    Lobby,       // in: machines come and go, the host seats the players
    Playing,     // the game has begun; PlayOnlineGame (online_game.h) plays it
    Ended,       // refused, lost, left or over: the session's EndText() says why
};

// A participant that a machine brings: one its Select Players settings
// chose, with the controller it plays with at that machine.
struct cLobbyParticipant {
    int localSlot = 0;  // 0-2 the key sets 1-3, 3 the mouse, 4-7 joysticks 1-4
    std::string name;
    int seat = -1;  // the player slot the host gave it (0-7), or -1: it waits
    bool operator==(const cLobbyParticipant&) const = default;
};

struct cLobbyMachine {
    int number = 0;  // 0 is the host; a number is never given twice in a session
    std::string name;  // its participants' names, or "watcher"
    bool watcher = false;  // it only watches: it brings no participants
    bool you = false;      // this machine
    uint32_t roundTripMs = 0;  // to the host, smoothed; 0 for the host
    std::vector<cLobbyParticipant> participants;  // in increasing local slots
    bool operator==(const cLobbyMachine&) const = default;
};

// A player slot of the game: who sits there, if anybody.
struct cLobbySeat {
    int machine = -1;  // -1: nobody
    int localSlot = -1;
    std::string name;
    bool operator==(const cLobbySeat&) const = default;
};

struct cLobbyState {
    eSessionPhase phase = eSessionPhase::Connecting;
    std::string levelName;  // known once the host has sent the level
    // Steps each machine schedules its inputs ahead: what the round trips
    // ask for in the lobby, the game's own once it plays.
    int inputDelay = 1;
    uint32_t roundTripMs = 0;  // the longest round trip to the host
    std::vector<cLobbyMachine> machines;  // in increasing numbers, the host first
    std::array<cLobbySeat, kMostParticipants> seats;
    bool operator==(const cLobbyState&) const = default;

    const cLobbyMachine* Machine(int number) const;
    const cLobbyMachine* You() const;
    int SeatedCount() const;
};

// "delay 3, 48 ms": the input delay and the round trip, as the lobby and
// the corner of the play field show them; the second form writes into
// room of the caller's, as the play loop does.
std::string DelayText(int inputDelay, uint32_t roundTripMs);
void FormatDelayText(char* out, size_t size, int inputDelay, uint32_t roundTripMs);
