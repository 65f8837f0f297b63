/*
 * Builds the sorted list of definitions that can be given a weight and holds the remembered place
 * in it. Each text opens with what PlacementName returns for the definition, so sorting by text
 * also groups the entries by placement.
 */
#include "editor/model/random_level_weights.h"

#include <algorithm>
#include <strings.h>

#include "core/list.h"
#include "defs/properties.h"

cRandomPropsChoice gRandomPropsChoice;

void ResetRandomPropsChoice() { gRandomPropsChoice = cRandomPropsChoice{}; }

const char* PlacementName(int32_t placement) {
    switch (placement) {
        case kPlaceAny: return "ANY";
        case kPlacePlatform: return "PLATFORM";
        case kPlaceOnPlatform: return "ON PLATFORM";
        case kPlaceBetweenPlatforms: return "BETWEEN PLATFORMS";
        case kPlaceUnderPlatform: return "UNDER PLATFORM";
        default: return "NEVER";
    }
}

std::vector<cWeightEntry> WeightEntries() {
    std::vector<cWeightEntry> entries;
    for (cList* node = gDefinitions.list; node; node = node->Next()) {
        auto* definition = static_cast<cProperties*>(node);
        if (definition->placement == kPlaceNever) continue;
        // The first part is made a std::string so that + joins text; two plain character pointers
        // cannot be added.
        entries.push_back({std::string(PlacementName(definition->placement)) + " / " + definition->type + " / " +
                               definition->name,
                           definition});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const cWeightEntry& a, const cWeightEntry& b) {
        return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
    });
    return entries;
}
