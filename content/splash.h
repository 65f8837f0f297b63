#pragma once
// The splash picture the editor shows while it starts: "SPLASH.BMP" in the
// data folder, 320 x 240 in the game palette. A look into the flooded shaft
// with a player rising in a bubble, under the game's name.

#include <array>
#include <filesystem>

#include "content/palette.h"

// False, with a message on stderr, when the file cannot be written.
bool WriteSplash(const std::filesystem::path& root, const std::array<Rgb, 256>& palette);
