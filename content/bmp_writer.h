#pragma once
// Windows BMP, the one form the image archive accepts: 8 bits per pixel,
// bottom-up rows padded to four bytes, no compression, and a 256-entry
// colour table that equals the game palette (the game ignores it; viewers
// use it).

#include <array>

#include "content/canvas.h"

bool WriteBmp(const char* path, const Canvas& image, const std::array<Rgb, 256>& palette);
