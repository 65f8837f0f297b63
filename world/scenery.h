#pragma once
// Scenery: placed pictures that only animate. Each lives on the surface its
// type's row of the object type table names (the background or the play
// field) and in that row's list, so the background rows scroll with the
// background and the play-field rows with the water.

#include "world/game_object.h"

class cProperties;
struct cObjectTypeRow;

class cScenery : public cGameObject {
public:
    // On the surface of the type's row, at the end of the row's active list;
    // plays the label's frames looped (no label: all frames of the type) at
    // (x, y). A type without a row is the fatal error of the type table.
    cScenery(int x, int y, cProperties* type, const char* label);
    ~cScenery() override;
};

// The row a scenery object of the type lives by: the type's own row, or the
// row of its type name.
const cObjectTypeRow& SceneryRow(const cProperties* type);

// The creator of "BACKGROUND SCENERY 1", "BACKGROUND SCENERY 2",
// "GAME SCENERY 1", "GAME SCENERY 2" and "GAME SCENERY 3": a cScenery
// showing all frames of the definition looped, whose surface and list come
// from the definition's row.
cGameObject* CreateScenery(int x, int y, cProperties* definition);
