#pragma once
// A small data folder of the game's own shape for tests: a palette, the
// fixed pictures, one sound and a definition file with the standard types.

#include <filesystem>

void WriteFixtureDataFolder(const std::filesystem::path& folder);

// Adds a "PLAYER" definition to the folder's definition file, so that a game
// started there has players.
void AddFixturePlayers(const std::filesystem::path& folder);
