/*
 * Maps object type names to rows that hold a drawing surface, the object lists and a creator
 * function, and uses them to build game objects from definitions. CreateObject starts
 * CreateLinked, which calls the creator of the definition's row and then does the same for the
 * objects linked to it, within limits on depth and number. Most creators end in CreatePlainObject,
 * which applies the row's surface and active list. The table's lookup is also installed in
 * gDefinitions before main, so that definitions find their rows while they are loaded.
 */
#include "defs/type_table.h"


#include "core/random.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "play/play_state.h"
#include "play/report.h"
#include "world/game_object.h"
#include "world/structure.h"

cWaitingLists gWaitingLists;

void ResetWaitingLists() { gWaitingLists = cWaitingLists{}; }

namespace {

// Type names compare without regard to the case of ASCII letters.
bool SameName(const char* a, const char* b) {
    // Folds a to z to upper case; the direction does not matter as long as both sides are treated
    // alike.
    auto lower = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
    // The loop ends at the shorter name, and only names of equal length have both reached their
    // zero here: "CRATE" against "CRATES" compares 0 with S and fails.
    return *a == *b;
}

// Looks the row up by name instead of reading definition->typeRow, which may be null. GetTypeRow
// reports an unknown type as a fatal error, so the dereference has a row to work on.
const cObjectTypeRow& RowOf(const cProperties* definition) { return *GetTypeRow(definition->type.c_str()); }

// Stand-ins for the classes whose behaviour is written elsewhere: each
// makes a plain game object of the type in its row's lists. The owner of a
// class replaces its stand-in in the table below with the real creator.
cGameObject* StandInScenery(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInDripping(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInFallingScenery(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInMovingStructure(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInCatapult(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInStairs(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInBonus(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInFalling(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInPushable(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInCrate(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInRolling(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInHurting(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInInflamable(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInMachine(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInTurret(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }
cGameObject* StandInBlackHole(int x, int y, cProperties* d) { return CreatePlainObject(x, y, d, RowOf(d)); }

// The one creator in the table that bypasses CreatePlainObject: the row's surface and list are not
// applied here, and the position goes to the constructor.
cGameObject* CreateStructure(int x, int y, cProperties* d) { return new cStructure(x, y, d, nullptr); }

cGameObject* CreateLinked(int x, int y, cProperties* definition, bool withLinks, int depth, int& budget) {
    // The object itself is created before any limit is tested, so one at depth kMaxLinkDepth still
    // appears but brings no links of its own. The depth limit also ends definitions that link to
    // themselves or in a circle.
    cGameObject* object = GetTypeRow(definition->type.c_str())->creator(x, y, definition);
    if (!withLinks || depth >= kMaxLinkDepth) return object;
    // budget is a reference shared by the whole tree of links, so objects created deep in one
    // branch leave fewer for the links that follow.
    for (cList* node = definition->links; node && budget > 0; node = node->Next()) {
        const auto* link = static_cast<const cLinkTo*>(node);
        // With a chance of 30, remainders from 30 to 99 skip the link; a chance of 100 or more
        // never skips. A skipped link costs no budget.
        if (kq::rand() % 100 >= link->chance) continue;
        // Charged before the recursion, so that the nested calls already see the reduced budget.
        --budget;
        // Both names must match a definition; a link to a missing one is a fatal error, and it
        // shows only when the link is actually drawn.
        cProperties* linked = FindProperties(link->type.c_str(), link->name.c_str());
        // The offset counts from this object's position, not from the first one's, and y is
        // subtracted: an offset of (10, 20) at (100, 200) places the linked object at (110, 180).
        CreateLinked(x + link->offset.x, y - link->offset.y, linked, true, depth + 1, budget);
    }
    return object;
}

// Installed before main() runs (the definitions' lookup is constant
// initialised), so that every definition finds its row.
const bool kTypeTableInstalled = (InstallTypeTable(), true);

}  // namespace

// Takes addresses of the list heads, not their values, so a row keeps reaching the current lists
// after ResetWaitingLists has assigned new contents.
#define KQ_LISTS(active, waiting) &gLists.active, &gWaitingLists.waiting.belowView, &gWaitingLists.waiting.aboveView

// FindTypeRow stops at the row with the null name, so new types go before it. The surfaces are
// held by address and read only when an object is created.
const cObjectTypeRow gObjectTypeTable[] = {
    {"BACKGROUND SCENERY 1", &gSurfaces.background, KQ_LISTS(background1, background1), 0, StandInScenery},
    {"BACKGROUND SCENERY 2", &gSurfaces.background, KQ_LISTS(background2, background2), 0, StandInScenery},
    {"GAME SCENERY 1", &gSurfaces.playField, KQ_LISTS(scenery1, scenery1), 0, StandInScenery},
    {"GAME SCENERY 2", &gSurfaces.playField, KQ_LISTS(scenery2, scenery2), 0, StandInScenery},
    {"DRIPPING", &gSurfaces.playField, KQ_LISTS(scenery1, scenery1), 1, StandInDripping},
    {"FALLING SCENERY", &gSurfaces.playField, KQ_LISTS(scenery2, scenery2), 1, StandInFallingScenery},
    {"GAME SCENERY 3", &gSurfaces.playField, KQ_LISTS(scenery3, scenery3), 0, StandInScenery},
    {"STRUCTURE", &gSurfaces.playField, KQ_LISTS(structure, structure), 0, CreateStructure},
    {"MOVING STRUCTURE", &gSurfaces.playField, KQ_LISTS(structure, structure), 1, StandInMovingStructure},
    {"CATAPULT", &gSurfaces.playField, KQ_LISTS(structure, structure), 1, StandInCatapult},
    {"STAIRS", &gSurfaces.playField, KQ_LISTS(stairs, stairs), 0, StandInStairs},
    {"BONUS", &gSurfaces.playField, KQ_LISTS(bonus, bonus), 0, StandInBonus},
    {"FALLING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 0, StandInFalling},
    {"PUSHABLE FALLING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInPushable},
    {"CRATE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInCrate},
    {"ROLLING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInRolling},
    {"HURTING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInHurting},
    {"INFLAMABLE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInInflamable},
    {"MACHINE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInMachine},
    {"TURRET", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInTurret},
    {"BLACK HOLE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, StandInBlackHole},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

#undef KQ_LISTS

const cObjectTypeRow* FindTypeRow(const char* name) {
    // A null name is simply not found. The row returned points into the constant table, so it may
    // be kept, as definitions do in typeRow.
    if (!name) return nullptr;
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        if (SameName(row->typeName, name)) return row;
    return nullptr;
}

const cObjectTypeRow* GetTypeRow(const char* name) {
    const cObjectTypeRow* row = FindTypeRow(name);
    if (!row) FatalError("Unable to find object type \"%s\"", name ? name : "");
    return row;
}

// Stores only the function's address and reads no row, so it can run during static initialisation.
void InstallTypeTable() { gDefinitions.findTypeRow = FindTypeRow; }

cGameObject* CreateObject(int x, int y, cProperties* definition, bool withLinks) {
    // The budget covers linked objects only; the requested one comes on top. The caller gets just
    // that one back, not the objects linked to it.
    int budget = kMaxLinkedObjects;
    return CreateLinked(x, y, definition, withLinks, 0, budget);
}

cGameObject* CreatePlainObject(int x, int y, cProperties* definition, const cObjectTypeRow& row) {
    auto* object = new cGameObject(definition);
    object->surface = *row.surface;
    // The object goes straight into the active list; the row's two waiting lists are not used
    // here.
    object->InsertLast(row.activeList);
    object->PlayNamedSequence(nullptr, 1);
    object->SetPosition(x, y);
    return object;
}
