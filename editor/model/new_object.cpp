#include "editor/model/new_object.h"

#include <algorithm>
#include <strings.h>

#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/editor_hooks.h"
#include "world/type_table.h"

cNewObjectChoice gNewObjectChoice;

void ResetNewObjectChoice() { gNewObjectChoice = cNewObjectChoice{}; }

std::vector<cNewObjectEntry> NewObjectEntries() {
    std::vector<cNewObjectEntry> entries;
    for (cList* node = gDefinitions.list; node; node = node->Next()) {
        auto* definition = static_cast<cProperties*>(node);
        if (!definition->typeRow) continue;
        entries.push_back({definition->name + " (" + definition->type + ")", definition});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const cNewObjectEntry& a, const cNewObjectEntry& b) {
        return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
    });
    return entries;
}

cGameObject* PlaceNewObject(cProperties& definition, bool withLinks) {
    cSurface* layer = definition.typeRow ? *definition.typeRow->surface : nullptr;
    const int y = (layer ? layer->ScrollPosition() : 0) + kNewObjectRise;
    cGameObject* object = CreateObject(kNewObjectX, y, &definition, withLinks);
    if (gEditorHooks.rebuildHandles) gEditorHooks.rebuildHandles();
    if (layer) layer->MarkAllDirty();
    return object;
}
