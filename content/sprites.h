#pragma once
// The picture families of the game. Each writes its images into the data
// folder under the names the definitions use.

#include <string>

#include "content/data_folder.h"

void PaintPlayers(DataFolder& out);     // P1_.. to P8_.. and their shared effects
void PaintWeapons(DataFolder& out);     // projectiles, bonuses, panel icons
void PaintEffects(DataFolder& out);     // explosions, splashes, flashes, bubbles, parts
void PaintStructures(DataFolder& out);  // platforms, blocks, lifts, catapults, ladders
void PaintHazards(DataFolder& out);     // black holes, turrets, machines, crates, fire
void PaintScenery(DataFolder& out);     // background, side panels, scenery, pipes, pointer
void PaintZones(DataFolder& out);       // the zones' walls, scenery, decks, gantries and the finish

// The PLAYER definitions, generated from the same table as the pictures so
// that names, frame counts and firing spots agree.
std::string PlayerDefinitions();
