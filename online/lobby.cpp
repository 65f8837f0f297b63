#include "online/lobby.h"

const cLobbyMachine* cLobbyState::Machine(int number) const {
    for (const cLobbyMachine& machine : machines)
        if (machine.number == number) return &machine;
    return nullptr;
}

const cLobbyMachine* cLobbyState::You() const {
    for (const cLobbyMachine& machine : machines)
        if (machine.you) return &machine;
    return nullptr;
}

int cLobbyState::SeatedCount() const {
    int count = 0;
    for (const cLobbySeat& seat : seats) count += seat.machine >= 0;
    return count;
}

std::string DelayText(int inputDelay, uint32_t roundTripMs) {
    return "delay " + std::to_string(inputDelay) + ", " + std::to_string(roundTripMs) + " ms";
}
