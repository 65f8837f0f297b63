/*
 * Looks up machines, counts the taken seats and words the delay line. The pointers returned point
 * into machines, so they hold until that vector changes.
 */
#include "online/lobby.h"

#include <cstdio>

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
    // An empty seat has machine -1; the host's 0 counts as seated.
    for (const cLobbySeat& seat : seats) count += seat.machine >= 0;
    return count;
}

void FormatDelayText(char* out, size_t size, int inputDelay, uint32_t roundTripMs) {
    std::snprintf(out, size, "delay %d, %u ms", inputDelay, roundTripMs);
}

std::string DelayText(int inputDelay, uint32_t roundTripMs) {
    char text[48];
    FormatDelayText(text, sizeof text, inputDelay, roundTripMs);
    return text;
}
