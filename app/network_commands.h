#pragma once
// The command line's network games: --host hosts the level of --play and
// prints the join code as the first line of standard output, --join and
// --watch join one; each waits in the lobby (the host until --machines
// machines are in), then plays the game in lockstep, headless or in the
// window, recorded with --record. Runs on a machine already started.

#include "app/command_line.h"

// The exit code: 0 when the game ended as it should (its steps ran, this
// machine left, the host ended it), 1 when it could not begin or was cut
// short (refused, unreachable, the host lost, out of step), said on stderr.
int RunNetworkGame(const cCommandLine& line, const std::string& level, const std::string& record);
