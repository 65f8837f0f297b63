#pragma once
// Every sound effect of the game, synthesised: weapons, impacts, water,
// pick-ups, machines and the shaft's ambience ("ALARM", "CREAK").

#include "content/data_folder.h"

void MakeSounds(DataFolder& out);
