#pragma once
// Names as the lobby and the setup hold them.

#include <string>
#include <vector>

#include "online/lobby.h"

// The name cut to at most most bytes, never inside a character; "?" for
// an empty one.
std::string FitName(const std::string& name, size_t most);
// A machine's name in the lobby: its participants' names, or "host".
std::string MachineName(const std::vector<cLobbyParticipant>& participants);
