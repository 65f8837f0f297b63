#pragma once
// The level maker's commands that open no window: a random level written
// to a file (--new-random), and the list of what a character cannot reach
// in a level file (--check-level). Both run on the headless machine with
// the game's own assets.

#include <string>

struct cCommandLine;

// Runs the command the line asks for; dataFolder is used when the line
// names none. The program's exit code.
int RunLevelTool(const cCommandLine& line, const std::string& dataFolder);
