#pragma once
// Names as the lobby and the setup hold them.

#include <string>
#include <vector>

#include "online/lobby.h"

// The name cut to at most most bytes, never inside a character; "?" for
// an empty one.
std::string FitName(const std::string& name, size_t most);
// The name, or when another participant already goes by it, the name with
// the lowest number from 2 up that makes it unlike all of taken (cut to fit
// most bytes with its number): every machine's players are called the same
// until somebody renames them, and the side panels must tell them apart.
std::string UnlikeTakenNames(const std::string& name, const std::vector<std::string>& taken, size_t most);
// A machine's name in the lobby: its participants' names, or "host".
std::string MachineName(const std::vector<cLobbyParticipant>& participants);
