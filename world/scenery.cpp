/*
 * Places animated decoration on the surface and in the list that its type's table row names. The
 * creator passes no label, so all frames of the type loop.
 */
#include "world/scenery.h"

#include "defs/properties.h"
#include "world/type_table.h"

const cObjectTypeRow& SceneryRow(const cProperties* definition) {
    // A row held by the definition takes precedence; the lookup by type name is only the fallback.
    if (definition && definition->typeRow) return *definition->typeRow;
    return *GetTypeRow(definition ? definition->type.c_str() : "");
}

cScenery::cScenery(int sx, int sy, cProperties* definition, const char* label) : cGameObject(definition) {
    const cObjectTypeRow& row = SceneryRow(definition);
    surface = *row.surface;
    InsertLast(row.activeList);
    PlayNamedSequence(label, 1);
    SetPosition(sx, sy);
}

cScenery::~cScenery() = default;

cGameObject* CreateScenery(int x, int y, cProperties* definition) { return new cScenery(x, y, definition, nullptr); }
