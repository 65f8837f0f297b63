/*
 * Maps type names to rows and creates objects through them. CreateObject starts CreateLinked,
 * which finds the definition's row, calls its creator and then does the same for each linked
 * definition that chance picks, within limits of depth and number. DeleteAllObjects walks the same
 * table to find the lists it empties, and FindTypeRow is also handed to gDefinitions so that
 * definitions can find their rows.
 */
#include "world/type_table.h"

#include "core/random.h"
#include "defs/properties.h"
#include "display/surfaces.h"
#include "services/editor_hooks.h"
#include "services/play_state.h"
#include "services/report.h"
#include "world/black_hole.h"
#include "world/bonus.h"
#include "world/catapult.h"
#include "world/crate.h"
#include "world/dripping.h"
#include "world/falling.h"
#include "world/falling_scenery.h"
#include "world/game_object.h"
#include "world/hurting.h"
#include "world/inflamable.h"
#include "world/machine.h"
#include "world/moving_structure.h"
#include "world/pushable.h"
#include "world/rolling.h"
#include "world/scenery.h"
#include "world/stairs.h"
#include "world/structure.h"
#include "world/turret.h"

cWaitingLists gWaitingLists;

void ResetWaitingLists() { gWaitingLists = cWaitingLists{}; }

namespace {

// Type names compare without regard to the case of ASCII letters.
bool SameName(const char* a, const char* b) {
    auto lower = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
    // The loop stops at the end of the shorter name; the two are equal here only when both have
    // ended, so "STRUCT" does not match "STRUCTURE".
    return *a == *b;
}

cGameObject* CreateStructure(int x, int y, cProperties* d) { return new cStructure(x, y, d, nullptr); }

// Creates the object first and then its links, depth first. The budget is passed by reference, so
// all branches draw on the same count, while depth belongs to one chain. The definition must not
// be null, and a type without a row ends in GetTypeRow's fatal error.
cGameObject* CreateLinked(int x, int y, cProperties* definition, bool withLinks, int depth, int& budget) {
    cGameObject* object = GetTypeRow(definition->type.c_str())->creator(x, y, definition);
    // An object at the greatest depth is still made; only its own links are left out.
    if (!withLinks || depth >= kMaxLinkDepth) return object;
    // Once the budget is spent the remaining links are not even drawn for, so they take no numbers
    // from kq::rand().
    for (cList* node = definition->links; node && budget > 0; node = node->Next()) {
        const auto* link = static_cast<const cLinkTo*>(node);
        // The draw is 0 to 99: a chance of 30 holds for 0 to 29, 100 always holds and 0 never
        // does.
        if (kq::rand() % 100 >= link->chance) continue;
        --budget;
        cProperties* linked = FindProperties(link->type.c_str(), link->name.c_str());
        // The offset's y grows downward but the world's grows upward: an offset of 20 from y 100
        // gives 80.
        CreateLinked(x + link->offset.x, y - link->offset.y, linked, true, depth + 1, budget);
    }
    return object;
}

// Installed before main() runs (the definitions' lookup is constant
// initialised), so that every definition finds its row.
const bool kTypeTableInstalled = (InstallTypeTable(), true);

}  // namespace

// Expands to the three list addresses of a row, in the order of the cObjectTypeRow fields. The
// table stores addresses of the heads, so it stays valid while the lists change.
#define KQ_LISTS(active, waiting) &gLists.active, &gWaitingLists.waiting.belowView, &gWaitingLists.waiting.aboveView

// The first row of a list set has shared 0 and the later ones 1. A row put ahead of the first one
// of its set must take over the 0, or a pass over the unshared rows would meet the set twice or
// not at all.
const cObjectTypeRow gObjectTypeTable[] = {
    {"BACKGROUND SCENERY 1", &gSurfaces.background, KQ_LISTS(background1, background1), 0, CreateScenery},
    {"BACKGROUND SCENERY 2", &gSurfaces.background, KQ_LISTS(background2, background2), 0, CreateScenery},
    {"GAME SCENERY 1", &gSurfaces.playField, KQ_LISTS(scenery1, scenery1), 0, CreateScenery},
    {"GAME SCENERY 2", &gSurfaces.playField, KQ_LISTS(scenery2, scenery2), 0, CreateScenery},
    {"DRIPPING", &gSurfaces.playField, KQ_LISTS(scenery1, scenery1), 1, CreateDripping},
    {"FALLING SCENERY", &gSurfaces.playField, KQ_LISTS(scenery2, scenery2), 1, CreateFallingScenery},
    {"GAME SCENERY 3", &gSurfaces.playField, KQ_LISTS(scenery3, scenery3), 0, CreateScenery},
    {"STRUCTURE", &gSurfaces.playField, KQ_LISTS(structure, structure), 0, CreateStructure},
    {"MOVING STRUCTURE", &gSurfaces.playField, KQ_LISTS(structure, structure), 1, CreateMovingStructure},
    {"CATAPULT", &gSurfaces.playField, KQ_LISTS(structure, structure), 1, CreateCatapult},
    {"STAIRS", &gSurfaces.playField, KQ_LISTS(stairs, stairs), 0, CreateStairs},
    {"BONUS", &gSurfaces.playField, KQ_LISTS(bonus, bonus), 0, CreateBonus},
    {"FALLING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 0, CreateFalling},
    {"PUSHABLE FALLING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreatePushable},
    {"CRATE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreateCrate},
    {"ROLLING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreateRolling},
    {"HURTING", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreateHurting},
    {"INFLAMABLE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreateInflamable},
    {"MACHINE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreateMachine},
    {"TURRET", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreateTurret},
    {"BLACK HOLE", &gSurfaces.playField, KQ_LISTS(hazard, hazard), 1, CreateBlackHole},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

#undef KQ_LISTS

// A null name finds nothing, and the row without a name ends the search.
const cObjectTypeRow* FindTypeRow(const char* name) {
    if (!name) return nullptr;
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        if (SameName(row->typeName, name)) return row;
    return nullptr;
}

cResult<const cObjectTypeRow*> LookUpTypeRow(const char* name) {
    if (const cObjectTypeRow* row = FindTypeRow(name)) return row;
    return cStatus::Failure("Unable to find object type \"%s\"", name ? name : "");
}

const cObjectTypeRow* GetTypeRow(const char* name) {
    // Every object the game makes comes this way: the message is made only
    // when there is one to give.
    if (const cObjectTypeRow* row = FindTypeRow(name)) return row;
    // FatalError must not return, as there is no row to give back after it.
    FatalError("%s", LookUpTypeRow(name).Message().c_str());
}

void InstallTypeTable() { gDefinitions.findTypeRow = FindTypeRow; }

cGameObject* CreateObject(int x, int y, cProperties* definition, bool withLinks) {
    // The first object is not counted, so one call makes at most 1025 objects.
    int budget = kMaxLinkedObjects;
    return CreateLinked(x, y, definition, withLinks, 0, budget);
}

cGameObject* CreatePlainObject(int x, int y, cProperties* definition, const cObjectTypeRow& row) {
    auto* object = new cGameObject(definition);
    // The row holds the address of the surface pointer, so the object gets the surface that is
    // current when it is made.
    object->surface = *row.surface;
    object->InsertLast(row.activeList);
    object->PlayNamedSequence(nullptr, 1);
    object->SetPosition(x, y);
    return object;
}

void DeleteAllObjects() {
    // Handles are made for an object, as in cTurret::CreateEditable, so they go while the objects
    // still exist.
    DeleteAllHandles();
    // Several rows share one list set; a list emptied once is simply empty
    // the second time.
    for (const cObjectTypeRow* row = gObjectTypeTable; row->typeName; ++row)
        for (cList** list : {row->activeList, row->belowViewList, row->aboveViewList}) cList::DeleteAll(*list);
    // Weapons deleted above can still create effects and flying parts in their destructors, so
    // keep the parts and effect lists after the rows' lists.
    for (cList** list : {&gLists.score, &gLists.bubble, &gLists.player, &gLists.quorvane, &gLists.infoText,
                         &gLists.leftIcons, &gLists.leftTexts, &gLists.rightIcons, &gLists.rightTexts,
                         &gLists.parts, &gLists.effect})
        cList::DeleteAll(*list);
}
