#pragma once
// Adding an object of a chosen definition to the level: the definitions
// that can be placed, as the New Object dialog lists them, the choice that
// dialog remembers between openings, and the placement itself.

#include <string>
#include <vector>

class cGameObject;
class cProperties;

// A new object appears in the middle of the visible play field of its
// layer: at this x, and this far above the layer's bottom row.
inline constexpr int kNewObjectX = 280;
inline constexpr int kNewObjectRise = 240;

struct cNewObjectEntry {
    std::string text;  // "NAME (TYPE)"
    cProperties* definition = nullptr;
};

// Every definition whose type has a row in the object type table, sorted
// by its text with letter case ignored; equal texts keep the order of the
// definition list.
std::vector<cNewObjectEntry> NewObjectEntries();

// What the dialog showed when it was last confirmed, for the whole run;
// never stored. The index counts in the sorted list.
struct cNewObjectChoice {
    int index = 0;
    bool withLinks = false;
};
extern cNewObjectChoice gNewObjectChoice;
void ResetNewObjectChoice();

// The class a definition's objects belong to, as the object palette groups
// them: "Scenery", "Background", "Structures", "Stairs", "Bonuses",
// "Hazards", or "Others".
const char* DefinitionClass(const cProperties& definition);
// The classes in the order the palette shows them.
inline constexpr const char* kDefinitionClasses[] = {"Structures", "Stairs", "Hazards", "Bonuses",
                                                     "Scenery",    "Background", "Others"};

// Creates an object of the definition (which must have a type row) at x 280
// and 240 above the bottom of its layer's view, with its links, each by its
// own chance, when asked; gives the level's objects their handles again and
// has the whole layer drawn anew. The caller marks the level as changed.
cGameObject* PlaceNewObject(cProperties& definition, bool withLinks);
// The same at (x, y) of its layer, where a drop from the palette put it.
cGameObject* PlaceNewObjectAt(cProperties& definition, int x, int y, bool withLinks);
