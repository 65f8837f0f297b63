/*
 * Lists the definitions that can be placed, sorts them into palette classes and creates objects
 * from them. Both placements end in PlaceNewObjectAt, which creates the object before refreshing
 * handles and layer, so that both take it in.
 */
#include "editor/model/new_object.h"

#include <algorithm>
#include <strings.h>

#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/editor_hooks.h"
#include "services/play_state.h"
#include "world/type_table.h"

cNewObjectChoice gNewObjectChoice;

void ResetNewObjectChoice() { gNewObjectChoice = cNewObjectChoice{}; }

std::vector<cNewObjectEntry> NewObjectEntries() {
    std::vector<cNewObjectEntry> entries;
    for (cList* node = gDefinitions.list; node; node = node->Next()) {
        auto* definition = static_cast<cProperties*>(node);
        // Without a type row there is no layer or list for its objects, so it is not offered.
        if (!definition->typeRow) continue;
        entries.push_back({definition->name + " (" + definition->type + ")", definition});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const cNewObjectEntry& a, const cNewObjectEntry& b) {
        return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
    });
    return entries;
}

const char* DefinitionClass(const cProperties& definition) {
    const cObjectTypeRow* row = definition.typeRow;
    if (!row) return "Others";
    // Compares which list head the row points to, not what the list holds, so an empty level gives
    // the same classes.
    cList** list = row->activeList;
    if (list == &gLists.structure) return "Structures";
    if (list == &gLists.stairs) return "Stairs";
    if (list == &gLists.hazard) return "Hazards";
    if (list == &gLists.bonus) return "Bonuses";
    if (list == &gLists.scenery1 || list == &gLists.scenery2 || list == &gLists.scenery3) return "Scenery";
    if (list == &gLists.background1 || list == &gLists.background2) return "Background";
    return "Others";
}

cGameObject* PlaceNewObject(cProperties& definition, bool withLinks) {
    cSurface* layer = definition.typeRow ? *definition.typeRow->surface : nullptr;
    // With the layer scrolled to 1000 the object appears at y 1240; without a layer the rise
    // counts from 0.
    const int y = (layer ? layer->ScrollPosition() : 0) + kNewObjectRise;
    return PlaceNewObjectAt(definition, kNewObjectX, y, withLinks);
}

cGameObject* PlaceNewObjectAt(cProperties& definition, int x, int y, bool withLinks) {
    cSurface* layer = definition.typeRow ? *definition.typeRow->surface : nullptr;
    cGameObject* object = CreateObject(x, y, &definition, withLinks);
    if (gEditorHooks.rebuildHandles) gEditorHooks.rebuildHandles();
    if (layer) layer->MarkAllDirty();
    return object;
}
