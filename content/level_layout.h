#pragma once
// The level layout program: builds the shipped levels ("demo", "easy",
// "tower") zone by zone and row by row, so that every platform is within a
// jump of the ones below it, each zone has its own far wall, platforms,
// scenery and objects, and the top row ends the climb under the finish
// banner. It writes them in the level file format. The files it writes are
// kept as text in content/data; this is how they were made.

#include <string>

// The level file text, or "" for an unknown name.
std::string LayoutLevel(const std::string& name);
