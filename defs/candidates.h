#pragma once
// A weighted list of definitions to pick from: the random level generator
// chooses what to place with it, and the game keeps pools of bubbles,
// flares, fires, rolling things and debris in it.

#include <cstdint>

#include "core/list.h"

class cProperties;

struct cCandidateList {
    cList* entries = nullptr;  // cContainer<cProperties>
    int32_t count = 0;
    int32_t total = 0;  // the sum of the weights

    // Every definition that the type and name iteration yields.
    void BuildForTypeAndName(const char* type, const char* name);
    // Every definition of a placement class.
    void BuildForPlacement(int32_t placement);
    void Append(cProperties* definition);
    // rand() mod total, then the first entry whose running weight reaches
    // it; entries of weight 0 or less are passed over. None when the list
    // is empty or weighs nothing. Since rand() stays below 32768, entries
    // that lie wholly beyond a running weight of 32767 are never chosen.
    cProperties* PickWeighted() const;
    // The entry at rand() mod count; none when empty.
    cProperties* PickUniform() const;
    // Empties the list; the definitions stay.
    void Free();
};
